#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace varnholt {

// What the amount columns of a report table mean: their labels and which of them add up to
// TOTAL. Table B counts A2 and A4..A9 only as "of which" figures of A1 and A3; in tables A, C
// and D every amount column is added.

// The header captions of a report table for grids and spreadsheets: entry 0 the row-header
// caption ("機關代碼" for a consolidating agency, two ideographic spaces otherwise), entry 1
// "合計", then one entry per amount column, a sub-item written as its group, "－", a line feed
// and the item. Empty for any other letter.
QStringList SetColumnCaptions(QChar letter, bool consolidatingAgency);

// The labels of the entry form's boxes: box 0 the total ("當年度經常門合計", …; table A's reads
// "當年度資本合計"), then one per amount column. A sub-item stands indented with ideographic
// spaces under its group; the first item of a dash group carries the group name and "－", the
// others are indented to line up under it. Empty for any other letter.
QStringList EntryBoxLabels(QChar letter);

// Whether amount column k (0 = A1, 1 = A2, …, 9 = B1, …) adds into TOTAL.
bool isAddedColumn(QChar letter, int amountIndex);

// The sum of the added amount columns; `amounts` holds the columns after TOTAL in order.
double addedSum(QChar letter, const std::vector<double>& amounts);

// The total rule: TOTAL equals the sum of the added columns, compared exactly.
inline bool totalRuleHolds(QChar letter, double total, const std::vector<double>& amounts) {
  return total == addedSum(letter, amounts);
}

}  // namespace varnholt
