/*
 * Reads the wanted entries of one zip archive into memory through libzip, checking each one before
 * handing it on. read opens the archive and refuses it whole when it cannot be opened, is empty or
 * exceeds the zipsupport limits. It then walks the entries in index order: it decodes and flattens
 * each name, asks the caller's filter, skips links, encrypted and oversized entries, and reads the
 * data with one spare byte to catch a size mismatch. problem records every refusal or skip as a
 * line and keeps the largest result seen.
 */
#include "archive/ZipEntryReader.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "archive/CodeModule.h"
#include "archive/ZipSupport.h"

namespace varnholt {

namespace {

using namespace zipsupport;

// The last part of a stored name; empty for a folder or a name without a usable last part.
QString flatName(const QString& name) {
  // Both separators count and the later one wins: for "a\b/c.txt" the cut is at '/' and the leaf
  // is "c.txt"; with neither present the cut is -1 and mid(0) keeps the whole name.
  const qsizetype cut =
      std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  const QString leaf = name.mid(cut + 1);  // empty for a folder
  // Dot names are refused so that a flat name can never stand for the extraction folder itself or
  // its parent.
  return leaf == QLatin1String(".") || leaf == QLatin1String("..") ? QString() : leaf;
}

}  // namespace

void ZipEntryReader::problem(const QString& line, int result) {
  problems_ += line;
  problems_ += QLatin1Char('\n');
  // Keeping the maximum makes the order of problems irrelevant: a warning (1) after an entry error
  // (2) leaves the result at 2.
  result_ = std::max(result_, result);
}

int ZipEntryReader::read(const QByteArray& path, const std::function<bool(const QString&)>& wanted,
                         const std::function<void(Entry&&)>& take, qint64 maxEntrySize) {
  // Both are reset so that the result and problems() describe only this read.
  problems_.clear();
  result_ = unzipresult::kOk;
  const QString archivePath = QFile::decodeName(path);
  int openError = 0;
  Archive archive(zip_open(path.constData(), ZIP_RDONLY, &openError));
  if (!archive) {
    // Only these two open errors mean a missing or unopenable file; any other, such as a file that
    // is not a zip archive, counts as severe.
    const bool unopenable = openError == ZIP_ER_OPEN || openError == ZIP_ER_NOENT;
    problem(QStringLiteral("unzip: cannot read zipfile %1: %2")
                .arg(archivePath, zipErrorText(openError)),
            unopenable ? unzipresult::kNotFound : unzipresult::kSevere);
    return result_;
  }
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  // A negative count from libzip is reported as an empty archive too.
  if (count <= 0) {
    problem(QStringLiteral("unzip: zipfile %1 is empty; nothing to extract").arg(archivePath),
            unzipresult::kNoEntries);
    return result_;
  }
  if (const std::optional<Refusal> refusal = beyondLimits(archive.get(), archivePath)) {
    problem(refusal->message, refusal->result);
    return result_;
  }

  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    const QString stored = entryName(archive.get(), index);
    if (unreadableName(stored)) {
      problem(
          QStringLiteral("  skipping: %1: its name is not Big5 (CP950) or UTF-8 text").arg(stored),
          unzipresult::kWarning);
      continue;
    }
    const QString name = flatName(stored);
    // Folders and names ending in a separator flatten to an empty name and are passed over without
    // a message, as are names the caller does not want.
    if (name.isEmpty() || !wanted(name)) continue;
    if (isSymbolicLink(archive.get(), index)) {
      problem(
          QStringLiteral("  skipping: %1 is a symbolic link; only files are extracted").arg(stored),
          unzipresult::kWarning);
      continue;
    }
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), index, 0, &stat) != 0) continue;  // checked above
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
      problem(QStringLiteral("  skipping: %1 is encrypted and no password was given").arg(stored),
              unzipresult::kWarning);
      continue;
    }
    // With no known size the entry counts as zero bytes, so any data it holds is read as more than
    // declared and the entry is refused.
    const qint64 declared = (stat.valid & ZIP_STAT_SIZE) != 0 ? static_cast<qint64>(stat.size) : 0;
    if (declared > maxEntrySize) {
      problem(QStringLiteral("  skipping: %1 holds %2 bytes, more than the %3 expected")
                  .arg(stored)
                  .arg(declared)
                  .arg(maxEntrySize),
              unzipresult::kWarning);
      continue;
    }
    EntryFile file(zip_fopen_index(archive.get(), index, 0));
    if (!file) {
      problem(QStringLiteral("unzip: %1 cannot be read: %2")
                  .arg(stored, QString::fromLocal8Bit(zip_strerror(archive.get()))),
              unzipresult::kEntryError);
      continue;
    }
    // One byte more than declared shows data beyond the declared size; reading to the end lets
    // libzip check the CRC.
    QByteArray bytes(declared + 1, Qt::Uninitialized);
    // For example, with 100 bytes declared the buffer holds 101: reaching 101 means excess data,
    // while stopping at 100 on a zero-length read means the entry ended where declared.
    qint64 got = 0;
    zip_int64_t chunk = 0;
    while (got < bytes.size() &&
           (chunk = zip_fread(file.get(), bytes.data() + got,
                              static_cast<zip_uint64_t>(bytes.size() - got))) > 0) {
      got += chunk;
    }
    // A negative read ends the loop as well and marks the entry damaged, including a check libzip
    // fails at the end of the data.
    if (chunk < 0) {
      problem(QStringLiteral("unzip: %1 is damaged (%2); not extracted")
                  .arg(stored, QString::fromLocal8Bit(zip_file_strerror(file.get()))),
              unzipresult::kEntryError);
      continue;
    }
    if (got != declared) {
      problem((got > declared
                   ? QStringLiteral("unzip: %1 holds more data than its declared %2 bytes; not "
                                    "extracted")
                   : QStringLiteral("unzip: %1 holds less data than its declared %2 bytes; not "
                                    "extracted"))
                  .arg(stored)
                  .arg(declared),
              unzipresult::kEntryError);
      continue;
    }
    // The buffer is cut back to the bytes actually read and then moved into the entry, so the data
    // is not copied again.
    bytes.truncate(got);
    take(Entry{name, std::move(bytes)});
  }
  // The largest result recorded, or 0 when no problem was recorded.
  return result_;
}

}  // namespace varnholt
