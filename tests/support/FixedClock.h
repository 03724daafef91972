/*
 * Test Clock whose today() returns the public date field, set at construction.
 */
#pragma once

#include "common/Clock.h"

namespace varnholt::testing {

class FixedClock : public Clock {
 public:
  explicit FixedClock(QDate date) : date(date) {}
  QDate today() const override { return date; }
  QDate date;
};

}  // namespace varnholt::testing
