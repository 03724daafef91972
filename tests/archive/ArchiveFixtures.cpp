/*
 * Builds and reads zip fixtures with libzip directly, plus small file helpers for the archive
 * tests. writeArchive adds each FixtureEntry and then applies, at that entry's index, its optional
 * compression, Unix mode, time and encryption; nothing reaches disk until zip_close. Every failure
 * throws std::runtime_error through fail, with libzip's error text when an archive handle is at
 * hand. setDeclaredSize patches the bytes of an archive already written, making damage that libzip
 * itself would not write.
 */
#include "ArchiveFixtures.h"

#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <string>

namespace varnholt::testing {

namespace {

// libzip's text is appended only with a handle; when zip_open fails there is none, so the message
// carries no detail.
[[noreturn]] void fail(const std::string& what, zip_t* archive = nullptr) {
  throw std::runtime_error(
      what + (archive != nullptr ? std::string(": ") + zip_strerror(archive) : std::string()));
}

zip_t* create(const QString& path) {
  int error = 0;
  // ZIP_TRUNCATE replaces any file already at path, so a fixture can be rebuilt in the same place
  // on each loop round.
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) fail("cannot create fixture archive");
  return archive;
}

}  // namespace

void writeArchive(const QString& path, const std::vector<FixtureEntry>& entries,
                  const QByteArray& comment) {
  zip_t* archive = create(path);
  for (const FixtureEntry& entry : entries) {
    // Lets libzip guess the name's encoding from its bytes, so UTF-8 names are marked as such in
    // the archive.
    const zip_flags_t encoding = ZIP_FL_ENC_GUESS;
    zip_int64_t index = -1;
    if (entry.folder) {
      index = zip_dir_add(archive, entry.name.constData(), encoding);
    } else {
      zip_source_t* source =
          zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
      index = zip_file_add(archive, entry.name.constData(), source, encoding);
      // A source that could not be added still belongs to the caller and is freed here; once
      // added, the archive owns it.
      if (index < 0) zip_source_free(source);
    }
    if (index < 0) fail("cannot add " + entry.name.toStdString(), archive);
    const auto at = zip_uint64_t(index);
    if (entry.stored && zip_set_file_compression(archive, at, ZIP_CM_STORE, 0) != 0) {
      fail("cannot store", archive);
    }
    if (entry.unixMode &&
        zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, *entry.unixMode << 16)) {
      fail("cannot set attributes", archive);
    }
    if (entry.modified && zip_file_set_mtime(archive, at, time_t(*entry.modified), 0) != 0) {
      fail("cannot set time", archive);
    }
    if (!entry.password.isEmpty() &&
        zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, entry.password.constData())) {
      fail("cannot encrypt", archive);
    }
  }
  if (!comment.isEmpty() &&
      zip_set_archive_comment(archive, comment.constData(), zip_uint16_t(comment.size())) != 0) {
    fail("cannot set comment", archive);
  }
  // A failed zip_close leaves the handle open, so it can still give its error text to fail.
  if (zip_close(archive) != 0) fail("cannot write fixture archive", archive);
}

void writeManyEntries(const QString& path, int count) {
  zip_t* archive = create(path);
  for (int i = 0; i < count; ++i) {
    // Five zero-padded digits: i = 7 gives "f00007.txt", so names sort in index order up to 99999.
    const QByteArray name = QStringLiteral("f%1.txt").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
    // A buffer of zero length: each entry is empty.
    zip_source_t* source = zip_source_buffer(archive, nullptr, 0, 0);
    if (zip_file_add(archive, name.constData(), source, 0) < 0) fail("cannot add", archive);
  }
  if (zip_close(archive) != 0) fail("cannot write fixture archive", archive);
}

std::map<QString, QByteArray> readArchive(const QString& path) {
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (archive == nullptr) fail("cannot open " + path.toStdString());
  std::map<QString, QByteArray> entries;
  // Every entry is read in full by its stated size; a missing file handle or a short read throws.
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
    QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
    if (file == nullptr || zip_fread(file, data.data(), stat.size) != zip_int64_t(stat.size)) {
      fail("cannot read an entry", archive);
    }
    zip_fclose(file);
    // Keys are libzip's decoded names read as UTF-8; a later entry with the same name replaces an
    // earlier one in the map.
    entries[QString::fromUtf8(stat.name)] = data;
  }
  // Read-only use: the handle is discarded, never written back.
  zip_discard(archive);
  return entries;
}

void setDeclaredSize(QByteArray& archive, int index, quint32 size) {
  qsizetype at = -1;
  // "PK\x01\x02" starts each central directory header; the loop stops at occurrence number index +
  // 1, so index 0 is the first header, and a missing one throws.
  for (int i = 0; i <= index; ++i) {
    at = archive.indexOf(QByteArray("PK\x01\x02", 4), at + 1);
    if (at < 0) fail("no such central directory entry");
  }
  // The uncompressed size sits 24 bytes into the header, little-endian: 1000 = 0x3E8 is written as
  // E8 03 00 00.
  for (int byte = 0; byte < 4; ++byte) archive[at + 24 + byte] = char((size >> (8 * byte)) & 0xFF);
}

QStringList listTree(const QString& folder) {
  QStringList names;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) names.append(QDir(folder).relativeFilePath(it.next()));
  names.sort();
  return names;
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  // A missing or unreadable file gives an empty array rather than a throw, so tests compare it
  // like any other content.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  // Parent folders are made first, so a path such as out/keep.txt works before out exists.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    fail("cannot write " + path.toStdString());
  }
}

void setModified(const QString& path, qint64 secondsSinceEpoch) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite) ||
      !file.setFileTime(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch),
                        QFileDevice::FileModificationTime)) {
    fail("cannot set the time of " + path.toStdString());
  }
}

QByteArray binaryData(int size) {
  QByteArray data(size, Qt::Uninitialized);
  // The same fixed seed on every call makes equal sizes give equal bytes, so tests can find
  // data.mid(...) again inside a stored archive.
  quint32 state = 2463534242u;
  for (int i = 0; i < size; ++i) {
    // The first 256 bytes are 0..255, so every byte value occurs once when size is at least 256.
    if (i < 256) {
      data[i] = char(i);
      continue;
    }
    // A xorshift step whose low byte becomes each later data byte.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    data[i] = char(state & 0xFF);
  }
  return data;
}

}  // namespace varnholt::testing
