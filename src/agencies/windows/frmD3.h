#pragma once

#include <QDialog>

#include "agencies/WorkingAgencyData.h"
#include "store/Seams.h"

class QLineEdit;
class QPushButton;

namespace varnholt {

// 更換作業機關資料: the working agency's name, password, submission e-mail addresses, contact
// person and telephone. The e-mail text is cleaned and checked whenever "儲存" gets the focus;
// "儲存" then checks the boxes and stores them (accepted). "放棄", Esc and the close box leave
// without storing (rejected). Either way the main window is shown again.
class frmD3 : public QDialog {
  Q_OBJECT

 public:
  explicit frmD3(const Seams& seams, QWidget* parent = nullptr);

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Box = WorkingAgencyData::Box;

  QLineEdit* box(Box which) const;
  // The first edit of a password box replaces the placeholder of the stored password in both.
  void passwordEdited(QLineEdit* edited);
  // Cleans the e-mail text and checks it; false (after its message, with the focus back in the
  // e-mail box) when an address is malformed.
  bool checkEmail();
  void save();

  Seams seams_;
  QLineEdit* boxes_[6] = {};
  QPushButton* command2_ = nullptr;
  QPushButton* cmdQuit_ = nullptr;
  bool passwordTyped_ = false;
  // The e-mail text passed the check and has not changed since.
  bool emailChecked_ = false;
};

}  // namespace varnholt
