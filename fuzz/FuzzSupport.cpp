#include "FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace varnholt::fuzz {

QString scratchFolder() {
  static const QTemporaryDir folder;
  require(folder.isValid(), QStringLiteral("no temporary folder: ") + folder.errorString());
  return folder.path();
}

QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(bytes) == bytes.size() && file.flush(),
          QStringLiteral("cannot write ") + path);
}

void fail(const QString& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.toLocal8Bit().constData());
  std::abort();
}

}  // namespace varnholt::fuzz
