// Varnholt: the monthly report of expenditure by object classification.
#include <QApplication>

#include "app/ProgramSeams.h"
#include "app/SingleInstance.h"
#include "app/StartupTidy.h"
#include "backup/ExitBackup.h"
#include "common/Clock.h"
#include "common/Failure.h"
#include "common/ProgramFolder.h"
#include "common/widgets/Appearance.h"
#include "common/widgets/GuardedApplication.h"
#include "common/widgets/ModalWindows.h"
#include "common/widgets/QtDesktop.h"
#include "common/widgets/QtPrompter.h"
#include "navigation/windows/frmMain.h"
#include "store/ProgramFolderLock.h"
#include "store/Schema.h"
#include "store/Startup.h"
#include "store/windows/frmSet.h"
#include "store/windows/frmSplash.h"

int main(int argc, char** argv) {
  using namespace varnholt;
  QtPrompter prompter(QStringLiteral("Varnholt"));  // outlives the application it serves
  GuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Varnholt"));
  // The program ends when the main window is left, not when its last window closes: the
  // main window is hidden while a working window is shown.
  QApplication::setQuitOnLastWindowClosed(false);
  applyTraditionalChineseLook(app);

  // A failure that a window's handler lets through is shown, and the program goes on.
  app.setPrompter(&prompter);
  const ProgramFolder folder = ProgramFolder::ofRunningProgram();
  ProgramFolderLock lock(folder);
  if (!claimProgramFolder(lock, prompter)) return 0;

  Startup startup(folder, prompter);
  std::unique_ptr<Session> session = startup.open();
  if (!session) return 0;  // the database was restored; the user starts again

  QtDesktop desktop;
  SystemClock clock;
  ProgramSeams program(*session, prompter, desktop, clock);
  std::unique_ptr<frmMain> mainWindow;
  // The database file is read through for damage once the first window is on the screen, so
  // that the window comes at once; damage closes the window and takes the recovery path. What
  // earlier runs left behind is tidied then too: only the holder of the lock may tidy (another
  // program's backup could be running otherwise), and nothing before needs it.
  const auto checkAndTidy = [&session, &folder] {
    session->db().checkIntact();
    tidyAtStart(folder, QDateTime::currentDateTime());
  };
  try {
    // A first window that cannot load means a database that cannot be read: recover it.
    if (session->agency.code == schema::kNotSetUpCode) {
      frmSet settings(*session, prompter);
      if (execCheckedOnceShown(settings, checkAndTidy) != QDialog::Accepted) return 0;
    } else {
      frmSplash login(*session, prompter);
      if (execCheckedOnceShown(login, checkAndTidy) != QDialog::Accepted) return 0;
    }
    mainWindow = std::make_unique<frmMain>(program.seams(), [&] {
      return ExitBackup(session->folder(), session->db(), prompter).run() !=
             ExitBackup::Result::Failed;
    });
  } catch (const Failure& failure) {
    mainWindow.reset();
    session.reset();
    startup.recover(failure);
    return 0;
  }
  program.navigator().setMainWindow(mainWindow.get());
  QObject::connect(mainWindow.get(), &frmMain::programEnds, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  mainWindow->show();
  mainWindow->activateWindow();
  return QApplication::exec();
}
