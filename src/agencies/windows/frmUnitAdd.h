#pragma once

#include <QDialog>

#include "store/Seams.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace varnholt {

namespace unit_form {
class PeriodBoxes;
}

// 新增所屬機關資料: a new subordinate agency with its code (the parts the working agency may
// type), name and periods. "儲存" checks and stores it (accepted); "放棄", Esc and the close box
// leave without storing (rejected), bringing back a list never entered from its working copy.
class frmUnitAdd : public QDialog {
  Q_OBJECT

 public:
  explicit frmUnitAdd(const Seams& seams, QWidget* parent = nullptr);

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void checkLeaving(QLineEdit* left);
  void refuseLeaving(QLineEdit* box, const QString& message);
  QLineEdit* typedCodeBox() const;
  void save();

  Seams seams_;
  QLineEdit* prefix_ = nullptr;
  QLineEdit* suffix_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* first_ = nullptr;
  QComboBox* last_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
  QPushButton* cmdQuit_ = nullptr;
  unit_form::PeriodBoxes* periods_;
  // The box whose leave check failed, until its message has been shown.
  QLineEdit* refused_ = nullptr;
};

}  // namespace varnholt
