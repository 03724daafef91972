/*
 * Sizes and fills the grids that show report tables. prepare resets a QTableWidget to empty
 * captioned columns. Their widths come from a fixed number of digit widths, widened where a
 * caption needs more room, and the header height is set from the caption line count. FillGrid
 * appends one row per record with grouped amounts, and fitContents widens columns to fit their
 * cell texts. frmA1 calls prepare, FillGrid and fitContents in that order, labelling column 0
 * itself before the last call.
 */
#include "entry/windows/ReportGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

#include "store/AmountText.h"
#include "store/Recordset.h"

namespace varnholt {

namespace report_grid {

namespace {

// Room around a text inside a cell or header section.
constexpr int kCellPadding = 12;
constexpr int kHeaderPadding = 10;

// Returns the width of the widest line, so a caption "A\nLONGER" is as wide as "LONGER".
int textWidth(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  return widest;
}

}  // namespace

int characterUnits(const QTableWidget& grid, int units) {
  return units * QFontMetrics(grid.font()).horizontalAdvance(QLatin1Char('0'));
}

int rowHeightUnits(const QTableWidget& grid, int units) {
  // A point is 1/72 inch, so at 96 logical DPI the 35 header units give 35*96/72 = 46 pixels,
  // rounded down by integer division.
  return units * grid.logicalDpiY() / 72;
}

void prepare(QTableWidget& grid, const QStringList& captions, int labelColumnUnits) {
  // clear() removes the items and header labels but keeps the row count, so setRowCount(0) is
  // needed to empty the rows.
  grid.clear();
  grid.setRowCount(0);
  grid.setColumnCount(static_cast<int>(captions.size()));
  grid.setHorizontalHeaderLabels(captions);
  QHeaderView& header = *grid.horizontalHeader();
  const QFontMetrics metrics(header.font());
  int lines = 1;
  for (int c = 0; c < captions.size(); ++c) {
    // Column 0 is the label column, column 1 TOTAL, and the rest are amounts.
    const int units = c == 0 ? labelColumnUnits : c == 1 ? kTotalColumnUnits : kAmountColumnUnits;
    const int width =
        std::max(characterUnits(grid, units), textWidth(metrics, captions[c]) + 2 * kHeaderPadding);
    grid.setColumnWidth(c, width);
    // A caption with two line breaks has three lines; the header must fit the caption with the
    // most lines.
    lines = std::max(lines, static_cast<int>(captions[c].count(QLatin1Char('\n'))) + 1);
  }
  header.setFixedHeight(std::max(rowHeightUnits(grid, kHeaderHeightUnits),
                                 lines * metrics.lineSpacing() + kHeaderPadding));
}

void fitContents(QTableWidget& grid) {
  const QFontMetrics metrics(grid.font());
  for (int c = 0; c < grid.columnCount(); ++c) {
    int needed = 0;
    for (int r = 0; r < grid.rowCount(); ++r) {
      if (const QTableWidgetItem* item = grid.item(r, c)) {
        needed = std::max(needed, metrics.horizontalAdvance(item->text()));
      }
    }
    // Columns only ever grow here; a column wider than its contents keeps its width.
    if (needed + kCellPadding > grid.columnWidth(c)) grid.setColumnWidth(c, needed + kCellPadding);
  }
}

}  // namespace report_grid

void FillGrid(Recordset& recordset, QTableWidget& grid) {
  // A position of 0 or less is not restored, and the loop leaves the recordset at eof.
  const int keep = recordset.absolutePosition();
  // Fields beyond the grid's columns are not shown, and grid columns beyond the fields stay empty.
  const int columns = std::min(recordset.fieldCount(), grid.columnCount());
  for (recordset.moveFirst(); !recordset.eof(); recordset.moveNext()) {
    const int row = grid.rowCount();
    grid.insertRow(row);
    for (int c = 1; c < columns; ++c) {
      auto* item = new QTableWidgetItem(groupedAmount(recordset.number(c)));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      grid.setItem(row, c, item);
    }
  }
  if (keep > 0) recordset.setAbsolutePosition(keep);
}

}  // namespace varnholt
