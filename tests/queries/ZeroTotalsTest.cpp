/*
 * Tests the zero-total queries. periodOfTag parses tags such as "3b", title names the listing,
 * agencies returns the codes whose TOTAL is zero, and workbook writes them to a sheet. The file
 * also tests the every-month workbook, which marks each agency's zero totals across 13 periods,
 * and recurrentTotals for an individual agency. The last tests cover
 * Queries::openZeroTotalWorkbook, which opens a checking workbook found beside the program or, if
 * none is there, builds one in TEMP. Month tables are named by agency code, period and letter, as
 * in "370003D".
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "AgencyFixture.h"
#include "common/Failure.h"
#include "queries/EveryMonthZeroTotals.h"
#include "queries/Queries.h"
#include "queries/ZeroTotals.h"
#include "spreadsheet/Workbook.h"

namespace varnholt {
namespace {

using testing::AgencyFixture;

TEST(ZeroTotals, PeriodOfTheTagAndTitles) {
  // A tag is the period digits followed by a letter. Only periods 1 to 13 parse; "", "b", "0b" and
  // "14b" throw Failure.
  EXPECT_EQ(zero_totals::periodOfTag(QStringLiteral("3b")), 3);
  EXPECT_EQ(zero_totals::periodOfTag(QStringLiteral("12b")), 12);
  EXPECT_EQ(zero_totals::periodOfTag(QStringLiteral("13b")), 13);
  for (const char* bad : {"", "b", "0b", "14b"}) {
    EXPECT_THROW(zero_totals::periodOfTag(QString::fromLatin1(bad)), Failure) << bad;
  }

  struct Case {
    int period;
    char letter;
    QString title;
  };
  // Period 13 uses the 應付數 wording in place of a month number, and the letter picks the last part
  // of the title.
  const Case cases[] = {
      {3, 'B', QStringLiteral("合計數為0的機關清單 － 3 月份 當年度經常門")},
      {10, 'A', QStringLiteral("合計數為0的機關清單 － 10 月份 當年度資本門")},
      {13, 'B', QStringLiteral("合計數為0的機關清單 － 應付數 當年度經常門")},
      {13, 'D', QStringLiteral("合計數為0的機關清單 － 應付數 以前年度經常門")},
      {12, 'C', QStringLiteral("合計數為0的機關清單 － 12 月份 以前年度資本門")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zero_totals::title(c.period, QLatin1Char(c.letter)), c.title) << c.period;
  }
}

class ZeroTotalsTest : public AgencyFixture {
 protected:
  // 37000 in period 3: table B holds a zero, a negative and a positive total besides its own
  // row (0 after set-up); table D one zero of another agency.
  void SetUp() override {
    startAs(QStringLiteral("37000"));
    // TOTAL is 0 while A1 is 5; only TOTAL decides whether the agency is listed.
    addMonthRow(3, QLatin1Char('B'), QStringLiteral("37003"), {{"TOTAL", 0}, {"A1", 5}});
    addMonthRow(3, QLatin1Char('B'), QStringLiteral("37001"));
    addMonthRow(3, QLatin1Char('B'), QStringLiteral("37002"), {{"TOTAL", -5}, {"A1", -5}});
    addMonthRow(3, QLatin1Char('B'), QStringLiteral("37004"), {{"TOTAL", 100}, {"A1", 100}});
    addMonthRow(3, QLatin1Char('D'), QStringLiteral("37005"));
    // Making the own row of table D non-zero leaves 37005 alone in that table's list.
    setAmounts(QStringLiteral("370003D"), QStringLiteral("37000"), {{"TOTAL", 7}, {"A1", 7}});
  }
};

TEST_F(ZeroTotalsTest, ListsExactlyTheZeroTotalsOfTheTableInCodeOrder) {
  // 37003 was added before 37001 but is listed after it, so the order is by code. The negative and
  // positive totals of 37002 and 37004 are left out, while the own zero row of 37000 is kept.
  EXPECT_EQ(
      zero_totals::agencies(db(), QStringLiteral("37000"), 3, QLatin1Char('B')),
      (QStringList{QStringLiteral("37000"), QStringLiteral("37001"), QStringLiteral("37003")}));
  EXPECT_EQ(zero_totals::agencies(db(), QStringLiteral("37000"), 3, QLatin1Char('D')),
            QStringList{QStringLiteral("37005")});
}

TEST_F(ZeroTotalsTest, WorkbookNumbersTheAgenciesWithoutATotalColumn) {
  const QString title = zero_totals::title(3, QLatin1Char('B'));
  // The sheet has three header lines in rows 1 to 3, column titles in row 5 and data from row 6.
  // The print date comes from the fixture clock.
  const Workbook book = zero_totals::workbook(*session, clock, title, 3, QLatin1Char('B'));
  ASSERT_EQ(book.sheets().size(), 1u);
  const Worksheet& sheet = book.sheets().front();
  EXPECT_EQ(sheet.name(), QStringLiteral("合計數為0"));
  EXPECT_EQ(sheet.cell(1, 1).toString(), QStringLiteral("列印內容：") + title);
  EXPECT_EQ(sheet.cell(2, 1).toString(), QStringLiteral("列印日期：2017/4/5"));
  EXPECT_EQ(sheet.cell(3, 1).toString(), QStringLiteral("列印機關：測試機關"));
  EXPECT_EQ(sheet.cell(5, 1).toString(), QStringLiteral(" 流水號"));
  EXPECT_EQ(sheet.cell(5, 2).toString(), QStringLiteral("機關代碼"));
  const char* codes[] = {"37000", "37001", "37003"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sheet.cell(6 + i, 1), QVariant(i + 1));
    EXPECT_EQ(sheet.cell(6 + i, 2).toString(), QString::fromLatin1(codes[i]));
  }
  // Row 9 is empty, so exactly the three zero-total codes are written.
  EXPECT_FALSE(sheet.cell(9, 1).isValid());
  // Checks that no cell lies beyond column 2, so the totals themselves are never written.
  for (const auto& [at, value] : sheet.cells()) EXPECT_LE(at.second, 2) << "a third column";

  // Period 4 of table A holds only the own row, no longer zero: an empty sheet.
  setAmounts(QStringLiteral("370004A"), QStringLiteral("37000"), {{"TOTAL", 1}, {"A1", 1}});
  // The title belongs to period 3 table B, yet the data is period 4 table A, so the title argument
  // does not pick the data. An empty result still gives a named sheet with no cells.
  const Workbook empty = zero_totals::workbook(*session, clock, title, 4, QLatin1Char('A'));
  EXPECT_EQ(empty.sheets().front().name(), QStringLiteral("合計數為0"));
  EXPECT_TRUE(empty.sheets().front().cells().empty());
}

// The row of `code` in the every-month sheet: its cells from column 1 to 15.
QVariantList sheetRow(const Worksheet& sheet, const QString& code) {
  // Scans down from row 7 while column 1 holds a value and returns code, name and 13 period cells.
  // A code not found records a failure and returns an empty list.
  for (int row = 7; sheet.cell(row, 1).isValid(); ++row) {
    if (sheet.cell(row, 1).toString() != code) continue;
    QVariantList cells;
    for (int column = 1; column <= 15; ++column) cells.append(sheet.cell(row, column));
    return cells;
  }
  ADD_FAILURE() << "no row " << code.toStdString();
  return {};
}

TEST_F(AgencyFixture, EveryMonthWorkbookMarksTheZeroTotalsOfEveryAgency) {
  startAs(QStringLiteral("37000"));
  addUnit(QStringLiteral("37002"), QStringLiteral("乙機關"));
  addUnit(QStringLiteral("37001"), QStringLiteral("甲機關"));
  addMonthRow(1, QLatin1Char('B'), QStringLiteral("37001"));
  addMonthRow(1, QLatin1Char('B'), QStringLiteral("37002"), {{"TOTAL", 50}, {"A1", 50}});
  addMonthRow(13, QLatin1Char('B'), QStringLiteral("37001"), {{"TOTAL", -3}, {"A1", -3}});
  // 37009 is listed although it has no UNIT row, while 37008 is not, because only table B is read.
  addMonthRow(5, QLatin1Char('B'), QStringLiteral("37009"));  // not in the agency list
  addMonthRow(5, QLatin1Char('A'), QStringLiteral("37008"));  // another table: not listed
  // In period 2 the own row becomes 9, and every other own period stays zero.
  setAmounts(QStringLiteral("370002B"), QStringLiteral("37000"), {{"TOTAL", 9}, {"A1", 9}});

  const Workbook book = every_month::workbook(*session, clock);
  ASSERT_EQ(book.sheets().size(), 1u);
  const Worksheet& sheet = book.sheets().front();
  EXPECT_EQ(sheet.cell(1, 1).toString(),
            QStringLiteral("列印內容：合計數為0的機關清單 － 各月 當年度經常門"));
  EXPECT_EQ(sheet.cell(3, 1).toString(), QStringLiteral("列印機關：測試機關"));
  EXPECT_EQ(sheet.cell(6, 3).toString(), QStringLiteral("1月"));
  EXPECT_EQ(sheet.cell(6, 14).toString(), QStringLiteral("12月"));
  EXPECT_EQ(sheet.cell(6, 15).toString(), QStringLiteral("應付數"));

  QStringList codes;
  for (int row = 7; sheet.cell(row, 1).isValid(); ++row)
    codes.append(sheet.cell(row, 1).toString());
  // The rows are sorted by code, with the own code first.
  EXPECT_EQ(codes, (QStringList{QStringLiteral("37000"), QStringLiteral("37001"),
                                QStringLiteral("37002"), QStringLiteral("37009")}));

  // Each period cell is the zero mark for a zero TOTAL, empty where the agency has no row, and the
  // number otherwise. For example, 37001 has a zero in period 1, nothing in periods 2 to 12 and
  // -3.0 in period 13.
  const QVariant zero(every_month::kZeroMark);
  const QVariant none;
  QVariantList own{QStringLiteral("37000"), QStringLiteral("測試機關")};
  for (int period = 1; period <= 13; ++period) own.append(period == 2 ? QVariant(9.0) : zero);
  EXPECT_EQ(sheetRow(sheet, QStringLiteral("37000")), own);
  EXPECT_EQ(sheetRow(sheet, QStringLiteral("37001")),
            (QVariantList{QStringLiteral("37001"), QStringLiteral("甲機關"), zero, none, none, none,
                          none, none, none, none, none, none, none, none, QVariant(-3.0)}));
  EXPECT_EQ(sheetRow(sheet, QStringLiteral("37002")).mid(2, 2),
            (QVariantList{QVariant(50.0), none}));
  // 37009 has an empty name, nothing in periods 1 to 4 and a zero in period 5.
  EXPECT_EQ(sheetRow(sheet, QStringLiteral("37009")).mid(1, 6),
            (QVariantList{QString(), none, none, none, none, zero}));
}

TEST_F(AgencyFixture, EveryMonthTotalsOfAnIndividualAgencyAreItsOwnPeriods) {
  startAs(QStringLiteral("37001"));
  setPeriodRow(QLatin1Char('B'), 4, {{"TOTAL", 8}, {"A1", 8}});
  // For an individual agency there is exactly one entry, and periods without data count as 0.0,
  // not as missing. Index period - 1 holds each period, so period 4 gives 8.0.
  const std::vector<every_month::AgencyTotals> totals =
      every_month::recurrentTotals(db(), QStringLiteral("37001"), QStringLiteral("測試機關"));
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals[0].code, QStringLiteral("37001"));
  for (int period = 1; period <= 13; ++period) {
    EXPECT_EQ(totals[0].totals[static_cast<size_t>(period - 1)], period == 4 ? 8.0 : 0.0) << period;
  }
}

class ZeroTotalWorkbookOperation : public AgencyFixture {
 protected:
  void SetUp() override { startAs(QStringLiteral("37000")); }
  void run() { Queries(seams()).openZeroTotalWorkbook(); }
};

TEST_F(ZeroTotalWorkbookOperation, OpensTheCheckingWorkbookBesideTheProgram) {
  // The file name is upper case but is still found. It is opened as it is, with no prompt and
  // nothing built in TEMP.
  folder.write(QStringLiteral("CHK_B_0.XLSM"), "workbook");  // names compare without case
  run();
  EXPECT_EQ(desktop.openedFiles, QStringList{folder.path(QStringLiteral("CHK_B_0.XLSM"))});
  EXPECT_TRUE(prompter.shown().empty());
  EXPECT_TRUE(QDir(folder.path(QStringLiteral("TEMP"))).isEmpty());

  // When opening fails, one prompt appears, and its text ends with the file's path.
  desktop.succeed = false;  // no spreadsheet program: the user learns where the file is
  run();
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_TRUE(prompter.texts().front().endsWith(folder.path(QStringLiteral("CHK_B_0.XLSM"))));
}

// Without the checking file, a new .xlsx is built in TEMP and opened, and the replacement text
// names the missing chk_B_0.xlsm.
TEST_F(ZeroTotalWorkbookOperation, WithoutItBuildsTheZeroTotalsOfEveryMonthAndSaysSo) {
  run();
  ASSERT_EQ(desktop.openedFiles.size(), 1);
  const QFileInfo opened(desktop.openedFiles.front());
  EXPECT_TRUE(opened.isFile());
  EXPECT_EQ(opened.suffix(), QStringLiteral("xlsx"));
  EXPECT_EQ(opened.absolutePath(), QDir(folder.path(QStringLiteral("TEMP"))).absolutePath());
  EXPECT_EQ(prompter.texts(), QStringList{Queries::replacementText()});
  EXPECT_TRUE(Queries::replacementText().contains(QStringLiteral("chk_B_0.xlsm")));
}

}  // namespace
}  // namespace varnholt
