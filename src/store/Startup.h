#pragma once

#include <QString>
#include <memory>

#include "common/ProgramFolder.h"
#include "store/Session.h"

namespace varnholt {

class Failure;
class Prompter;

// The start of the program before any window: folders and the first-run copy, the database
// and the working agency's settings. A database that cannot be opened is restored from the
// exit archive, and the program ends so that the next start finds a sound file.
class Startup {
 public:
  Startup(ProgramFolder folder, Prompter& prompter)
      : folder_(std::move(folder)), prompter_(prompter) {}

  // Folders, first-run copy, database, settings row. On a failure the recovery runs and
  // nothing is returned: the program then ends. The file is not yet read through for damage:
  // the caller runs Database::checkIntact() once the first window is on the screen, and
  // recovers on a failure.
  std::unique_ptr<Session> open();

  // The recovery path: tells the user, extracts the exit archive into BACKUP and copies the
  // database from there over the damaged one. The connection must already be dropped.
  void recover(const Failure& failure);

  // The text of the warning that opens the recovery.
  static QString recoveryMessage(const Failure& failure);

 private:
  void prepareFolders();

  ProgramFolder folder_;
  Prompter& prompter_;
};

}  // namespace varnholt
