#include "store/ProgramFolderLock.h"

#include <QFileInfo>

namespace varnholt {

ProgramFolderLock::ProgramFolderLock(const ProgramFolder& folder)
    : folder_(folder.root()), path_(folder.path(fileName())), lock_(path_) {
  // A program may run for days: only a holder that no longer runs makes the lock stale.
  lock_.setStaleLockTime(0);
}

bool ProgramFolderLock::tryLock() {
  if (lock_.isLocked()) return true;
  // A folder in the lock's place looks to the lock like a lock held by another program, and a
  // pipe would block the start: neither is a lock.
  const QFileInfo existing(path_);
  if (existing.isSymLink() || (existing.exists() && !existing.isFile())) {
    refusal_ = Refusal::NotAFile;
    return false;
  }
  if (lock_.tryLock(0)) return true;
  switch (lock_.error()) {
    case QLockFile::LockFailedError:
      refusal_ = Refusal::HeldElsewhere;
      break;
    case QLockFile::PermissionError:
      refusal_ = Refusal::FolderNotWritable;
      break;
    default:
      refusal_ = QFileInfo(folder_).isDir() ? Refusal::Unknown : Refusal::FolderMissing;
      break;
  }
  return false;
}

}  // namespace varnholt
