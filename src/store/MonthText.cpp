/*
 * Turns a month text into its period 1..13; "03" or "+3" parse as 3 but differ from "3" and are
 * refused.
 */
#include "store/MonthText.h"

#include "common/Failure.h"

namespace varnholt {

int periodOfMonthText(const QString& month) {
  bool ok = false;
  const int period = month.toInt(&ok);
  if (!ok || period < 1 || period > 13 || month != QString::number(period)) {
    throw failures::invalidArgument(QStringLiteral("periodOfMonthText"),
                                    QStringLiteral("月份 ") + month);
  }
  return period;
}

}  // namespace varnholt
