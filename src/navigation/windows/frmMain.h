#pragma once

#include <QMainWindow>
#include <functional>

#include "navigation/MainMenuCommands.h"
#include "navigation/MainWindowRules.h"
#include "store/Seams.h"

class QAction;
class QMenu;

namespace varnholt {

// The main window: the menu bar from which every operation starts, with the entries the
// working agency may use. Leaving it ("結束", Esc, the close box) hides it at once and runs
// the exit backup; then programEnds() is emitted. A failed backup after "結束" or Esc shows the
// window again and keeps the program open; after the close box the program ends all the same.
class frmMain : public QMainWindow {
  Q_OBJECT

 public:
  // `exitBackup` makes the exit backup and tells whether it succeeded (it shows its own
  // messages).
  frmMain(const Seams& seams, std::function<bool()> exitBackup, QWidget* parent = nullptr);

 signals:
  void programEnds();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildMenus();
  QMenu* addMenu(QWidget* parent, const QString& name, const QString& title);
  QAction* addItem(QWidget* menu, const QString& name, const QString& caption);
  void applyMenuStates();
  void applyActivationRules();
  void runCommand(const QString& item);
  void openChooser();
  bool backUp();
  void exitFromMenu();
  void endProgram();

  Seams seams_;
  std::function<bool()> exitBackup_;
  MainWindowRules rules_;
  MainMenuCommands commands_;
  bool ending_ = false;
  bool backingUp_ = false;
  bool centred_ = false;
  bool activationFailureShown_ = false;
};

}  // namespace varnholt
