#pragma once

#include <QLockFile>
#include <QString>

#include "common/ProgramFolder.h"

namespace varnholt {

// Tells the programs of one program folder that its database is in use: Varnholt holds the
// lock for its whole run, so a second Varnholt (or the restore program) on the same folder
// can refuse to start. The lock is a file beside the database; a lock left behind by a
// program that no longer runs is taken over.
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
  ~ProgramFolderLock() = default;
  ProgramFolderLock(const ProgramFolderLock&) = delete;
  ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

  // Takes the lock without waiting; false when it cannot be had (see refusal()).
  bool tryLock();
  void unlock() { lock_.unlock(); }
  bool isLocked() const { return lock_.isLocked(); }

  // The reason of the last refused tryLock().
  Refusal refusal() const { return refusal_; }
  const QString& path() const { return path_; }
  const QString& folder() const { return folder_; }

  // The lock file's name in the program folder.
  static QString fileName() { return QStringLiteral("tavo.mdb.lock"); }

 private:
  QString folder_;
  QString path_;
  QLockFile lock_;
  Refusal refusal_ = Refusal::HeldElsewhere;
};

}  // namespace varnholt
