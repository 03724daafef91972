/*
 * Tests forEachSideBySide, which calls a function for every index below a count, spread over a
 * given number of threads. Every index must be called exactly once for any count, including zero,
 * and any thread count. A call that throws must be rethrown only after every worker has stopped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "consolidation/SideBySide.h"

namespace varnholt {
namespace {

TEST(SideBySideTest, CallsEveryIndexOnceWhateverTheThreads) {
  struct Case {
    size_t count;
    size_t threads;
  };
  for (const Case c : {Case{0, 4}, Case{1, 4}, Case{3, 8}, Case{1000, 1}, Case{1000, 4}}) {
    SCOPED_TRACE(testing::Message() << c.count << " calls on " << c.threads << " threads");
    // The counters are atomic because calls for different indexes may run at the same time.
    std::vector<std::atomic<int>> calls(c.count);
    forEachSideBySide(c.count, c.threads, [&](size_t i) { ++calls[i]; });
    for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(calls[i].load(), 1) << i;
  }
}

TEST(SideBySideTest, RaisesTheFailureOfACallOnceAllThreadsStopped) {
  std::atomic<int> running{0};
  std::atomic<int> stillRunningAtEnd{-1};
  EXPECT_THROW(
      {
        try {
          forEachSideBySide(1000, 4, [&](size_t i) {
            ++running;
            if (i == 10) {
              --running;
              throw std::runtime_error("entry 10");
            }
            --running;
          });
        } catch (...) {
          // running is read when the exception reaches the caller; zero means no call was still in
          // progress.
          stillRunningAtEnd = running.load();
          throw;
        }
      },
      std::runtime_error);
  EXPECT_EQ(stillRunningAtEnd.load(), 0);
}

}  // namespace
}  // namespace varnholt
