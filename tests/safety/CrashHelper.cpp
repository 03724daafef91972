// One operation in a process of its own, for the crash tests that kill it at many points.
//
//   crash_helper backup <program folder> <kill at>
//   crash_helper report <program folder> <month> <kill at>
//
// "backup" runs the exit backup, "report" builds the working agency's report archive for the
// month. Every statement and every change to a file is an event (tests/support/CrashPoints.h);
// at event <kill at> the process kills itself (0: never). A run that ends on its own prints the
// events and marks, and ends with 0 when the operation succeeded; its messages go to stderr.
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "CrashPoints.h"
#include "FixedClock.h"
#include "RecordingDesktop.h"
#include "RecordingNavigator.h"
#include "RecordingPrompter.h"
#include "backup/ExitBackup.h"
#include "reporting/ReportFile.h"
#include "store/AgencyKind.h"
#include "store/Database.h"
#include "store/Seams.h"
#include "store/Session.h"

using namespace varnholt;
namespace crashpoints = varnholt::testing::crashpoints;

namespace {

void startCounting(Database& db, long killAt) {
  crashpoints::countStatements(db.handle());
  crashpoints::countFileChanges();
  crashpoints::arm(killAt);
}

int finish(bool succeeded, const testing::RecordingPrompter& prompter) {
  crashpoints::report();
  for (const QString& text : prompter.texts()) std::fprintf(stderr, "%s\n", qPrintable(text));
  return succeeded ? 0 : 1;
}

int exitBackup(const ProgramFolder& folder, long killAt) {
  Database db(folder.path(ProgramFolder::Place::Database));
  testing::RecordingPrompter prompter;
  startCounting(db, killAt);
  const ExitBackup::Result result = ExitBackup(folder, db, prompter).run();
  return finish(result == ExitBackup::Result::Written, prompter);
}

int reportArchive(const ProgramFolder& folder, const QString& month, long killAt) {
  Session session(folder, std::make_unique<Database>(folder.path(ProgramFolder::Place::Database)));
  session.reloadAgency();
  session.upperConsolidator = isUpperConsolidatorCode(session.agency.code);
  testing::RecordingPrompter prompter;
  testing::RecordingDesktop desktop;
  testing::FixedClock clock{QDate(2017, 4, 5)};
  testing::RecordingNavigator navigator;
  const Seams seams{session, prompter, desktop, clock, navigator, navigator};
  const QString name = reportArchiveName(session.agency.code, month, session.upperConsolidator);
  startCounting(session.db(), killAt);
  ReportFile(seams).produce(month, name);
  return finish(QFileInfo::exists(folder.path(QStringLiteral("UPLOAD/") + name)), prompter);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1] == QLatin1String("backup")) {
    return exitBackup(ProgramFolder(args[2]), args[3].toLong());
  }
  if (args.size() == 5 && args[1] == QLatin1String("report")) {
    return reportArchive(ProgramFolder(args[2]), args[3], args[4].toLong());
  }
  std::fprintf(stderr, "usage: crash_helper backup|report <program folder> [<month>] <kill at>\n");
  return 2;
}
