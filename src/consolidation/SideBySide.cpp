/*
 * Runs indexed work on a few threads that all claim indices from one shared atomic counter, and
 * hands the first exception back to the caller once every thread has joined.
 */
#include "consolidation/SideBySide.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace varnholt {

void forEachSideBySide(size_t count, size_t threads, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next{0};
  std::mutex failed;
  std::exception_ptr failure;
  auto take = [&] {
    try {
      // Each fetch-and-increment claims a distinct index, so no index runs twice.
      for (size_t i = next++; i < count; i = next++) work(i);
    } catch (...) {
      // Pushing the counter to count makes every thread's next claim end its loop.
      next = count;
      const std::lock_guard lock(failed);
      if (!failure) failure = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  try {
    while (helpers.size() + 1 < std::min(threads, count)) helpers.emplace_back(take);
  } catch (const std::system_error&) {
    // No further thread: those started and this one do the work.
  }
  // The calling thread works too, so work proceeds even when no helper started.
  take();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

size_t processorCount() {
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace varnholt
