// The import of a month in a process of its own, for the test that kills it at many points.
//
//   import_kill_helper <program folder> <month> <files per commit> <kill at>
//
// Runs what the import window runs (preparation, then the run) on the program folder. Every
// statement and every change to a file is an event (tests/support/CrashPoints.h); at event
// <kill at> the process kills itself (0: never). A run that ends on its own prints the events
// and marks (commits, archives and journals removed).
#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "CrashPoints.h"
#include "RecordingPrompter.h"
#include "consolidation/ImportPreparation.h"
#include "consolidation/ImportRun.h"
#include "store/AgencyKind.h"
#include "store/Database.h"
#include "store/Session.h"

using namespace varnholt;
namespace crashpoints = varnholt::testing::crashpoints;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 5) {
    std::fprintf(stderr,
                 "usage: import_kill_helper <program folder> <month> <files per commit> "
                 "<kill at>\n");
    return 2;
  }
  const ProgramFolder folder(args[1]);
  const int month = args[2].toInt();
  Session session(folder, std::make_unique<Database>(folder.path(ProgramFolder::Place::Database)));
  session.reloadAgency();
  session.upperConsolidator = isUpperConsolidatorCode(session.agency.code);

  testing::RecordingPrompter prompter;
  ImportCommits commits;
  commits.maxFiles = args[3].toInt();
  crashpoints::countStatements(session.db().handle());
  crashpoints::countFileChanges();
  crashpoints::arm(args[4].toLong());
  const ImportPlan plan = ImportPreparation(session, prompter, month).prepare();
  ImportRun(session, month, plan, nullptr, commits).run();
  crashpoints::report();
  for (const QString& text : prompter.texts()) std::fprintf(stderr, "%s\n", qPrintable(text));
  return 0;
}
