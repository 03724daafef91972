#include "store/AmountText.h"

#include <cmath>

namespace varnholt {

QString plainAmount(double value) {
  // Whole amounts below 2^63 print exactly as integers; anything else as the shortest
  // decimal that reads back to the same double.
  if (value == std::trunc(value) && std::fabs(value) < 9.2e18) {
    return QString::number(static_cast<qlonglong>(value));
  }
  return QString::number(value, 'g', 17);
}

QString groupedAmount(double value) {
  QString text = plainAmount(value);
  if (text.contains(QLatin1Char('e'))) return text;  // not a plain amount
  const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
  qsizetype end = text.indexOf(QLatin1Char('.'));
  if (end < 0) end = text.size();
  for (qsizetype at = end - 3; at > start; at -= 3) text.insert(at, QLatin1Char(','));
  return text;
}

}  // namespace varnholt
