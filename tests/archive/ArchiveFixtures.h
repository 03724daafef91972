#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// Archives built with libzip directly, for what our own writer never produces: names in the
// code page of other desktops, links, encryption, damage.
namespace varnholt::testing {

struct FixtureEntry {
  FixtureEntry(QByteArray name, QByteArray data = {})
      : name(std::move(name)), data(std::move(data)) {}

  QByteArray name;  // the stored bytes; UTF-8 unless `rawName`
  QByteArray data;
  bool rawName = false;             // stored as given, without the UTF-8 flag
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
