#pragma once

#include <QString>

#include "common/ProgramFolder.h"

namespace varnholt {

// What the restore program works with: a database file for an individual agency, the exit
// archive holding one for a consolidating agency.
enum class RollbackMode { Database, Archive };

// The agency code the restore program learns from the settings backup file BACKUP/WHO.TXT.
struct AgencyKey {
  QString code;               // five characters; empty when the file could not be read
  bool settingsRead = false;  // false: the file is missing or not one record of its layout

  // A consolidating agency (code ending in "000") restores from archives; every other agency,
  // and a program that could not read the file, from database files.
  RollbackMode mode() const;

  // Reads BACKUP/WHO.TXT of the program folder. A code of four characters lost its leading
  // zero on the way and gets it back.
  static AgencyKey read(const ProgramFolder& folder);
};

// The file list's pattern of a mode: "*.mdb" or "*.zip".
QString sourcePattern(RollbackMode mode);

}  // namespace varnholt
