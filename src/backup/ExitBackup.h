#pragma once

#include <QString>

#include "common/ProgramFolder.h"

namespace varnholt {

class Database;
class Prompter;

// The backup made whenever the program is left from the main window: BACKUP/TavoBak.zip
// holding one entry, TAVO.MDB, a consistent copy of the database taken while the connection
// is open. The previous archive is replaced only by a complete new one, so a failed backup
// leaves the last good archive in place.
class ExitBackup {
 public:
  enum class Result {
    Written,         // the new archive is in place
    ArchiverFailed,  // the archiver's messages were shown; the program still ends
    Failed,          // the failure was shown; leaving through "結束" keeps the program open
  };

  ExitBackup(ProgramFolder folder, Database& db, Prompter& prompter)
      : folder_(std::move(folder)), db_(db), prompter_(prompter) {}

  Result run();

  // Removes what backups interrupted half-way left in BACKUP: their working folders
  // (exit-XXXXXX, each with a whole copy of the database) and partial archives
  // (TavoBak.zip.XXXXXX). Only while this program holds the program folder's lock.
  static void removeLeftovers(const ProgramFolder& folder);

  // The entry name of the database inside the archive.
  static QString entryName() { return QStringLiteral("TAVO.MDB"); }

 private:
  ProgramFolder folder_;
  Database& db_;
  Prompter& prompter_;
};

}  // namespace varnholt
