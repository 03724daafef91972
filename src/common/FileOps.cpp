#include "common/FileOps.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/Failure.h"

namespace varnholt {

void copyFileReplacing(const QString& from, const QString& to) {
  QFile source(from);
  if (!QFileInfo(from).isFile()) {
    throw Failure(53, QStringLiteral("FileCopy"), QStringLiteral("File not found: ") + from);
  }
  auto accessError = [&to] {
    return Failure(75, QStringLiteral("FileCopy"), QStringLiteral("Path/File access error: ") + to);
  };
  if (!source.open(QIODevice::ReadOnly)) throw accessError();
  QSaveFile target(to);
  if (!target.open(QIODevice::WriteOnly)) throw accessError();
  char buffer[1 << 16];
  for (;;) {
    const qint64 n = source.read(buffer, sizeof buffer);
    if (n < 0) throw accessError();
    if (n == 0) break;
    if (target.write(buffer, n) != n) throw accessError();
  }
  if (!target.commit()) throw accessError();
}

void makeWritable(const QString& path) {
  if (!QFileInfo::exists(path)) return;
  QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace varnholt
