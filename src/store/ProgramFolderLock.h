#pragma once

#include <QString>

#include "common/ProgramFolder.h"

namespace varnholt {

// Tells the programs of one program folder that its database is in use: Varnholt holds the
// lock for its whole run, so a second Varnholt (or the restore program) on the same folder
// can refuse to start. The lock is the system's lock on a file beside the database: the file
// stays from run to run (made once, not at every start), and the system lets go of the lock
// when its holder ends, however it ends, so a lock is never left behind.
class ProgramFolderLock {
 public:
  // Why a lock was refused.
  enum class Refusal {
    HeldElsewhere,      // another program holds it
    NotAFile,           // the lock's path is taken by a folder, a link or a device
    FolderNotWritable,  // the program folder takes no new file
    FolderMissing,      // the program folder does not exist or is no folder
    Unknown,            // the file could not be made for another reason
  };

  explicit ProgramFolderLock(const ProgramFolder& folder);
  ~ProgramFolderLock() { unlock(); }
  ProgramFolderLock(const ProgramFolderLock&) = delete;
  ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

  // Takes the lock without waiting; false when it cannot be had (see refusal()).
  bool tryLock();
  void unlock();
  bool isLocked() const { return descriptor_ >= 0; }

  // The reason of the last refused tryLock().
  Refusal refusal() const { return refusal_; }
  const QString& path() const { return path_; }
  const QString& folder() const { return folder_; }

  // The lock file's name in the program folder.
  static QString fileName() { return QStringLiteral("tavo.mdb.lock"); }

 private:
  QString folder_;
  QString path_;
  int descriptor_ = -1;  // of the lock file while the lock is held
  Refusal refusal_ = Refusal::HeldElsewhere;
};

}  // namespace varnholt
