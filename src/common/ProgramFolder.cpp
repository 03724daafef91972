/*
 * Maps each Place to a fixed relative spelling under a root folder and turns it into an absolute
 * path, letting resolveIgnoringCase match existing entries whatever their letter case. Every path
 * overload ends in the string overload, which joins the cleaned root and the relative name with
 * '/'.
 */
#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "common/PathLookup.h"

namespace varnholt {

// cleanPath drops a trailing slash, so "/opt/app/" is stored as "/opt/app" and root_ + '/' does
// not double the separator.
ProgramFolder::ProgramFolder(QString root) : root_(QDir::cleanPath(std::move(root))) {}

ProgramFolder ProgramFolder::ofRunningProgram() {
  return ProgramFolder(QCoreApplication::applicationDirPath());
}

QString ProgramFolder::canonicalName(Place place) {
  switch (place) {
    case Place::Backup:
      return QStringLiteral("BACKUP");
    case Place::Download:
      return QStringLiteral("DOWNLOAD");
    case Place::DownloadTemp:
      return QStringLiteral("DOWNLOAD/TEMP");
    case Place::Upload:
      return QStringLiteral("UPLOAD");
    case Place::Temp:
      return QStringLiteral("TEMP");
    case Place::Rollback:
      return QStringLiteral("TEMP/ROLLBACK");
    case Place::Database:
      return QStringLiteral("tavo.mdb");
    case Place::OriginalDatabase:
      return QStringLiteral("BACKUP/tavo-o.mdb");
    case Place::ExitArchive:
      return QStringLiteral("BACKUP/TavoBak.zip");
    case Place::WhoTxt:
      return QStringLiteral("BACKUP/WHO.TXT");
    case Place::UnitTxt:
      return QStringLiteral("UNIT.TXT");
    case Place::BackupUnitTxt:
      return QStringLiteral("BACKUP/UNIT.TXT");
  }
  // Reached only for a value outside the listed places, which gets an empty name.
  return {};
}

QString ProgramFolder::path(Place place) const {
  return path(canonicalName(place));
}

QString ProgramFolder::path(const QString& relative) const {
  return resolveIgnoringCase(root_ + QLatin1Char('/') + relative);
}

// Joins the place's canonical name and `name` first, e.g. Upload and "a.zip" give "UPLOAD/a.zip",
// so the whole relative path is resolved in one call.
QString ProgramFolder::path(Place folder, const QString& name) const {
  return path(canonicalName(folder) + QLatin1Char('/') + name);
}

bool ProgramFolder::ensureFolder(Place folder) const {
  const QString full = path(folder);
  // An existing folder is left as it is; mkpath also creates missing parent folders.
  return QFileInfo(full).isDir() || QDir().mkpath(full);
}

bool ProgramFolder::exists(Place place) const {
  return QFileInfo::exists(path(place));
}

}  // namespace varnholt
