#include "consolidation/FileRemoval.h"

#include <unistd.h>

#include <atomic>
#include <system_error>
#include <thread>

namespace varnholt {

namespace {

// Deletions at once: more gain nothing on the disks measured.
constexpr size_t kAtOnce = 4;

}  // namespace

void removeFiles(const std::vector<QByteArray>& paths) {
  std::atomic<size_t> next{0};
  auto work = [&paths, &next] {
    for (size_t i = next++; i < paths.size(); i = next++) ::unlink(paths[i].constData());
  };
  std::vector<std::thread> helpers;
  if (paths.size() >= 2 * kAtOnce) {
    try {
      while (helpers.size() + 1 < kAtOnce) helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // No further thread: those started and this one do the work.
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace varnholt
