#pragma once

#include <QStringList>

class QTableWidget;

namespace varnholt {

class Recordset;

// The grids that show report-shaped tables (monthly list, consolidated editing): column 0
// holds the row labels (agency codes or periods), column 1 TOTAL, then the amount columns.
namespace report_grid {

// Widths in the grid's character units and the header height in its row-height units.
inline constexpr int kLabelColumnUnits = 7;
inline constexpr int kTotalColumnUnits = 16;
inline constexpr int kAmountColumnUnits = 14;
inline constexpr int kHeaderHeightUnits = 35;

// Pixels of the units above in the grid's font: a character unit is the width of a digit, a
// row-height unit a point.
int characterUnits(const QTableWidget& grid, int units);
int rowHeightUnits(const QTableWidget& grid, int units);

// Columns 0 to n-1 with the captions as header texts (multi-line), no data rows, the widths of
// the units above (`labelColumnUnits` for column 0) and the header height. A column is widened
// where its caption needs more room, and the header grows to show every caption line.
void prepare(QTableWidget& grid, const QStringList& captions,
             int labelColumnUnits = kLabelColumnUnits);

// Widens the columns whose cells need more room than they have, so that no figure is cut.
void fitContents(QTableWidget& grid);

}  // namespace report_grid

// From the first record to the last, adds one grid row per record and writes the record's
// columns 1 to n-1 (TOTAL and the amounts) into grid columns 1 to n-1, digits grouped in
// threes. Column 0 is left for the row labels. The recordset's position is kept.
void FillGrid(Recordset& recordset, QTableWidget& grid);

}  // namespace varnholt
