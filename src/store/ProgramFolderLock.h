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
  explicit ProgramFolderLock(const ProgramFolder& folder);
  ~ProgramFolderLock() = default;
  ProgramFolderLock(const ProgramFolderLock&) = delete;
  ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

  // Takes the lock without waiting; false when another program holds it.
  bool tryLock();
  void unlock() { lock_.unlock(); }
  bool isLocked() const { return lock_.isLocked(); }

  // The lock file's name in the program folder.
  static QString fileName() { return QStringLiteral("tavo.mdb.lock"); }

 private:
  QLockFile lock_;
};

}  // namespace varnholt
