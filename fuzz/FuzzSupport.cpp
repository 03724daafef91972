/*
 * Gives the fuzz targets one scratch folder per process, the raw input as a byte array, printable
 * renderings of bytes for messages, checked file writes, and an abort that libFuzzer records as a
 * crash.
 */
#include "FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace varnholt::fuzz {

QString scratchFolder() {
  // The static folder is made on the first call and removed by its destructor at normal exit, so
  // every later call returns the same path.
  static const QTemporaryDir folder;
  require(folder.isValid(), QStringLiteral("no temporary folder: ") + folder.errorString());
  return folder.path();
}

QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString escaped(const QByteArray& bytes) {
  QString text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a literal one cannot be mistaken for the start of an
    // escape. A newline becomes \x0a: two lowercase hex digits.
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      text += QLatin1Char(c);
    } else {
      text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
  }
  return text;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A short write or a failed flush fails the same way as a failed open.
  require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(bytes) == bytes.size() && file.flush(),
          QStringLiteral("cannot write ") + path);
}

void fail(const QString& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.toLocal8Bit().constData());
  std::abort();
}

}  // namespace varnholt::fuzz
