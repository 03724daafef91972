// Start-up to the first window, for the large consolidating agency.
//
//   bench_startup [subordinates=2000] [rounds=7]
//
// Each round starts this program twice as a fresh process under the offscreen platform: once
// doing what Varnholt's main() does up to the login window on the screen (the look of the
// program, the folder's lock, Startup with the database and the settings row, frmSplash
// shown), once showing a bare Qt dialog (a label and a button in Qt's own look). Each child
// ends where its window has been painted, which for Varnholt is where the check of the whole
// database file and the tidying of the folders begin. The time is that from starting the
// process to its end.
#include "store/Startup.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/SingleInstance.h"
#include "common/ProgramFolder.h"
#include "common/widgets/Appearance.h"
#include "common/widgets/GuardedApplication.h"
#include "common/widgets/ModalWindows.h"
#include "common/widgets/QtPrompter.h"
#include "store/ProgramFolderLock.h"
#include "store/windows/frmSplash.h"
#include "support/LargeConsolidator.h"
#include "support/Measure.h"

using namespace varnholt;

namespace {

const char* const kProductMode = "--product";
const char* const kBaselineMode = "--baseline";

// The steps of main() up to the login window, which ends the process once it is painted.
int product(int argc, char** argv, const QString& root) {
  QtPrompter prompter(QStringLiteral("Varnholt"));
  GuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Varnholt"));
  QApplication::setQuitOnLastWindowClosed(false);
  applyTraditionalChineseLook(app);
  app.setPrompter(&prompter);
  const ProgramFolder folder(root);
  ProgramFolderLock lock(folder);
  if (!claimProgramFolder(lock, prompter)) return 2;
  Startup startup(folder, prompter);
  std::unique_ptr<Session> session = startup.open();
  if (!session) return 3;
  frmSplash login(*session, prompter);
  execCheckedOnceShown(login, [&lock] {
    lock.unlock();  // as the program leaves it
    std::_Exit(0);
  });
  return 4;
}

int baseline(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Dialog"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("Please enter the password"), &dialog));
  layout->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
  execCheckedOnceShown(dialog, [] { std::_Exit(0); });
  return 4;
}

// Milliseconds from starting this program with `arguments` until it ends.
double run(const QStringList& arguments) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  QElapsedTimer timer;
  timer.start();
  child.start(QCoreApplication::applicationFilePath(), arguments);
  if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit ||
      child.exitCode() != 0) {
    std::fprintf(stderr, "%s failed (exit code %d): %s\n",
                 qPrintable(arguments.join(QLatin1Char(' '))), child.exitCode(),
                 child.readAll().constData());
    std::exit(1);
  }
  return static_cast<double>(timer.nsecsElapsed()) / 1.0e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], kProductMode) == 0) {
    return product(argc, argv, QString::fromLocal8Bit(argv[2]));
  }
  if (argc > 1 && std::strcmp(argv[1], kBaselineMode) == 0) return baseline(argc, argv);

  QCoreApplication app(argc, argv);
  const int subordinates = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
  bench::LargeConsolidator workload(subordinates);
  workload.closeSession();
  std::printf("agency %s, %d subordinates; database %.1f MB\n",
              qPrintable(bench::LargeConsolidator::kCode), subordinates,
              static_cast<double>(QFileInfo(workload.databasePath()).size()) / 1.0e6);

  bench::Comparison startup("bench_startup");
  const QStringList productArguments{QString::fromLatin1(kProductMode), workload.root()};
  const QStringList baselineArguments{QString::fromLatin1(kBaselineMode)};
  run(productArguments);  // the first start makes the first-run copy; not timed
  for (int r = 0; r < rounds; ++r) startup.add(run(productArguments), run(baselineArguments));
  startup.print();
  return 0;
}
