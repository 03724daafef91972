#pragma once

#include <chrono>

// The wall-clock time of `work` in milliseconds.
inline double millisecondsOf(auto&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}
