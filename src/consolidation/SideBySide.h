#pragma once

#include <cstddef>
#include <functional>

namespace varnholt {

// Calls `work(i)` once for every i below `count`, on up to `threads` threads at once (the calling
// thread among them), and returns when every call has returned. Where no further thread can be
// started, those started do the work. When a call throws, the calls not yet begun are dropped and
// the first exception is raised here once every thread has stopped.
void forEachSideBySide(size_t count, size_t threads, const std::function<void(size_t)>& work);

// The processors of this machine (at least one).
size_t processorCount();

}  // namespace varnholt
