// The import of a month (彙整資料 – 匯入資料) for the largest consolidating agency: agency 99000
// with thousands of individual subordinates, each of whose report archives for month 13 (13
// periods × 4 tables) is written by the program's own report writer.
//
//   bench_import [agencies [workload folder]]   (2000 agencies when not given)
//
// A workload folder given is kept, and used again when it already holds a workload: for
// profiling one side alone (bench_import --import <copy of the folder>).
//
// It times the preparation and the run of the import window (ImportPreparation, ImportRun: the
// code the window runs) against a bare baseline of the same work: read the same archives in
// memory, parse the same lines and insert the same rows into SQLite in one transaction. Each is
// measured in a process of its own, from a fresh copy of the workload, so that its peak resident
// memory is its own. The last line is "import ratio <x>": import time / baseline time.
#include <sys/resource.h>
#include <unistd.h>
#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "RecordingPrompter.h"
#include "SubordinateArchives.h"
#include "consolidation/ImportPreparation.h"
#include "consolidation/ImportRun.h"
#include "exchange/TableFileReader.h"
#include "store/AgencySetup.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/Schema.h"
#include "store/Session.h"
#include "store/TableName.h"

using namespace varnholt;

namespace {

const QString kAgency = QStringLiteral("99000");
constexpr int kMonth = 13;

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Copies the files of a folder with plain writes, as a browser or a mail program saves a file
// (QFile::copy waits for the disk at every file).
void copyFolder(const QString& from, const QString& to) {
  QDir().mkpath(to);
  for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files)) {
    QFile source(entry.filePath());
    QFile target(to + QLatin1Char('/') + entry.fileName());
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly) ||
        target.write(source.readAll()) != source.size()) {
      std::fprintf(stderr, "cannot copy %s\n", qPrintable(entry.filePath()));
      std::exit(1);
    }
  }
}

// The consolidating agency's program folder: its database (set up, with its subordinates in
// UNIT) and the subordinates' archives in DOWNLOAD.
void buildWorkload(const QString& root, int agencies) {
  QDir().mkpath(root + QStringLiteral("/DOWNLOAD/TEMP"));
  const QString path = root + QStringLiteral("/tavo.mdb");
  schema::writeEmptyDatabase(path);
  Database db(path);
  db.execute(QStringLiteral("UPDATE WHO SET U_NO = ?1, U_NAME = ?2"),
             {kAgency, QStringLiteral("彙整機關")});
  setUpAgencyTables(db, kAgency);

  // Individual agencies the filters of 99000 take: codes not ending in "00".
  QStringList codes;
  for (int n = 10001; codes.size() < agencies; ++n) {
    if (n % 100 != 0) codes.append(QString::number(n));
  }
  {
    Transaction transaction(db);
    for (const QString& code : codes) {
      db.execute(QStringLiteral("INSERT INTO UNIT (U_NO, U_NAME, B_MON, E_MON) "
                                "VALUES (?1, ?2, '1', '13')"),
                 {code, QStringLiteral("所屬機關")});
    }
    transaction.commit();
  }
  // The subordinates work on a memory disk where there is one: their report writer waits for the
  // disk at every file.
  const QString scratch =
      QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QString();
  testing::SubordinateArchives archives(scratch);
  const QString download = root + QStringLiteral("/DOWNLOAD");
  for (const QString& code : codes) archives.individual(code, kMonth, download);
}

// 匯入資料 as the window runs it.
int runImport(const QString& root) {
  auto session = std::make_unique<Session>(
      ProgramFolder(root), std::make_unique<Database>(root + QStringLiteral("/tavo.mdb")));
  session->reloadAgency();
  testing::RecordingPrompter prompter;
  QElapsedTimer timer;
  timer.start();
  const ImportPlan plan = ImportPreparation(*session, prompter, kMonth).prepare();
  const qint64 prepared = timer.elapsed();
  const bool errors = ImportRun(*session, kMonth, plan).run();
  const qint64 elapsed = timer.elapsed();
  std::printf("%lld %ld %zu %d %d %lld\n", static_cast<long long>(elapsed), peakKilobytes(),
              plan.files.size(), errors ? 1 : 0, static_cast<int>(prompter.shown().size()),
              static_cast<long long>(prepared));
  return 0;
}

