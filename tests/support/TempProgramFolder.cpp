/*
 * Gives a test its own empty temporary directory wrapped as a ProgramFolder, with file helpers
 * that resolve each relative path through path() as root plus a slash. Creating, writing and
 * removing throw std::runtime_error on failure, while read returns an empty array instead.
 */
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace varnholt::testing {

// dir_ is declared before folder_, so it is constructed first and its path is ready here.
TempProgramFolder::TempProgramFolder() : folder_(dir_.path()) {
  if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

void TempProgramFolder::write(const QString& relative, const QByteArray& bytes) const {
  const QString full = path(relative);
  // Creates any missing parent folders, so a nested path like "a/b/c.txt" can be written directly.
  QDir().mkpath(QFileInfo(full).absolutePath());
  QFile file(full);
  // A short write counts as a failure, just like a failed open.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    throw std::runtime_error("cannot write " + full.toStdString());
  }
}

QByteArray TempProgramFolder::read(const QString& relative) const {
  QFile file(path(relative));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

bool TempProgramFolder::exists(const QString& relative) const {
  return QFileInfo::exists(path(relative));
}

void TempProgramFolder::makeFolder(const QString& relative) const {
  QDir().mkpath(path(relative));
}

void TempProgramFolder::remove(const QString& relative) const {
  const QFileInfo info(path(relative));
  // A symlink to a folder is removed as a link, so the folder it points to is left alone.
  const bool removed = info.isDir() && !info.isSymLink() ? QDir(info.filePath()).removeRecursively()
                                                         : QFile::remove(info.filePath());
  // A path that no longer exists counts as removed, so removing something absent does not throw.
  if (!removed && info.exists()) {
    throw std::runtime_error("cannot remove " + info.filePath().toStdString());
  }
}

}  // namespace varnholt::testing
