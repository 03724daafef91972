#pragma once

#include <QString>

#include "common/Failure.h"

namespace varnholt {

// The message of a run-time failure: its number, one space and its description.
inline QString failureText(const Failure& failure) {
  return QString::number(failure.number()) + QLatin1Char(' ') + failure.description();
}

}  // namespace varnholt
