#pragma once

#include <QString>
#include <optional>

#include "common/ProgramFolder.h"
#include "rollback/AgencyKey.h"
#include "store/ProgramFolderLock.h"

namespace varnholt {

class Failure;
class Prompter;
class StagedCopy;

// "開始回復": puts the chosen database file, or the database inside the chosen archive, in
// place of tavo.mdb and tells the user how it went. Nothing is restored while Varnholt holds
// the database; a file that is not the system's database never replaces it; the replacement
// is complete or does not happen. The program ends after one run, whatever its outcome.
class DatabaseRestore {
 public:
  enum class Outcome {
    Restored,
    Cancelled,     // the user kept the existing file
    InUse,         // Varnholt runs on this program folder
    NotADatabase,  // the chosen file (or the archive's tavo.mdb) is not the system's database
    Failed,        // a copy or the extraction failed; tavo.mdb is unchanged
  };

  DatabaseRestore(ProgramFolder folder, RollbackMode mode, Prompter& prompter)
      : folder_(std::move(folder)), mode_(mode), prompter_(prompter), lock_(folder_) {}

  // `source` is the chosen file's absolute path.
  Outcome run(const QString& source);

 private:
  Outcome restoreFrom(const QString& source);
  // Copies the chosen file over the staged copy's target, asking first where it replaces a
  // file; an outcome when the run ends here, nothing when it goes on.
  std::optional<Outcome> copyChosenFile(const QString& source, StagedCopy& copy,
                                        bool replacesDatabase);
  Outcome extractArchive(const QString& workFolder, const QString& archive);
  void reportCopyFailure(const QString& source, int systemError);
  void showGeneralError(const Failure& failure, bool fromRestoreButton);
  QString workFolder() const;

  ProgramFolder folder_;
  RollbackMode mode_;
  Prompter& prompter_;
  ProgramFolderLock lock_;  // held from the check to the end of the program
};

}  // namespace varnholt
