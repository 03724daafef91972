#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace varnholt {

// Reads the files of one zip archive into memory, as a flat extraction would place them: each
// entry is named by the last part of its stored name (a name stored in CP950 without the UTF-8
// flag is decoded before it is split), folders and symbolic links are passed over, encrypted
// entries and those whose names are neither UTF-8 nor CP950 skipped. The caps of the extraction
// (CGUnzipFiles) hold: an archive of more than 10,000 entries or more than 256 MiB uncompressed is
// refused whole, and no entry is read beyond its declared size. Results are those of
// CGUnzipFiles::Unzip, and the problems are worded as its are; they stay with the reader (not in
// the shared message text of the archiver), so that readers may work on several threads at once.
class ZipEntryReader {
 public:
  struct Entry {
    QString name;
    QByteArray bytes;
  };

  // Reads the entries whose flat name `wanted` accepts and whose size is at most `maxEntrySize`
  // (a larger one is skipped with a message) and hands each to `take`, in the archive's order:
  // an entry read is taken before the next entry's name is asked about.
  // 0 when every wanted entry was read; otherwise the result, the problems in `problems()`.
  // `archivePath` is the path as the file system spells it (bytes), so that any name can be read.
  int read(const QByteArray& archivePath, const std::function<bool(const QString&)>& wanted,
           const std::function<void(Entry&&)>& take, qint64 maxEntrySize);

  // The problems of the last read, a line each.
  const QString& problems() const { return problems_; }

 private:
  void problem(const QString& line, int result);

  int result_ = 0;
  QString problems_;
};

}  // namespace varnholt
