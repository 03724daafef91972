#pragma once

#include <QString>

namespace varnholt {

// A copy of a file that replaces its target only as a whole: it is written under a temporary
// name in the target's folder, looked at there, and renamed over the target when accepted. The
// target is thus always either the old file or the complete new one. A staged copy that is
// not placed is removed.
class StagedCopy {
 public:
  explicit StagedCopy(QString target) : target_(std::move(target)) {}
  ~StagedCopy();
  StagedCopy(const StagedCopy&) = delete;
  StagedCopy& operator=(const StagedCopy&) = delete;

  // Copies `source` (a regular file, given by its absolute path) beside the target and writes
  // it to the disk. 0, or the system's error number (ENOENT for a missing or empty path,
  // EISDIR for a folder, ...).
  int copyFrom(const QString& source);

  // The staged file, for a look before it is placed.
  const QString& stagedPath() const { return staged_; }
  const QString& target() const { return target_; }

  // Renames the staged file over the target. 0, or the system's error number.
  int place();

 private:
  void discard();

  QString target_;
  QString staged_;
};

}  // namespace varnholt
