#pragma once

#include <QString>

namespace varnholt {

class Database;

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

// The code of the UNIT row that stands for an agency list never entered.
inline const QString kPlaceholderCode = QStringLiteral("00000");

// Whether a consolidating agency has entered no agency list yet: the first row of UNIT in table
// order is the placeholder, or UNIT is empty (taken as the placeholder).
bool agencyListNotEntered(Database& db);

}  // namespace varnholt
