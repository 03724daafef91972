#include "common/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "common/Failure.h"

namespace varnholt {

void copyFileReplacing(const QString& from, const QString& to) {
  QFile source(from);
  if (!QFileInfo(from).isFile()) {
    throw failures::fileNotFound(QStringLiteral("FileCopy"), from);
  }
  auto accessError = [&to] { return failures::fileAccess(QStringLiteral("FileCopy"), to); };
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

void removeLeftovers(const QString& folder, const QString& pattern, LeftoverKind kind,
                     const std::function<bool(const QFileInfo&)>& accept) {
  const QRegularExpression name(QRegularExpression::anchoredPattern(pattern),
                                QRegularExpression::CaseInsensitiveOption);
  const QDir::Filters filters = kind == LeftoverKind::Files ? QDir::Files : QDir::Dirs;
  for (const QFileInfo& entry :
       QDir(folder).entryInfoList(filters | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (entry.isSymLink() || !name.match(entry.fileName()).hasMatch()) continue;
    if (accept && !accept(entry)) continue;
    if (kind == LeftoverKind::Files) {
      QFile::remove(entry.filePath());
    } else {
      QDir(entry.filePath()).removeRecursively();
    }
  }
}

}  // namespace varnholt
