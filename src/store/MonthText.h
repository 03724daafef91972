#pragma once

#include <QString>

namespace varnholt {

// The period of a month text "1".."13" (13 the payables period); raises Failure 5 for anything
// else, so that no operation runs for a period that does not exist.
int periodOfMonthText(const QString& month);

}  // namespace varnholt
