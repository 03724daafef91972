#include "common/PathLookup.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace varnholt {

QString findEntryIgnoringCase(const QString& folder, const QString& name) {
  if (name.isEmpty()) return {};
  const QStringList entries = QDir(folder).entryList(
      {}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  if (entries.contains(name)) return name;
  for (const QString& entry : entries) {
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
  }
  return {};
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
