#pragma once

#include <QDialog>

#include "navigation/ChooserDispatch.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace varnholt {

class Clock;
class Session;

// The month and table chooser: asks for the period, and for some operations an agency or a
// report table. "下一步" (or Enter) accepts it with the choice; "放棄", the close box and Esc
// clear the operation tags and reject it.
class frmMon : public QDialog {
  Q_OBJECT

 public:
  frmMon(Session& session, const Clock& clock, QWidget* parent = nullptr);

  ChooserChoice choice() const;

 public slots:
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void fill(Session& session, const Clock& clock);
  void chooseAgency(int index);

  QLabel* Label3_ = nullptr;
  QLabel* Label4_ = nullptr;
  QComboBox* comMon_ = nullptr;
  QComboBox* comboAll_ = nullptr;
  QComboBox* comTable_ = nullptr;
  QRadioButton* option0_ = nullptr;
  QRadioButton* option1_ = nullptr;
  QCheckBox* check0_ = nullptr;
  QCheckBox* check1_ = nullptr;
  Session& session_;
  // Esc is acted on when it is released, and only when it was pressed here (not to close a
  // drop-down list).
  bool escapePressed_ = false;
};

}  // namespace varnholt
