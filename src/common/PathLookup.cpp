#include "common/PathLookup.h"

#include <dirent.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace varnholt {

QString findEntryIgnoringCase(const QString& folder, const QString& name) {
  if (name.isEmpty()) return {};
  // The names alone, in the folder's own order: reading them needs no look-up of each entry,
  // which in a full folder made every path of the program slow to build.
  DIR* dir =
      opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
  if (dir == nullptr) return {};
  QString found;
  while (const dirent* entry = readdir(dir)) {
    const QString stored = QFile::decodeName(entry->d_name);
    if (stored == QLatin1String(".") || stored == QLatin1String("..")) continue;
    if (stored == name) {
      found = stored;
      break;
    }
    if (found.isEmpty() && stored.compare(name, Qt::CaseInsensitive) == 0) found = stored;
  }
  closedir(dir);
  return found;
}

FolderIndex::FolderIndex(const QString& folder) {
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (it.hasNext()) {
    it.next();
    add(it.fileName());
  }
}

QString FolderIndex::find(const QString& name) const {
  if (name.isEmpty()) return {};
  const auto found = byFoldedName_.constFind(name.toCaseFolded());
  if (found == byFoldedName_.constEnd()) return {};
  return found->contains(name) ? name : found->first();
}

void FolderIndex::add(const QString& name) {
  QStringList& spellings = byFoldedName_[name.toCaseFolded()];
  if (!spellings.contains(name)) spellings.append(name);
}

namespace {

// Walks the components of an absolute path; `keepMissing` decides what a missing one gives.
QString walk(const QString& path, bool keepMissing) {
  const QString clean = QDir::cleanPath(path);
  if (!clean.startsWith(QLatin1Char('/'))) return keepMissing ? clean : QString();
  const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString result = QStringLiteral("/");
  bool missing = false;
  for (const QString& part : parts) {
    QString stored = missing ? QString() : findEntryIgnoringCase(result, part);
    if (stored.isEmpty()) {
      if (!keepMissing) return {};
      missing = true;
      stored = part;
    }
    if (!result.endsWith(QLatin1Char('/'))) result += QLatin1Char('/');
    result += stored;
  }
  return result;
}

}  // namespace

QString resolveIgnoringCase(const QString& path) {
  return walk(path, true);
}

QString GetLongPath(const QString& path) {
  return walk(path, false);
}

}  // namespace varnholt
