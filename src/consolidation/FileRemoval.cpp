#include "consolidation/FileRemoval.h"

#include <unistd.h>

#include "consolidation/SideBySide.h"

namespace varnholt {

namespace {

// Deletions at once: more gain nothing on the disks measured.
constexpr size_t kAtOnce = 4;

}  // namespace

void removeFiles(const std::vector<QByteArray>& paths) {
  // A few files are deleted sooner than threads start.
  const size_t threads = paths.size() >= 2 * kAtOnce ? kAtOnce : 1;
  forEachSideBySide(paths.size(), threads, [&paths](size_t i) { ::unlink(paths[i].constData()); });
}

}  // namespace varnholt
