/*
 * Tests the frmE5 window, which lists the agencies with a zero TOTAL in a three-column grid for
 * the period and letter in the session's menE5 tag. The table buttons change the letter and
 * rebuild the title, grid and tag. An empty result shows a warning. cmdExcel writes the shown
 * table to a workbook that the desktop seam opens, and an external openpyxl script reads that file
 * back for checking. Leaving the window clears the query tags and asks the navigator for the main
 * window.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "AgencyFixture.h"
#include "queries/windows/frmE5.h"

namespace varnholt {
namespace {

// The codes in column B from row 6 of the first sheet of an .xlsx file (Debian's openpyxl).
QStringList codesInWorkbook(const QString& path) {
  // The script prints the sheet title and then, from row 6 down, column 1 and column 2 joined by a
  // space. Splitting on newlines with empty parts skipped makes the title the first entry.
  static const char* script = R"(
import sys
from openpyxl import load_workbook
sheet = load_workbook(sys.argv[1]).worksheets[0]
print(sheet.title)
for row in range(6, sheet.max_row + 1):
    print(sheet.cell(row=row, column=1).value, sheet.cell(row=row, column=2).value)
)";
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"), QString::fromUtf8(script), path});
  // The script may take up to 60 seconds. A non-zero exit shows its error output in the failure.
  EXPECT_TRUE(python.waitForFinished(60000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return QString::fromUtf8(python.readAllStandardOutput())
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class ZeroTotalsWindowTest : public testing::AgencyFixture {
 protected:
  // 37000 on the payables period: table B with a zero and a negative total besides its own row,
  // table D with one zero of another agency and its own row not zero.
  void SetUp() override {
    startAs(QStringLiteral("37000"));
    addMonthRow(13, QLatin1Char('B'), QStringLiteral("37001"));
    addMonthRow(13, QLatin1Char('B'), QStringLiteral("37002"), {{"TOTAL", -3}, {"A1", -3}});
    addMonthRow(13, QLatin1Char('D'), QStringLiteral("37002"));
    setAmounts(QStringLiteral("3700013D"), QStringLiteral("37000"), {{"TOTAL", 4}, {"A1", 4}});
    session->tags.menE = QStringLiteral("E5");
    session->tags.menE5 = QStringLiteral("13b");
  }

  // Each row becomes its cell texts joined by single spaces, for example "1 37000 0".
  static QStringList gridRows(const QTableWidget& grid) {
    QStringList rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid.columnCount(); ++c) cells.append(grid.item(r, c)->text());
      rows.append(cells.join(QLatin1Char(' ')));
    }
    return rows;
  }
};

// The window opens on table B because the tag is "13b". The negative total of 37002 is left out,
// and the zero own row of 37000 is listed first.
TEST_F(ZeroTotalsWindowTest, OpensOnTableBAndFollowsTheTableButtons) {
  frmE5 window(seams());
  QTableWidget* grid = testing::child<QTableWidget>(window, QStringLiteral("spd"));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->columnCount(), 3);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral(" 流水號"));
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("機關代碼"));
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("合計數"));
  EXPECT_EQ(testing::child<QPushButton>(window, QStringLiteral("cmdB"))->text(),
            QStringLiteral("   當年度　經常門 "));
  EXPECT_EQ(testing::child<QPushButton>(window, QStringLiteral("cmdExcel"))->toolTip(),
            QStringLiteral("輸出至EXCEL"));

  EXPECT_EQ(window.windowTitle(), QStringLiteral("合計數為0的機關清單 － 應付數 當年度經常門"));
  EXPECT_EQ(gridRows(*grid),
            (QStringList{QStringLiteral("1 37000 0"), QStringLiteral("2 37001 0")}));
  // The tag keeps its lower-case letter until a table button is clicked.
  EXPECT_EQ(window.tag(), QStringLiteral("13b"));
  EXPECT_TRUE(prompter.shown().empty());

  QTest::mouseClick(testing::child<QPushButton>(window, QStringLiteral("cmdD")), Qt::LeftButton);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("合計數為0的機關清單 － 應付數 以前年度經常門"));
  EXPECT_EQ(gridRows(*grid), QStringList{QStringLiteral("1 37002 0")});
  // After a button is clicked, the tag ends in that button's upper-case letter.
  EXPECT_EQ(window.tag(), QStringLiteral("13D"));

  // Table A of the payables: only the own row, made non-zero.
  setAmounts(QStringLiteral("3700013A"), QStringLiteral("37000"), {{"TOTAL", 1}, {"A1", 1}});
  QTest::mouseClick(testing::child<QPushButton>(window, QStringLiteral("cmdA")), Qt::LeftButton);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("合計數為0的機關清單 － 應付數 當年度資本門"));
  // With no rows, the grid is emptied and exactly one warning appears, preceded by 10 beeps.
  EXPECT_EQ(grid->rowCount(), 0);
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown().front().message.text, QStringLiteral("無任何記錄"));
  EXPECT_EQ(prompter.shown().front().message.title, QStringLiteral("訊息"));
  EXPECT_EQ(prompter.shown().front().message.icon, Icon::Warning);
  EXPECT_EQ(prompter.shown().front().beepsBefore, 10);
}

TEST_F(ZeroTotalsWindowTest, SpreadsheetListsTheTableLastShown) {
  frmE5 window(seams());
  QPushButton* excel = testing::child<QPushButton>(window, QStringLiteral("cmdExcel"));
  // The first export runs before any button is clicked and still lists table B.
  QTest::mouseClick(excel, Qt::LeftButton);  // the tag still ends in the lower-case "b"
  QTest::mouseClick(testing::child<QPushButton>(window, QStringLiteral("cmdD")), Qt::LeftButton);
  QTest::mouseClick(excel, Qt::LeftButton);
  ASSERT_EQ(desktop.openedFiles.size(), 2);
  EXPECT_EQ(codesInWorkbook(desktop.openedFiles[0]),
            (QStringList{QStringLiteral("合計數為0"), QStringLiteral("1 37000"),
                         QStringLiteral("2 37001")}));
  EXPECT_EQ(codesInWorkbook(desktop.openedFiles[1]),
            (QStringList{QStringLiteral("合計數為0"), QStringLiteral("1 37002")}));

  // Without the database file: the alert and the message, no workbook.
  ASSERT_TRUE(
      QFile::rename(folder.path(QStringLiteral("tavo.mdb")), folder.path(QStringLiteral("x.mdb"))));
  // Clearing the prompter leaves only this export's message to check.
  prompter.clear();
  QTest::mouseClick(excel, Qt::LeftButton);
  EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("無法找到 TAVO.MDB 資料庫")});
  EXPECT_EQ(prompter.shown().front().beepsBefore, 10);
  EXPECT_EQ(desktop.openedFiles.size(), 2);
}

TEST_F(ZeroTotalsWindowTest, LeavingClearsTheQueryTagsAndShowsTheMainWindow) {
  // Both ways of leaving start from the same tags. The navigator log is cleared first, so each way
  // must give exactly one showMainWindow call.
  for (const char* way : {"cmdQuit", "Escape"}) {
    SCOPED_TRACE(way);
    session->tags.menE = QStringLiteral("E5");
    session->tags.menE5 = QStringLiteral("13b");
    navigator.calls.clear();
    frmE5 window(seams());
    showActive(window);
    if (QLatin1String(way) == QLatin1String("Escape")) {
      QTest::keyClick(&window, Qt::Key_Escape);
    } else {
      QTest::mouseClick(testing::child<QPushButton>(window, QStringLiteral("cmdQuit")),
                        Qt::LeftButton);
    }
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(session->tags.menE.isEmpty());
    EXPECT_TRUE(session->tags.menE5.isEmpty());
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("showMainWindow")});
  }
}

}  // namespace
}  // namespace varnholt
