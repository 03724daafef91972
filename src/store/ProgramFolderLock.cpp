#include "store/ProgramFolderLock.h"

namespace varnholt {

ProgramFolderLock::ProgramFolderLock(const ProgramFolder& folder) : lock_(folder.path(fileName())) {
  // A program may run for days: only a holder that no longer runs makes the lock stale.
  lock_.setStaleLockTime(0);
}

bool ProgramFolderLock::tryLock() {
  return lock_.isLocked() || lock_.tryLock(0);
}

}  // namespace varnholt
