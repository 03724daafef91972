#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// Archives built with libzip directly, for what our own writer never produces: links,
// encryption, damage.
namespace varnholt::testing {

struct FixtureEntry {
  FixtureEntry(QByteArray name, QByteArray data = {})
      : name(std::move(name)), data(std::move(data)) {}

  QByteArray name;  // UTF-8 (tests/fixtures holds an archive with CP950 names)
  QByteArray data;
  bool folder = false;              // a directory entry
  bool stored = false;              // no compression, so the data can be found and damaged
  std::optional<quint32> unixMode;  // made on Unix with this st_mode (S_IFLNK for a link)
  std::optional<qint64> modified;   // seconds since the epoch
  QByteArray password;              // non-empty: traditional PKWARE encryption
};

void writeArchive(const QString& path, const std::vector<FixtureEntry>& entries,
                  const QByteArray& comment = {});

// `count` empty entries "f00000.txt", "f00001.txt", ...
void writeManyEntries(const QString& path, int count);

// Entry name (as libzip decodes it) -> data.
std::map<QString, QByteArray> readArchive(const QString& path);

// Overwrites the uncompressed size that the central directory declares for entry `index`.
void setDeclaredSize(QByteArray& archive, int index, quint32 size);

// Every entry below `folder` (hidden ones too), relative to it, sorted.
QStringList listTree(const QString& folder);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
void setModified(const QString& path, qint64 secondsSinceEpoch);

// Every byte value, then a pattern that does not repeat early: `size` bytes.
QByteArray binaryData(int size);

}  // namespace varnholt::testing
