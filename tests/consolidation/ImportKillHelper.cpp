// The import of a month in a process of its own, for the test that kills it at many points.
//
//   import_kill_helper <program folder> <month> <upper 0|1> <kill at> <files per commit>
//
// Runs what the import window runs (preparation, then the run) on the program folder. Every
// statement the database starts and every archive the run is about to delete is an event,
// counted from 1; at event <kill at> the process kills itself with SIGKILL (0: never). A run that
// ends on its own prints the number of events, then the events at which a transaction ended or
// an archive was deleted ("commit <n>", "archive <n>").
#include <sqlite3.h>

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "RecordingPrompter.h"
#include "consolidation/ImportPreparation.h"
#include "consolidation/ImportRun.h"
#include "store/Database.h"
#include "store/Session.h"

using namespace varnholt;

namespace {

long events = 0;
long killAt = 0;
std::vector<std::pair<const char*, long>> marks;

void event() {
  if (++events == killAt) std::raise(SIGKILL);
}

int statementStarted(unsigned, void*, void* statement, void*) {
  event();
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  if (sql != nullptr && std::strncmp(sql, "RELEASE", 7) == 0) marks.emplace_back("commit", events);
  return 0;
}

class Counting : public ImportProgress {
 public:
  void fileDone(int, int) override {}
  void consumingArchive(const QByteArray&) override {
    event();
    marks.emplace_back("archive", events);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 6) return 2;
  const QString root = args[1];
  const int month = args[2].toInt();
  killAt = args[4].toLong();

  Session session(ProgramFolder(root),
                  std::make_unique<Database>(root + QStringLiteral("/tavo.mdb")));
  session.reloadAgency();
  session.upperConsolidator = args[3] == QLatin1String("1");
  sqlite3_trace_v2(session.db().handle(), SQLITE_TRACE_STMT, statementStarted, nullptr);

  testing::RecordingPrompter prompter;
  Counting progress;
  ImportCommits commits;
  commits.maxFiles = args[5].toInt();
  const ImportPlan plan = ImportPreparation(session, prompter, month).prepare();
  ImportRun(session, month, plan, &progress, commits).run();
  std::printf("%ld\n", events);
  for (const auto& [what, at] : marks) std::printf("%s %ld\n", what, at);
  return 0;
}
