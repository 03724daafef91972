#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace varnholt {

class Clock;
class Database;
class Session;
class Workbook;

// The totals of table B (當年度經常門) of every agency in every period, with the zero totals
// marked: what the program hands over when the checking workbook chk_B_0.xlsm is not beside it.
namespace every_month {

// The mark of a zero total in the workbook.
inline const QString kZeroMark = QStringLiteral("◎ 0");

struct AgencyTotals {
  QString code;
  QString name;
  // Periods 1..13; nothing where the agency has no row in that period.
  std::array<std::optional<double>, 13> totals;
};

// A consolidating agency: every agency of its list and every code found in its month tables of
// table B (its own row included), in code order, with the totals of periods 1-13. An individual
// agency: its own periods of table B.
std::vector<AgencyTotals> recurrentTotals(Database& db, const QString& agencyCode,
                                          const QString& agencyName);

// One sheet "各月合計數為0": the three title lines, a legend in A4, the headers in row 6
// ("機關代碼", "機關名稱", "1月".."12月", "應付數") and from row 7 one row per agency: code, name
// and each period's total, a zero total written as kZeroMark, a missing row left empty.
Workbook workbook(Session& session, const Clock& clock);

}  // namespace every_month
}  // namespace varnholt
