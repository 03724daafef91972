#include "archive/ZipEntryReader.h"

#include <sys/stat.h>
#include <zip.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "archive/CodeModule.h"
#include "common/Cp950.h"

namespace varnholt {

namespace {

// The caps of one extraction (as CGUnzipFiles keeps them).
constexpr quint64 kMaxTotalSize = quint64{256} << 20;
constexpr zip_int64_t kMaxEntries = 10000;

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// libzip leaves a name's bytes unchanged only when it takes them as UTF-8 or ASCII; any other
// name comes from a desktop whose code page is CP950.
QString entryName(zip_t* archive, zip_uint64_t index) {
  const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
  if (raw == nullptr) return {};
  const size_t length = std::strlen(raw);
  if (std::all_of(raw, raw + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return QString::fromLatin1(raw, static_cast<qsizetype>(length));  // the same in every code page
  }
  const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
  if (strict != nullptr && std::strcmp(raw, strict) == 0) return QString::fromUtf8(raw);
  return cp950::decode(QByteArray(raw));
}

bool isSymbolicLink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// The last part of a stored name; empty for a folder or a name without a usable last part.
QString flatName(const QString& name) {
  const qsizetype cut =
      std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  const QString leaf = name.mid(cut + 1);  // empty for a folder
  return leaf == QLatin1String(".") || leaf == QLatin1String("..") ? QString() : leaf;
}

QString zipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

}  // namespace

void ZipEntryReader::problem(const QString& line, int result) {
  codemodule::appendMessage(line);
  result_ = std::max(result_, result);
}

int ZipEntryReader::read(const QByteArray& path, const std::function<bool(const QString&)>& wanted,
                         const std::function<void(Entry&&)>& take, qint64 maxEntrySize) {
  codemodule::clearMessage();
  result_ = unzipresult::kOk;
  const QString archivePath = QFile::decodeName(path);
  int openError = 0;
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(path.constData(), ZIP_RDONLY, &openError));
  if (!archive) {
    const bool unopenable = openError == ZIP_ER_OPEN || openError == ZIP_ER_NOENT;
    problem(QStringLiteral("unzip: cannot read zipfile %1: %2")
                .arg(archivePath, zipErrorText(openError)),
            unopenable ? unzipresult::kNotFound : unzipresult::kSevere);
    return result_;
  }
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count <= 0) {
    problem(QStringLiteral("unzip: zipfile %1 is empty; nothing to extract").arg(archivePath),
            unzipresult::kNoEntries);
    return result_;
  }
  if (count > kMaxEntries) {
    problem(QStringLiteral("unzip: %1 refused: it holds %2 entries, more than the %3 allowed; "
                           "nothing was extracted")
                .arg(archivePath)
                .arg(count)
                .arg(kMaxEntries),
            unzipresult::kSevere);
    return result_;
  }
  quint64 total = 0;
  std::vector<zip_stat_t> stats(static_cast<size_t>(count));
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    zip_stat_t& stat = stats[index];
    if (zip_stat_index(archive.get(), index, 0, &stat) != 0) {
      problem(QStringLiteral("unzip: %1 is damaged: %2")
                  .arg(archivePath, QString::fromLocal8Bit(zip_strerror(archive.get()))),
              unzipresult::kSevere);
      return result_;
    }
    const quint64 size = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
    if (size > kMaxTotalSize - total) {
      problem(QStringLiteral("unzip: %1 refused: its entries would take more than %2 bytes "
                             "(256 MiB) uncompressed; nothing was extracted")
                  .arg(archivePath)
                  .arg(kMaxTotalSize),
              unzipresult::kSevere);
      return result_;
    }
    total += size;
  }

  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    const QString stored = entryName(archive.get(), index);
    const QString name = flatName(stored);
    if (name.isEmpty() || !wanted(name)) continue;
    if (isSymbolicLink(archive.get(), index)) {
      problem(
          QStringLiteral("  skipping: %1 is a symbolic link; only files are extracted").arg(stored),
          unzipresult::kWarning);
      continue;
    }
    const zip_stat_t& stat = stats[index];
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
      problem(QStringLiteral("  skipping: %1 is encrypted and no password was given").arg(stored),
              unzipresult::kWarning);
      continue;
    }
    const qint64 declared = (stat.valid & ZIP_STAT_SIZE) != 0 ? static_cast<qint64>(stat.size) : 0;
    if (declared > maxEntrySize) {
      problem(QStringLiteral("  skipping: %1 holds %2 bytes, more than the %3 expected")
                  .arg(stored)
                  .arg(declared)
                  .arg(maxEntrySize),
              unzipresult::kWarning);
      continue;
    }
    std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive.get(), index, 0));
    if (!file) {
      problem(QStringLiteral("unzip: %1 cannot be read: %2")
                  .arg(stored, QString::fromLocal8Bit(zip_strerror(archive.get()))),
              unzipresult::kEntryError);
      continue;
    }
    // One byte more than declared shows data beyond the declared size; reading to the end lets
    // libzip check the CRC.
    QByteArray bytes(declared + 1, Qt::Uninitialized);
    qint64 got = 0;
    zip_int64_t chunk = 0;
    while (got < bytes.size() &&
           (chunk = zip_fread(file.get(), bytes.data() + got,
                              static_cast<zip_uint64_t>(bytes.size() - got))) > 0) {
      got += chunk;
    }
    if (chunk < 0) {
      problem(QStringLiteral("unzip: %1 is damaged (%2); not extracted")
                  .arg(stored, QString::fromLocal8Bit(zip_file_strerror(file.get()))),
              unzipresult::kEntryError);
      continue;
    }
    if (got != declared) {
      problem(QStringLiteral("unzip: %1 does not hold its declared %2 bytes; not extracted")
                  .arg(stored)
                  .arg(declared),
              unzipresult::kEntryError);
      continue;
    }
    bytes.truncate(got);
    take(Entry{name, std::move(bytes)});
  }
  return result_;
}

}  // namespace varnholt
