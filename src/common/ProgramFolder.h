#pragma once

#include <QString>

namespace varnholt {

// The folder that holds the program and every file of the system. Each name has one
// canonical spelling; an existing entry is found whatever its letter case.
class ProgramFolder {
 public:
  enum class Place {
    Backup,            // BACKUP
    Download,          // DOWNLOAD
    DownloadTemp,      // DOWNLOAD/TEMP
    Upload,            // UPLOAD
    Temp,              // TEMP
    Rollback,          // TEMP/ROLLBACK
    Database,          // tavo.mdb
    OriginalDatabase,  // BACKUP/tavo-o.mdb
    ExitArchive,       // BACKUP/TavoBak.zip
    WhoTxt,            // BACKUP/WHO.TXT
    UnitTxt,           // UNIT.TXT
    BackupUnitTxt,     // BACKUP/UNIT.TXT
  };

  explicit ProgramFolder(QString root);

  // The folder of the running executable.
  static ProgramFolder ofRunningProgram();

  const QString& root() const { return root_; }

  // Canonical relative spelling of a place, e.g. "BACKUP/TavoBak.zip".
  static QString canonicalName(Place place);

  // Absolute path of a place: the stored spelling where it exists, else the canonical one.
  QString path(Place place) const;

  // Absolute path of any name below the program folder ("UPLOAD/370013u106.zip"),
  // each existing component in its stored spelling.
  QString path(const QString& relative) const;

  // Absolute path of `name` inside a place, looked up ignoring case.
  QString path(Place folder, const QString& name) const;

  // Creates a folder place where no entry of that name exists (ignoring case);
  // false when it is missing afterwards.
  bool ensureFolder(Place folder) const;
  // Whether a place exists (ignoring case).
  bool exists(Place place) const;

 private:
  QString root_;
};

}  // namespace varnholt
