#pragma once

#include <QString>

namespace varnholt {

// Amounts are signed whole numbers held as doubles.

// Digits grouped in threes from the right with ",", a leading minus sign kept in front:
// 1234567 → "1,234,567", -1234 → "-1,234", 999 → "999".
QString groupedAmount(double value);

// The plain decimal form: no grouping, "-" for negatives, no padding zeros ("1500", "-200").
QString plainAmount(double value);

}  // namespace varnholt
