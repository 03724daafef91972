/*
 * Reads every entry of a zip archive into memory, keyed by its stored name, so tests can compare
 * archive contents. Entries that cannot be statted or opened are skipped without error.
 */
#include "ZipContents.h"

#include <zip.h>

#include <QFile>

namespace varnholt::testing {

QMap<QString, QByteArray> zipContents(const QString& path) {
  QMap<QString, QByteArray> entries;
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (archive == nullptr) return entries;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (file == nullptr) continue;
    // The buffer is sized from the uncompressed size that zip_stat_index reported for this entry.
    QByteArray bytes(static_cast<qsizetype>(stat.size), '\0');
    zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    // QMap::insert replaces an existing key, so a later entry with the same name overwrites an
    // earlier one.
    entries.insert(QString::fromUtf8(stat.name), bytes);
  }
  zip_close(archive);
  return entries;
}

}  // namespace varnholt::testing
