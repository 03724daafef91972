#pragma once

#include <string>
#include <vector>

#include "Timing.h"

namespace varnholt::bench {

// The times of the product and of its bare baseline, taken in alternating rounds so that the
// load of a shared machine falls on both alike. The figure is the median of the rounds' ratios.
class Comparison {
 public:
  explicit Comparison(std::string name) : name_(std::move(name)) {}

  template <typename Product, typename Baseline>
  void round(Product&& product, Baseline&& baseline) {
    add(millisecondsOf(product), millisecondsOf(baseline));
  }
  // Adds one round measured by the caller.
  void add(double productMs, double baselineMs);

  double ratio() const;
  // Prints the times (best and median of each side) and the line "<name> ratio <x>".
  void print() const;

 private:
  std::string name_;
  std::vector<double> product_;
  std::vector<double> baseline_;
};

// The peak resident memory of this process so far, in MiB.
double peakMemoryMiB();

}  // namespace varnholt::bench