// The bare work: every archive read in memory, every line parsed, every row inserted.
int runBaseline(const QString& root) {
  Database db(root + QStringLiteral("/tavo.mdb"));
  QElapsedTimer timer;
  timer.start();
  std::map<QString, std::unique_ptr<Statement>> inserts;
  auto insertFor = [&](int month, QChar letter) -> Statement& {
    const TableName table = TableName::month(kAgency, month, letter);
    std::unique_ptr<Statement>& slot = inserts[table.text()];
    if (!slot) {
      const QStringList columns = reportLayout(letter).columnNames();
      QStringList marks;
      for (int k = 1; k <= columns.size(); ++k) marks.append(QLatin1Char('?') + QString::number(k));
      slot = std::make_unique<Statement>(
          db.prepare(QStringLiteral("INSERT INTO ") + table.quoted() + QStringLiteral(" (") +
                     columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                     marks.join(QLatin1Char(',')) + QLatin1Char(')')));
    }
    return *slot;
  };
  size_t files = 0;
  Transaction transaction(db);
  const QString download = root + QStringLiteral("/DOWNLOAD");
  for (const QFileInfo& entry : QDir(download).entryInfoList(QDir::Files, QDir::Name)) {
    zip_t* archive = zip_open(QFile::encodeName(entry.filePath()).constData(), ZIP_RDONLY, nullptr);
    if (archive == nullptr) continue;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      zip_stat_t stat;
      zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
      const QString name = QString::fromUtf8(stat.name).section(QLatin1Char('/'), -1);
      QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
      zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
      zip_fread(file, bytes.data(), stat.size);
      zip_fclose(file);
      const int month = name.mid(5, name.size() - 11 + 1).toInt();
      const QChar letter = name.at(name.size() - 5);
      Statement& insert = insertFor(month, letter);
      forEachTableFileLine(bytes, [&](QByteArrayView text) {
        const ReportLine line = readReportLine(letter, text);
        insert.reset();
        insert.bind(1, line.code);
        for (size_t k = 0; k < line.values.size(); ++k) {
          insert.bind(static_cast<int>(k) + 2, line.values[k]);
        }
        while (insert.step()) {
        }
      });
      ++files;
    }
    zip_discard(archive);
  }
  transaction.commit();
  const qint64 elapsed = timer.elapsed();
  std::printf("%lld %ld %zu 0 0\n", static_cast<long long>(elapsed), peakKilobytes(), files);
  return 0;
}

struct Measured {
  double milliseconds = 0;
  double megabytes = 0;
  QString files;
  bool errors = false;
  int messages = 0;
  double preparedMilliseconds = 0;  // of the import: the preparation alone
};

// Runs this program on a fresh copy of the workload in `mode`.
Measured measure(const QString& mode, const QString& workload, const QString& scratch) {
  QDir(scratch).removeRecursively();
  copyFolder(workload, scratch);
  copyFolder(workload + QStringLiteral("/DOWNLOAD"), scratch + QStringLiteral("/DOWNLOAD"));
  QDir().mkpath(scratch + QStringLiteral("/DOWNLOAD/TEMP"));
  // The copy goes to the disk before the clock starts: the kernel writing it back meanwhile
  // would slow whichever side it met.
  ::sync();
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {mode, scratch});
  child.waitForFinished(-1);
  const QStringList fields = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
  if (child.exitCode() != 0 || fields.size() < 5) {
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(mode),
                 qPrintable(QString::fromLocal8Bit(child.readAllStandardError())));
    std::exit(1);
  }
  return {fields[0].toDouble(),
          fields[1].toDouble() / 1024.0,
          fields[2],
          fields[3].toInt() != 0,
          fields[4].trimmed().toInt(),
          fields.size() > 5 ? fields[5].trimmed().toDouble() : 0};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 3 && args[1] == QLatin1String("--import")) return runImport(args[2]);
  if (args.size() == 3 && args[1] == QLatin1String("--baseline")) return runBaseline(args[2]);
  const int agencies = args.size() > 1 ? args[1].toInt() : 2000;

  QTemporaryDir temp;
  const QString workload = args.size() > 2 ? args[2] : temp.path() + QStringLiteral("/workload");
  const QString scratch = temp.path() + QStringLiteral("/run");
  QElapsedTimer timer;
  timer.start();
  if (!QFileInfo::exists(workload + QStringLiteral("/tavo.mdb"))) buildWorkload(workload, agencies);
  qint64 bytes = 0;
  const QFileInfoList archives =
      QDir(workload + QStringLiteral("/DOWNLOAD")).entryInfoList(QDir::Files);
  for (const QFileInfo& archive : archives) bytes += archive.size();
  std::printf("agency %s, %d subordinates, month %d: %lld archives, %.1f MB, made in %.1f s\n",
              qPrintable(kAgency), agencies, kMonth, static_cast<long long>(archives.size()),
              bytes / 1e6, timer.elapsed() / 1000.0);

  // Twice each, alternating; the better time of each counts.
  Measured import;
  Measured baseline;
  for (int round = 0; round < 2; ++round) {
    const Measured b = measure(QStringLiteral("--baseline"), workload, scratch);
    const Measured i = measure(QStringLiteral("--import"), workload, scratch);
    std::printf("round %d: baseline %.0f ms, import %.0f ms (preparation %.0f ms)\n", round + 1,
                b.milliseconds, i.milliseconds, i.preparedMilliseconds);
    std::fflush(stdout);
    if (round == 0 || b.milliseconds < baseline.milliseconds) baseline = b;
    if (round == 0 || i.milliseconds < import.milliseconds) import = i;
  }
  std::printf("baseline: %8.0f ms, peak resident %6.1f MB, %s table files\n", baseline.milliseconds,
              baseline.megabytes, qPrintable(baseline.files));
  std::printf(
      "import:   %8.0f ms (preparation %.0f ms), peak resident %6.1f MB, %s table "
      "files%s, %d message boxes\n",
      import.milliseconds, import.preparedMilliseconds, import.megabytes, qPrintable(import.files),
      import.errors ? ", errors" : "", import.messages);
  std::printf("import ratio %.2f\n", import.milliseconds / baseline.milliseconds);
  return 0;
}
