#pragma once

#include <QString>

namespace varnholt {

// An agency whose code ends in "000" consolidates the reports of its subordinates; any other
// code is an individual agency that types its own figures.
inline bool isConsolidatingCode(const QString& code) {
  return code.endsWith(QLatin1String("000"));
}
inline bool isIndividualCode(const QString& code) {
  return !isConsolidatingCode(code);
}

// The seven upper consolidating agencies, whose subordinates are consolidating agencies.
bool isUpperConsolidatorCode(const QString& code);

}  // namespace varnholt
