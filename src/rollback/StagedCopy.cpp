#include "rollback/StagedCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#include "common/FileOps.h"

namespace varnholt {

namespace {

// Closes a descriptor when the scope ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; the system's error number of the close, or 0.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int writeAll(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    size -= written;
  }
  return 0;
}

int copyContents(int from, int to) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    if (const int error = writeAll(to, buffer, got); error != 0) return error;
  }
}

// The permissions the new file gets: those of the file it replaces, always writable for its
// owner (the database must open for writing), or the usual ones of a new file.
mode_t permissionsFor(const QString& target) {
  struct stat info {};
  if (::stat(QFile::encodeName(target).constData(), &info) == 0) {
    return (info.st_mode & 0777) | S_IRUSR | S_IWUSR;
  }
  return S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;
}

}  // namespace

StagedCopy::~StagedCopy() {
  discard();
}

void StagedCopy::discard() {
  if (!staged_.isEmpty()) QFile::remove(staged_);
  staged_.clear();
}

int StagedCopy::copyFrom(const QString& source) {
  discard();
  if (source.isEmpty() || !QDir::isAbsolutePath(source)) return ENOENT;
  Descriptor from(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
  if (from.get() < 0) return errno;
  struct stat info {};
  if (::fstat(from.get(), &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return EINVAL;

  QByteArray pattern = stagedCopyTemplate(target_);
  Descriptor to(::mkostemp(pattern.data(), O_CLOEXEC));
  if (to.get() < 0) return errno;
  staged_ = QFile::decodeName(pattern);
  int error = copyContents(from.get(), to.get());
  if (error == 0 && ::fchmod(to.get(), permissionsFor(target_)) != 0) error = errno;
  if (error == 0 && ::fsync(to.get()) != 0) error = errno;
  if (const int closeError = to.close(); error == 0) error = closeError;
  if (error != 0) discard();
  return error;
}

int StagedCopy::place() {
  if (staged_.isEmpty()) return ENOENT;
  if (std::rename(QFile::encodeName(staged_).constData(), QFile::encodeName(target_).constData()) !=
      0) {
    return errno;
  }
  staged_.clear();
  // The rename itself reaches the disk with the folder's entry.
  Descriptor folder(
      ::open(QFile::encodeName(QFileInfo(target_).absolutePath()).constData(), O_RDONLY));
  if (folder.get() >= 0) ::fsync(folder.get());
  return 0;
}

}  // namespace varnholt
