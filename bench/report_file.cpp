// The consolidator's report archive for month 13.
//
//   bench_report_file [subordinates=2000] [rounds=5]
//
// Product: ReportFile::produce for month 13 (the completeness check, the own rows summed and
// checked, 52 table files laid out, written, packed into UPLOAD/9900013v106.zip and deleted).
// Baseline: the same bytes written to the same files, packed with libzip directly (at the
// product's level 6) and deleted.
#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <cstdio>
#include <cstdlib>

#include "ZipContents.h"
#include "reporting/ReportFile.h"
#include "support/BenchSeams.h"
#include "support/LargeConsolidator.h"
#include "support/Measure.h"

using namespace varnholt;
using bench::LargeConsolidator;

namespace {

// Times the product's report archive against a plain write-and-zip of the same bytes. main builds
// the workload, runs the product once untimed, and reads that archive back into a map of file name
// to bytes. Each round then times the product against writeAndZip on that map through
// Comparison.round, and removes baseline.zip afterwards. The product counts as done only when the
// last message box it showed holds the completion text. Any failure prints a message and ends the
// process with exit code 1 through fail.
const QString kMonth = QStringLiteral("13");
constexpr zip_uint32_t kLevel = 6;  // the level of the common zip programs, as the product's

[[noreturn]] void fail(const QString& what) {
  std::fprintf(stderr, "%s\n", qPrintable(what));
  std::exit(1);
}

// Writes each map entry to `upload` under its key, then adds those files from disk to
// baseline.zip, each deflated at kLevel. The loose files are removed only after zip_close, because
// libzip reads file sources when zip_close writes the archive.
void writeAndZip(const QString& upload, const QMap<QString, QByteArray>& files) {
  for (auto it = files.cbegin(); it != files.cend(); ++it) {
    QFile file(upload + QLatin1Char('/') + it.key());
    if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size()) {
      fail(QStringLiteral("cannot write ") + file.fileName());
    }
  }
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(upload + QStringLiteral("/baseline.zip")).constData(),
                            ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) fail(QStringLiteral("zip_open failed"));
  for (auto it = files.cbegin(); it != files.cend(); ++it) {
    const QByteArray path = QFile::encodeName(upload + QLatin1Char('/') + it.key());
    zip_source_t* source = zip_source_file(archive, path.constData(), 0, -1);
    // A null source gives index -1, so the one check below covers a failed source, a failed add
    // and a failed compression setting alike.
    const zip_int64_t index =
        source == nullptr
            ? -1
            : zip_file_add(archive, it.key().toUtf8().constData(), source, ZIP_FL_ENC_GUESS);
    if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                              ZIP_CM_DEFLATE, kLevel) != 0) {
      fail(QStringLiteral("zip_file_add failed"));
    }
  }
  if (zip_close(archive) < 0) fail(QStringLiteral("zip_close failed"));
  for (auto it = files.cbegin(); it != files.cend(); ++it) {
    QFile::remove(upload + QLatin1Char('/') + it.key());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int subordinates = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

  LargeConsolidator workload(subordinates);
  bench::BenchSeams seams(workload.session());
  const QString archiveName = reportArchiveName(LargeConsolidator::kCode, kMonth, false);
  const QString upload = workload.folder().path(ProgramFolder::Place::Upload);
  const auto product = [&] {
    ReportFile(seams.seams()).produce(kMonth, archiveName);
    // The product is judged by its last message box: any other last message, or no box at all (an
    // empty text), means no archive was written, and the benchmark stops.
    if (!seams.lastMessage().contains(QStringLiteral("壓縮完畢"))) {
      fail(QStringLiteral("no archive: ") + seams.lastMessage());
    }
  };

  // This untimed run also leaves an archive, whose contents give the baseline exactly the bytes
  // the product writes.
  product();  // the bytes the baseline writes
  const QMap<QString, QByteArray> files =
      testing::zipContents(upload + QLatin1Char('/') + archiveName);
  qint64 bytes = 0;
  for (const QByteArray& file : files) bytes += file.size();
  std::printf("agency %s, %d subordinates, month %s: %s holds %lld files, %.1f MB\n",
              qPrintable(LargeConsolidator::kCode), subordinates, qPrintable(kMonth),
              qPrintable(archiveName), static_cast<long long>(files.size()),
              static_cast<double>(bytes) / 1.0e6);

  bench::Comparison report("bench_report_file");
  for (int r = 0; r < rounds; ++r) {
    report.round(product, [&] { writeAndZip(upload, files); });
    // Only the baseline's archive is removed here; writeAndZip has already deleted its loose
    // files.
    QFile::remove(upload + QStringLiteral("/baseline.zip"));
  }
  std::printf("peak memory %.0f MiB (the table files are laid out in memory)\n",
              bench::peakMemoryMiB());
  report.print();
  return 0;
}
