// The exit backup of the large consolidator's database.
//
//   bench_exit_backup [subordinates=4000] [rounds=7]
//
// 4,000 subordinates make a database of about 8 MB.
//
// Product: ExitBackup::run with the connection open (a consistent copy of the database taken
// through the engine, packed into BACKUP/TavoBak.zip beside the previous archive and put in its
// place). Baseline: the database file copied, the copy zipped with libzip directly at level 6 (as
// the common zip programs do by default) and removed.
#include <zip.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "backup/ExitBackup.h"
#include "support/BenchSeams.h"
#include "support/LargeConsolidator.h"
#include "support/Measure.h"

using namespace varnholt;
using bench::LargeConsolidator;

namespace {

constexpr zip_uint32_t kLevel = 6;

[[noreturn]] void fail(const QString& what) {
  std::fprintf(stderr, "%s\n", qPrintable(what));
  std::exit(1);
}

void copyAndZip(const QString& database, const QString& folder) {
  const QString copy = folder + QStringLiteral("/copy.mdb");
  const QString target = folder + QStringLiteral("/baseline.zip");
  QFile::remove(copy);
  if (!QFile::copy(database, copy)) fail(QStringLiteral("cannot copy ") + database);
  int error = 0;
  zip_t* archive =
      zip_open(QFile::encodeName(target).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) fail(QStringLiteral("zip_open failed"));
  zip_source_t* source = zip_source_file(archive, QFile::encodeName(copy).constData(), 0, -1);
  const zip_int64_t index =
      source == nullptr ? -1 : zip_file_add(archive, "TAVO.MDB", source, ZIP_FL_ENC_GUESS);
  if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                            ZIP_CM_DEFLATE, kLevel) != 0) {
    fail(QStringLiteral("zip_file_add failed"));
  }
  if (zip_close(archive) < 0) fail(QStringLiteral("zip_close failed"));
  QFile::remove(copy);
  QFile::remove(target);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int subordinates = argc > 1 ? std::atoi(argv[1]) : 4000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;

  LargeConsolidator workload(subordinates);
  bench::BenchSeams seams(workload.session());
  const ProgramFolder& folder = workload.folder();
  const QString backup = folder.path(ProgramFolder::Place::Backup);
  const QString archive = backup + QStringLiteral("/TavoBak.zip");
  const auto product = [&] {
    if (ExitBackup(folder, workload.session().db(), seams.prompter).run() !=
        ExitBackup::Result::Written) {
      fail(QStringLiteral("no backup: ") + seams.lastMessage());
    }
  };

  product();  // as after an earlier exit: the new archive replaces one
  std::printf("agency %s, %d subordinates: database %.1f MB, TavoBak.zip %.1f MB\n",
              qPrintable(LargeConsolidator::kCode), subordinates,
              static_cast<double>(QFileInfo(workload.databasePath()).size()) / 1.0e6,
              static_cast<double>(QFileInfo(archive).size()) / 1.0e6);

  bench::Comparison comparison("bench_exit_backup");
  for (int r = 0; r < rounds; ++r) {
    comparison.round(product, [&] { copyAndZip(workload.databasePath(), backup); });
  }
  comparison.print();
  return 0;
}
