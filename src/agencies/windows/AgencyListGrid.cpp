/*
 * Sets up and fills the four-column agency grid used by the list windows. prepare fixes the layout
 * once. Each column is as wide as the larger of its requested units and its header text plus
 * padding. The grid's minimum width is the sum of the columns plus both frame edges and a vertical
 * scroll bar. fill then replaces every row from a list of agencies, passing the last period
 * through the caller's function.
 */
#include "agencies/windows/AgencyListGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

#include "entry/windows/ReportGrid.h"

namespace varnholt::agency_list_grid {

namespace {

// Header height in row units. prepare uses whichever is taller: this, or one line of the header
// font plus 10 pixels.
constexpr int kHeaderHeightUnits = 20;
// Pixels added to a caption's text width to give a column's floor width.
constexpr int kHeaderPadding = 24;

}  // namespace

void prepare(QTableWidget& grid, const std::array<int, 4>& widthUnits) {
  grid.setColumnCount(static_cast<int>(kAgencyListHeaders.size()));
  grid.setHorizontalHeaderLabels(kAgencyListHeaders);
  grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid.setSelectionBehavior(QAbstractItemView::SelectRows);
  grid.setSelectionMode(QAbstractItemView::SingleSelection);
  grid.verticalHeader()->hide();
  QHeaderView& header = *grid.horizontalHeader();
  header.setSectionResizeMode(QHeaderView::Fixed);
  header.setDefaultAlignment(Qt::AlignCenter);
  const QFontMetrics metrics(header.font());
  // Starts with both frame edges, so the sum is the full outer width of the columns.
  int width = grid.frameWidth() * 2;
  for (int c = 0; c < grid.columnCount(); ++c) {
    const int columnWidth =
        std::max(report_grid::characterUnits(grid, widthUnits[static_cast<size_t>(c)]),
                 metrics.horizontalAdvance(kAgencyListHeaders[c]) + kHeaderPadding);
    grid.setColumnWidth(c, columnWidth);
    width += columnWidth;
  }
  header.setFixedHeight(
      std::max(report_grid::rowHeightUnits(grid, kHeaderHeightUnits), metrics.lineSpacing() + 10));
  grid.setMinimumWidth(width + grid.verticalScrollBar()->sizeHint().width());
}

void fill(QTableWidget& grid, const std::vector<ListedAgency>& list,
          const std::function<QString(const QString&)>& lastShown) {
  grid.clearContents();
  grid.setRowCount(static_cast<int>(list.size()));
  int r = 0;
  for (const ListedAgency& agency : list) {
    const AgencyRow& row = agency.row;
    // The order must match kAgencyListHeaders: code, name, first period, then the caller's text
    // for the last period.
    const QString texts[] = {row.code, row.name, row.firstPeriod, lastShown(row.lastPeriod)};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(texts[c]);
      if (c != 1) item->setTextAlignment(Qt::AlignCenter);
      // Only the code column gets the palette's button brush, which sets it apart as a header-like
      // column.
      if (c == 0) item->setBackground(grid.palette().button());
      grid.setItem(r, c, item);
    }
    ++r;
  }
}

}  // namespace varnholt::agency_list_grid
