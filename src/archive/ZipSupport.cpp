/*
 * Helpers over libzip for the archive readers: error codes turned into text, stored names decoded
 * as UTF-8 or CP950, Unix symbolic links recognised, and an archive checked against the entry and
 * size caps before anything is extracted. entryName hands decodeStored both the raw and the
 * strictly read form of a name. beyondLimits stats every entry once, so a reader that passes it
 * has seen each index stat without error.
 */
#include "archive/ZipSupport.h"

#include <sys/stat.h>

#include <cstring>

#include "archive/CodeModule.h"
#include "common/Cp950.h"

namespace varnholt::zipsupport {

QString zipErrorText(int code) {
  zip_error_t error;
  // The string comes from the error structure, so it is copied into a QString before
  // zip_error_fini releases it.
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

QString decodeStored(const char* raw, const char* asRead) {
  if (raw == nullptr) return {};
  // Equal bytes mean libzip left the name as stored, so it is UTF-8 or ASCII; any difference sends
  // the raw bytes to the CP950 decoder.
  if (asRead != nullptr && std::strcmp(raw, asRead) == 0) return QString::fromUtf8(raw);
  return cp950::decode(QByteArray(raw));
}

QString entryName(zip_t* archive, zip_uint64_t index) {
  return decodeStored(zip_get_name(archive, index, ZIP_FL_ENC_RAW),
                      zip_get_name(archive, index, ZIP_FL_ENC_STRICT));
}

bool unreadableName(const QString& name) {
  // A name that itself contains U+FFFD is treated as unreadable as well.
  return name.contains(QChar(QChar::ReplacementCharacter));
}

bool isSymbolicLink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  // Unix archivers keep the file mode in the upper 16 bits: for example 0xA1FF0000 gives 0xA1FF,
  // whose type bits are S_IFLNK; attributes from other systems never count as links.
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

std::optional<Refusal> beyondLimits(zip_t* archive, const QString& archivePath) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count > kMaxEntries) {
    return Refusal{QStringLiteral("unzip: %1 refused: it holds %2 entries, more than the %3 "
                                  "allowed; nothing was extracted")
                       .arg(archivePath)
                       .arg(count)
                       .arg(kMaxEntries),
                   unzipresult::kSevere};
  }
  quint64 total = 0;
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    zip_stat_t stat;
    // One entry whose stat fails makes the whole archive refused, not only that entry.
    if (zip_stat_index(archive, index, 0, &stat) != 0) {
      return Refusal{QStringLiteral("unzip: %1 is damaged: %2")
                         .arg(archivePath, QString::fromLocal8Bit(zip_strerror(archive))),
                     unzipresult::kSevere};
    }
    const quint64 size = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
    // Comparing with the room left instead of adding cannot overflow: with 200 MiB counted, a 60
    // MiB entry exceeds the 56 MiB left, and a huge declared size cannot wrap the total around.
    if (size > kMaxTotalSize - total) {
      return Refusal{QStringLiteral("unzip: %1 refused: its entries would take more than %2 bytes "
                                    "(256 MiB) uncompressed; nothing was extracted")
                         .arg(archivePath)
                         .arg(kMaxTotalSize),
                     unzipresult::kSevere};
    }
    total += size;
  }
  return std::nullopt;
}

}  // namespace varnholt::zipsupport
