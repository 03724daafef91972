// Times the extraction of one archive of many small entries, as the import unpacks the report
// archives of thousands of agencies into one folder.
//
//   bench_unzip [entries] [repetitions]
//
// Writes a throw-away archive of table-file-like entries (10,000 by default), then extracts it
// flat into a fresh folder through CGUnzipFiles and, for comparison, with libzip alone (open,
// read every entry, write it to its file). The last line is "unzip ratio <x>": the wrapper's
// best time over libzip's best time.
#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "Timing.h"
#include "archive/CGUnzipFiles.h"

using namespace varnholt;

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "bench_unzip: %s\n", what);
  std::exit(1);
}

// An archive of `count` entries "<code><month><letter>.TXT", each one record of a table file.
void writeArchive(const QString& path, int count) {
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) fail("cannot create the archive");
  for (int i = 0; i < count; ++i) {
    const QByteArray name = QStringLiteral("%1%2%3.TXT")
                                .arg(10000 + i / 52, 5, 10, QLatin1Char('0'))
                                .arg(i % 13 + 1)
                                .arg(QLatin1Char(char('A' + (i / 13) % 4)))
                                .toLatin1();
    QByteArray record = name.left(5) + ",1500" + QByteArray(10, ' ');
    for (int k = 0; k < 17; ++k) record += ",100" + QByteArray(9, ' ');
    record += "\r\n";
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_source_begin_write(source);
    zip_source_write(source, record.constData(), static_cast<zip_uint64_t>(record.size()));
    zip_source_commit_write(source);
    if (zip_file_add(archive, name.constData(), source, 0) < 0) fail("cannot add an entry");
  }
  if (zip_close(archive) != 0) fail("cannot write the archive");
}

// The same extraction with libzip alone: every entry read and written to its file, flat.
void extractWithLibzip(const QString& archivePath, const QString& folder) {
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error);
  if (archive == nullptr) fail("cannot open the archive");
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  QByteArray buffer(64 * 1024, Qt::Uninitialized);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const QString name = QString::fromUtf8(zip_get_name(archive, index, 0));
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    QFile out(folder + QLatin1Char('/') + name.section(QLatin1Char('/'), -1));
    if (entry == nullptr || !out.open(QIODevice::WriteOnly)) fail("cannot extract an entry");
    for (zip_int64_t got; (got = zip_fread(entry, buffer.data(), buffer.size())) > 0;) {
      out.write(buffer.constData(), got);
    }
    zip_fclose(entry);
  }
  zip_discard(archive);
}

// A fresh, empty folder below `base` for one run.
QString freshFolder(const QString& base, const char* what, int run) {
  const QString folder = base + QStringLiteral("/%1-%2").arg(QLatin1String(what)).arg(run);
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int entries = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int repetitions = argc > 2 ? std::atoi(argv[2]) : 3;

  QTemporaryDir base;
  const QString archive = base.path() + QStringLiteral("/many.zip");
  writeArchive(archive, entries);

  double wrapper = 1e300;
  double libzip = 1e300;
  for (int run = 0; run < repetitions; ++run) {
    const QString plain = freshFolder(base.path(), "libzip", run);
    libzip = std::min(libzip, millisecondsOf([&] { extractWithLibzip(archive, plain); }));
    const QString target = freshFolder(base.path(), "wrapper", run);
    int result = 0;
    wrapper = std::min(wrapper, millisecondsOf([&] {
                         CGUnzipFiles unzip;
                         unzip.setHonorDirectories(false);
                         result = unzip.Unzip(archive, target);
                       }));
    if (result != 0) fail("the wrapper failed");
    if (QDir(target).count() != QDir(plain).count()) fail("the two extractions differ");
  }
  std::printf("%d entries, best of %d: CGUnzipFiles %.1f ms, libzip alone %.1f ms\n", entries,
              repetitions, wrapper, libzip);
  std::printf("unzip ratio %.2f\n", wrapper / libzip);
  return 0;
}
