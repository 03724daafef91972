/*
 * Checks that a table B report grid shows every caption line and every figure without clipping
 * once it has been filled and fitted. The test writes fifteen-digit amounts into the cumulative
 * row and moves the recordset to row 3. It then calls SetColumnCaptions, report_grid::prepare,
 * FillGrid and report_grid::fitContents in that order. Finally it measures the header and each
 * column with the header and cell fonts.
 */
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

#include "AgencyFixture.h"
#include "entry/windows/ReportGrid.h"
#include "store/ColumnModel.h"
#include "store/TableName.h"

namespace varnholt {
namespace {

class ReportGridTest : public testing::AgencyFixture {};

TEST_F(ReportGridTest, EveryCaptionAndFigureShowsWhole) {
  startAs(QStringLiteral("37001"));
  setAmounts(QStringLiteral("B"), QStringLiteral("累計"),
             {{"TOTAL", -999999999999999.0}, {"B7", 123456789012345.0}});
  Recordset rs;
  rs.open(session->db(), TableName::report(QLatin1Char('B')));
  // Standing on row 3 before filling lets the test confirm afterwards that FillGrid leaves the
  // recordset's position unchanged.
  rs.setAbsolutePosition(3);
  QTableWidget grid;
  const QStringList captions = SetColumnCaptions(QLatin1Char('B'), false);
  report_grid::prepare(grid, captions);
  FillGrid(rs, grid);
  report_grid::fitContents(grid);

  EXPECT_EQ(rs.absolutePosition(), 3);
  ASSERT_EQ(grid.rowCount(), 14);
  ASSERT_EQ(grid.columnCount(), 19);
  // Row 0 holds the cumulative row written above, with column 1 showing TOTAL and column 17
  // showing B7, each grouped in threes with the sign in front.
  EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("-999,999,999,999,999"));
  EXPECT_EQ(grid.item(0, 17)->text(), QStringLiteral("123,456,789,012,345"));
  EXPECT_EQ(grid.item(5, 3)->text(), QStringLiteral("0"));

  const QFontMetrics header(grid.horizontalHeader()->font());
  const QFontMetrics cells(grid.font());
  // Some captions hold a line break, so the header must be at least two lines high.
  EXPECT_GE(grid.horizontalHeader()->height(), 2 * header.lineSpacing());
  EXPECT_GE(grid.horizontalHeader()->height(), report_grid::rowHeightUnits(grid, 35));
  for (int c = 0; c < grid.columnCount(); ++c) {
    SCOPED_TRACE(c);
    // Each column has a minimum width in character units: 7 for the label column, 16 for the total
    // column and 14 for each item column.
    const int units = c == 0 ? 7 : c == 1 ? 16 : 14;
    EXPECT_GE(grid.columnWidth(c), report_grid::characterUnits(grid, units));
    // Each caption line is measured on its own because the header shows the lines one above the
    // other.
    for (const QString& line : captions[c].split(QLatin1Char('\n'))) {
      EXPECT_GT(grid.columnWidth(c), header.horizontalAdvance(line));
    }
    for (int r = 0; r < grid.rowCount(); ++r) {
      if (const QTableWidgetItem* item = grid.item(r, c)) {
        EXPECT_GT(grid.columnWidth(c), cells.horizontalAdvance(item->text()));
      }
    }
  }
}

}  // namespace
}  // namespace varnholt
