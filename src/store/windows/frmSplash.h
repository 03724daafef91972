#pragma once

#include <QDialog>

class QLineEdit;

namespace varnholt {

class Prompter;
class Session;

// The login window: greets the working agency and asks for its password. Accepted when the
// password is right (the main window follows); "離開" and Esc end the program (rejected).
// Loading it decides whether the working agency is an upper consolidating agency.
class frmSplash : public QDialog {
  Q_OBJECT

 public:
  frmSplash(Session& session, Prompter& prompter, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void logIn();

  Session& session_;
  Prompter& prompter_;
  QLineEdit* Text1_ = nullptr;
};

}  // namespace varnholt
