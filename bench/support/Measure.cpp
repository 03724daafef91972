/*
 * Collects paired round times of the product and its baseline and reduces them to each side's best
 * and median, plus the median of the per-round ratios. It also reads the process's peak resident
 * memory.
 */
#include "Measure.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace varnholt::bench {

namespace {

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  // With an even count the two middle values are averaged, so {1, 3, 4, 8} gives 3.5.
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double best(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

}  // namespace

void Comparison::add(double productMs, double baselineMs) {
  product_.push_back(productMs);
  baseline_.push_back(baselineMs);
}

double Comparison::ratio() const {
  std::vector<double> ratios;
  for (size_t i = 0; i < product_.size(); ++i) {
    // A round whose baseline took no measurable time is left out rather than divided by zero. If
    // every round is left out, the ratio is 0.
    if (baseline_[i] > 0) ratios.push_back(product_[i] / baseline_[i]);
  }
  return median(ratios);
}

void Comparison::print() const {
  std::printf(
      "%s: %zu rounds; product best %.1f ms, median %.1f ms; baseline best %.1f ms, "
      "median %.1f ms\n",
      name_.c_str(), product_.size(), best(product_), median(product_), best(baseline_),
      median(baseline_));
  std::printf("%s ratio %.2f\n", name_.c_str(), ratio());
  std::fflush(stdout);
}

double peakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace varnholt::bench
