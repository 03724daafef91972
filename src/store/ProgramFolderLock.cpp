#include "store/ProgramFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace varnholt {

ProgramFolderLock::ProgramFolderLock(const ProgramFolder& folder)
    : folder_(folder.root()), path_(folder.path(fileName())) {}

bool ProgramFolderLock::tryLock() {
  if (isLocked()) return true;
  // A folder in the lock's place is no lock, a link could lead anywhere, and a pipe would
  // block the start.
  const QFileInfo existing(path_);
  if (existing.isSymLink() || (existing.exists() && !existing.isFile())) {
    refusal_ = Refusal::NotAFile;
    return false;
  }
  const QByteArray native = QFile::encodeName(path_);
  int descriptor = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  int error = errno;
  // A lock file made by another user of the folder still takes the lock when it can be read.
  if (descriptor < 0 && error == EACCES && existing.isFile()) {
    descriptor = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    error = errno;
  }
  if (descriptor < 0) {
    if (!QFileInfo(folder_).isDir()) {
      refusal_ = Refusal::FolderMissing;
    } else if (error == EACCES || error == EPERM || error == EROFS) {
      refusal_ = Refusal::FolderNotWritable;
    } else {
      refusal_ = error == ELOOP ? Refusal::NotAFile : Refusal::Unknown;
    }
    return false;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(descriptor);
    refusal_ = error == EWOULDBLOCK ? Refusal::HeldElsewhere : Refusal::Unknown;
    return false;
  }
  descriptor_ = descriptor;
  return true;
}

void ProgramFolderLock::unlock() {
  // Closing lets go of the lock; the file stays for the next run.
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

}  // namespace varnholt
