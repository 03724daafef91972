#pragma once

#include <QDialog>

#include "store/windows/SettingsChecks.h"

class QGridLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace varnholt {

class Prompter;
class Session;

// The settings window of a system never set up: the agency's code, name, password and
// contact. "確定" stores them and sets up the report tables (the dialog is then accepted and
// the main window follows); "取消", Esc and the close box end the program (rejected).
class frmSet : public QDialog {
  Q_OBJECT

 public:
  frmSet(Session& session, Prompter& prompter, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Box = SettingsChecks::Box;

  QLineEdit* addBox(QGridLayout& grid, int row, const QString& name, const QString& label,
                    int maxLength, const QString& toolTip);
  QLineEdit* box(Box which) const;
  std::optional<Box> boxOf(const QObject* widget) const;
  bool handleCodeKey(QKeyEvent& key);
  void checkLeaving(QLineEdit* left, Box which);
  void refuseLeaving(const QString& message);
  void moveFocusTo(QLineEdit* target);
  void confirm();

  Session& session_;
  Prompter& prompter_;
  QLineEdit* txtUserNo_ = nullptr;
  QLineEdit* txtUserName_ = nullptr;
  QLineEdit* txtUserPassword0_ = nullptr;
  QLineEdit* txtUserPassword1_ = nullptr;
  QLineEdit* txtWorkName_ = nullptr;
  QLineEdit* txtWorkTel_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdQuit_ = nullptr;
  // The box whose leave check failed, until its message has been shown.
  QLineEdit* refused_ = nullptr;
  // Set while the window itself moves the focus, so that no leave check runs.
  bool movingFocus_ = false;
};

}  // namespace varnholt
