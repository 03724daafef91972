/*
 * Tests the table B total rule, the column captions and entry-form labels of each table, and the
 * amount text forms. It also tests the routines that sum, build, reorder and check report tables.
 * Plain TEST cases call functions on literal data. TotalRowsTest cases start an agency through the
 * fixture, change rows with SQL, and then run SumTotalRow, BuildAgencyPeriods, ResortByCode or
 * CheckTotals on a Recordset opened over the table. Recordset positions are 1-based: row 1 is the
 * cumulative row, 2 to 13 are the months and 14 is the payables row.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AgencyFixture.h"
#include "common/Failure.h"
#include "entry/TotalRows.h"
#include "store/AmountText.h"
#include "store/ColumnModel.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Session.h"

namespace varnholt {
namespace {

// Starts from `count` zeros and overwrites the listed positions; for example {{1, 5}}, 3 gives 0,
// 5, 0.
std::vector<double> amounts(std::initializer_list<std::pair<int, double>> set, int count) {
  std::vector<double> result(static_cast<size_t>(count), 0.0);
  for (auto [index, value] : set) result[static_cast<size_t>(index)] = value;
  return result;
}

TEST(TotalRule, OfWhichFiguresOfTableBAreNotAdded) {
  struct Case {
    char letter;
    double total;
    std::vector<double> amounts;
    bool holds;
  };
  // Table B: A1 = 100, A2 = 40, A3 = 50, A4 = 10.
  const auto b = amounts({{0, 100}, {1, 40}, {2, 50}, {3, 10}}, 17);
  const auto d = amounts({{0, 1}, {1, 2}, {9, 3}}, 10);
  const auto a = amounts({{1, 5}, {12, 7}}, 13);
  // For B, 150 is accepted while 190 (A1+A2+A3) and 200 (all four) are refused. The D, A and C
  // cases hold only when the total equals the plain sum of every listed figure. The last case
  // shows that B's final item column, index 16, is added.
  for (const Case& c : {Case{'B', 150, b, true}, Case{'B', 200, b, false}, Case{'B', 190, b, false},
                        Case{'D', 6, d, true}, Case{'D', 5, d, false}, Case{'A', 12, a, true},
                        Case{'C', 12, a, true}, Case{'C', 5, a, false},
                        Case{'B', 10, amounts({{16, 10}}, 17), true}}) {
    EXPECT_EQ(totalRuleHolds(QLatin1Char(c.letter), c.total, c.amounts), c.holds)
        << c.letter << " " << c.total;
  }
}

TEST(ColumnCaptions, HeaderFormOfEachTable) {
  // Table B has 19 captions: the label column, the total and 17 items. A sub-item caption carries
  // its group name and a line break.
  const QStringList b = SetColumnCaptions(QLatin1Char('B'), false);
  ASSERT_EQ(b.size(), 19);
  EXPECT_EQ(b[0], QStringLiteral("　　"));
  EXPECT_EQ(b[1], QStringLiteral("合計"));
  EXPECT_EQ(b[3], QStringLiteral("人事費－\n退休退職給付"));
  EXPECT_EQ(b[4], QStringLiteral("業務費"));
  EXPECT_EQ(b[11], QStringLiteral("獎補助及損失－\n對國內團體之捐助"));
  EXPECT_EQ(b[18], QStringLiteral("債務費"));
  // Passing true makes the first caption the agency code column.
  const QStringList d = SetColumnCaptions(QLatin1Char('D'), true);
  ASSERT_EQ(d.size(), 12);
  EXPECT_EQ(d[0], QStringLiteral("機關代碼"));
  EXPECT_EQ(d[3], QStringLiteral("業務費"));
  EXPECT_EQ(d[10], QStringLiteral("獎補助及損失－\n其他"));
  const QStringList c = SetColumnCaptions(QLatin1Char('C'), false);
  ASSERT_EQ(c.size(), 15);
  EXPECT_EQ(c[2], QStringLiteral("設備及投資－\n土地"));
  EXPECT_EQ(c[14], QStringLiteral("獎補助及損失－\n其他"));
  // A and C differ only in their first two captions.
  EXPECT_EQ(SetColumnCaptions(QLatin1Char('A'), false).mid(2), c.mid(2));
  // A letter with no table gives an empty list rather than a failure.
  EXPECT_TRUE(SetColumnCaptions(QLatin1Char('E'), false).isEmpty());
}

TEST(ColumnCaptions, EntryFormLabelsIndentSubItemsUnderTheirGroup) {
  // U+3000 is the full-width ideographic space used for indenting sub-items.
  const QString sp(1, QChar(0x3000));
  const QStringList b = EntryBoxLabels(QLatin1Char('B'));
  // There are 18 labels, one fewer than the captions, because the entry form has no label column.
  ASSERT_EQ(b.size(), 18);
  EXPECT_EQ(b[0], QStringLiteral("當年度經常門合計"));
  EXPECT_EQ(b[1], QStringLiteral("人事費"));
  EXPECT_EQ(b[2], sp.repeated(2) + QStringLiteral("退休退職給付"));
  EXPECT_EQ(b[3], QStringLiteral("業務費"));
  EXPECT_EQ(b[9], sp.repeated(2) + QStringLiteral("保險費"));
  EXPECT_EQ(b[10], QStringLiteral("獎補助及損失－對國內團體之捐助"));
  // Lined up under the first item of the group: as wide as "獎補助及損失－".
  EXPECT_EQ(b[11], sp.repeated(7) + QStringLiteral("對外之捐助"));
  EXPECT_EQ(b[17], QStringLiteral("債務費"));

  const QStringList a = EntryBoxLabels(QLatin1Char('A'));
  ASSERT_EQ(a.size(), 14);
  EXPECT_EQ(a[0], QStringLiteral("當年度資本合計"));
  EXPECT_EQ(a[1], QStringLiteral("設備及投資－土地"));
  // Six spaces match the six characters of "設備及投資－", so the sub-item lines up under the first item
  // of its group.
  EXPECT_EQ(a[2], sp.repeated(6) + QStringLiteral("房屋建築及設備費"));
  EXPECT_EQ(a[10], QStringLiteral("獎補助及損失－對國內團體之捐助"));
  EXPECT_EQ(a[13], sp.repeated(7) + QStringLiteral("其他"));
  // C's labels equal A's except the first, which names the earlier-year capital total.
  EXPECT_EQ(EntryBoxLabels(QLatin1Char('C')).mid(1), a.mid(1));
  EXPECT_EQ(EntryBoxLabels(QLatin1Char('C'))[0], QStringLiteral("以前年度資本門合計"));

  const QStringList d = EntryBoxLabels(QLatin1Char('D'));
  ASSERT_EQ(d.size(), 11);
  EXPECT_EQ(d[0], QStringLiteral("以前年度經常門合計"));
  EXPECT_EQ(d[2], QStringLiteral("業務費"));
  EXPECT_EQ(d[3], QStringLiteral("獎補助及損失－對國內團體之捐助"));
  EXPECT_EQ(d[9], sp.repeated(7) + QStringLiteral("其他"));
  EXPECT_EQ(d[10], QStringLiteral("債務費"));
}

TEST(AmountText, DigitsAreGroupedInThreesWithTheSignInFront) {
  struct Case {
    double value;
    const char* grouped;
    const char* plain;
  };
  // The plain form drops the separators but keeps the sign, and fifteen-digit values come out
  // exact in both forms.
  for (const Case& c : {Case{0, "0", "0"}, Case{999, "999", "999"}, Case{-999, "-999", "-999"},
                        Case{1000, "1,000", "1000"}, Case{-1234, "-1,234", "-1234"},
                        Case{1234567, "1,234,567", "1234567"},
                        Case{999999999999999, "999,999,999,999,999", "999999999999999"},
                        Case{-123456789012345, "-123,456,789,012,345", "-123456789012345"}}) {
    EXPECT_EQ(groupedAmount(c.value), QString::fromLatin1(c.grouped));
    EXPECT_EQ(plainAmount(c.value), QString::fromLatin1(c.plain));
  }
}

class TotalRowsTest : public testing::AgencyFixture {
 protected:
  void insert(const QString& table, const QString& code, double total, double a1 = 0) {
    // The table name is double-quoted because names such as 370003A begin with a digit. Only U_NO,
    // TOTAL and A1 are given values.
    session->db().execute(QStringLiteral("INSERT INTO \"") + table +
                              QStringLiteral("\" (U_NO, TOTAL, A1) VALUES (?1, ?2, ?3)"),
                          {code, total, a1});
  }
  QStringList codes(Recordset& rs) {
    QStringList result;
    // Collects column 0, the code, from the first row onward and leaves the recordset at EOF.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) result.append(rs.text(0));
    return result;
  }
};

TEST_F(TotalRowsTest, IndividualAgencyCumulativeRowSumsTheThirteenPeriods) {
  startAs(QStringLiteral("37001"));
  // Twelve month rows get 100/60/40, and the payables row is then set to 50/50/0. The expected
  // cumulative values are therefore 12×100+50 = 1250, 12×60+50 = 770 and 12×40+0 = 480. This shows
  // that the stale 7 is overwritten, not added.
  session->db().execute(
      QStringLiteral("UPDATE B SET TOTAL = 100, A1 = 60, B8 = 40 WHERE U_NO <> '累計'"));
  session->db().execute(
      QStringLiteral("UPDATE B SET TOTAL = 50, A1 = 50, B8 = 0 WHERE U_NO = '應付數'"));
  session->db().execute(QStringLiteral("UPDATE B SET TOTAL = 7 WHERE U_NO = '累計'"));  // stale
  Recordset rs;
  OpenTable(session->db(), TableName::report(QLatin1Char('B')), rs);
  rs.setAbsolutePosition(5);
  SumTotalRow(rs, *session);
  EXPECT_EQ(rs.absolutePosition(), 5);
  EXPECT_EQ(amount(QStringLiteral("B"), QStringLiteral("累計"), "TOTAL"), 1250.0);
  EXPECT_EQ(session->db().scalar(QStringLiteral("SELECT A1 FROM B WHERE U_NO='累計'")).toDouble(),
            770.0);
  EXPECT_EQ(session->db().scalar(QStringLiteral("SELECT B8 FROM B WHERE U_NO='累計'")).toDouble(),
            480.0);
}

TEST_F(TotalRowsTest, ConsolidatedOwnRowSumsItsSubordinates) {
  struct Case {
    const char* own;
    bool upper;
    double expected;
  };
  // Rows: 37001 = 10, 37002 = 20, 38000 = 5, 39000 = 100 besides the own row.
  for (const Case& c : {Case{"37000", false, 135}, Case{"63000", true, 105}}) {
    SCOPED_TRACE(c.own);
    startOver();
    startAs(QString::fromLatin1(c.own), c.upper);
    // This is the month-3 table of the own agency: its code, the month and the letter.
    const QString table = QString::fromLatin1(c.own) + QStringLiteral("3A");
    insert(table, QStringLiteral("37001"), 10);
    insert(table, QStringLiteral("37002"), 20);
    insert(table, QStringLiteral("38000"), 5);
    insert(table, QStringLiteral("39000"), 100);
    Recordset rs;
    rs.open(session->db(), TableName::parse(table), Recordset::Order::ByCode);
    SumTotalRow(rs, *session);
    EXPECT_EQ(amount(table, QString::fromLatin1(c.own), "TOTAL"), c.expected);
  }
}

TEST_F(TotalRowsTest, MissingOwnRowIsAFailure) {
  startAs(QStringLiteral("37000"));
  // Emptying the table removes the own row 37000, so SumTotalRow has nowhere to write the sum and
  // must throw Failure.
  session->db().execute(QStringLiteral("DELETE FROM \"370003A\""));
  insert(QStringLiteral("370003A"), QStringLiteral("37001"), 10);
  Recordset rs;
  rs.open(session->db(), TableName::parse(QStringLiteral("370003A")));
  EXPECT_THROW(SumTotalRow(rs, *session), Failure);
}

TEST_F(TotalRowsTest, AgencyPeriodsGiveZerosForAMissingPeriodAndSumIntoTheCumulativeRow) {
  startAs(QStringLiteral("37000"));
  // Periods 1 and 3 have rows for 37001, and period 2 has none. The 999 row belongs to 37002,
  // which menX does not name, so it is not gathered.
  insert(QStringLiteral("370001D"), QStringLiteral("37001"), 10, 10);
  insert(QStringLiteral("370003D"), QStringLiteral("37001"), 30, 30);
  insert(QStringLiteral("370003D"), QStringLiteral("37002"), 999, 999);
  insert(QStringLiteral("3700013D"), QStringLiteral("37001"), 5, 5);
  session->tags.menX = QStringLiteral("37001");
  Recordset rs;
  // The last argument is the number of periods to list, so 3 gives the cumulative row plus 1月 to
  // 3月.
  BuildAgencyPeriods(*session, QLatin1Char('D'), rs, 3);
  EXPECT_EQ(codes(rs), (QStringList{QStringLiteral("累計"), QStringLiteral("1月"),
                                    QStringLiteral("2月"), QStringLiteral("3月")}));
  // Position 3 is 2月, the missing period, which reads as zeros.
  rs.setAbsolutePosition(3);
  EXPECT_EQ(rs.number(1), 0.0);
  SumTotalRow(rs, *session);
  rs.moveFirst();
  // The cumulative row sums 10 + 30 = 40 in both TOTAL and A1.
  EXPECT_EQ(rs.number(1), 40.0);
  EXPECT_EQ(rs.number(2), 40.0);

  BuildAgencyPeriods(*session, QLatin1Char('D'), rs, 13);
  ASSERT_EQ(rs.recordCount(), 14);
  rs.moveLast();
  EXPECT_EQ(rs.text(0), QStringLiteral("13月"));
  EXPECT_EQ(rs.number(1), 5.0);
}

// The period list is scratch work of the running program: gathering and summing it writes
// nothing into the database file, whose every commit waits for the disk.
TEST_F(TotalRowsTest, AgencyPeriodsStayOutOfTheDatabaseFile) {
  startAs(QStringLiteral("37000"));
  insert(QStringLiteral("370002A"), QStringLiteral("37001"), 70, 70);
  session->tags.menX = QStringLiteral("37001");
  const QByteArray before = folder.read(QStringLiteral("tavo.mdb"));
  Recordset rs;
  BuildAgencyPeriods(*session, QLatin1Char('A'), rs, 13);
  SumTotalRow(rs, *session);
  EXPECT_EQ(folder.read(QStringLiteral("tavo.mdb")), before);
  // The program's own connection reads the list by its name, as the spreadsheet output does.
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT TOTAL FROM TEMPA WHERE U_NO = '累計'")).toDouble(),
            70.0);
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM TEMPA")).toInt(), 14);
  // A second connection to the same file finds no rows, so the list is held only by the session's
  // own connection.
  Database other(databasePath());
  EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM TEMPA")).toInt(), 0);
}

TEST_F(TotalRowsTest, ResortByCodeRewritesTheTableInCodeOrder) {
  startAs(QStringLiteral("37000"));
  const QString table = QStringLiteral("370002B");
  // The rows are inserted out of code order, and the own row 37000 set up by startAs is already
  // present.
  insert(table, QStringLiteral("37002"), 2);
  insert(table, QStringLiteral("36001"), 1);
  insert(table, QStringLiteral("37001"), 3);
  ResortByCode(session->db(), TableName::parse(table), TableName::report(QLatin1Char('B')));
  Recordset rs;
  rs.open(session->db(), TableName::parse(table));
  // After the resort the rows read back in code order, and amounts stay with their codes.
  EXPECT_EQ(codes(rs), (QStringList{QStringLiteral("36001"), QStringLiteral("37000"),
                                    QStringLiteral("37001"), QStringLiteral("37002")}));
  EXPECT_EQ(amount(table, QStringLiteral("37001"), "TOTAL"), 3.0);
  Recordset scratch;
  scratch.open(session->db(), TableName::report(QLatin1Char('B')));
  EXPECT_EQ(scratch.recordCount(), 4);  // the scratch table keeps a copy
}

// Rows 4, 6 and 14 are March, May and the payables row.
TEST_F(TotalRowsTest, CheckTotalsReportsOnlyTheFirstBadRowWithTheRuleOfTheTag) {
  startAs(QStringLiteral("37001"));
  Database& db = session->db();
  // May: TOTAL 10, items adding to 9; payables wrong too.
  db.execute(QStringLiteral("UPDATE B SET TOTAL = 10, A1 = 9 WHERE U_NO = '5月'"));
  db.execute(QStringLiteral("UPDATE B SET TOTAL = 1 WHERE U_NO = '應付數'"));
  // March uses an "of which" figure: right for table B's rule, wrong for the all-columns rule.
  db.execute(QStringLiteral("UPDATE B SET TOTAL = 100, A1 = 100, A2 = 40 WHERE U_NO = '3月'"));
  Recordset rs;
  OpenTable(db, TableName::report(QLatin1Char('B')), rs);
  OperationTags tags;
  tags.menE = QStringLiteral("E1");
  // With only menE set, CheckTotals fills menA with "A1" and applies table B's rule. Under that
  // rule March passes, so the first bad row is May.
  TotalsCheck check = CheckTotals(rs, tags);
  EXPECT_EQ(tags.menA, QStringLiteral("A1"));
  EXPECT_FALSE(check.consistent);
  EXPECT_EQ(check.firstBadRow, 6);

  tags = OperationTags();
  tags.menA = QStringLiteral("A2");
  // With A2 the all-columns rule applies, so March's "of which" figure makes row 4 the first bad
  // one.
  EXPECT_EQ(CheckTotals(rs, tags).firstBadRow, 4);

  db.execute(QStringLiteral("UPDATE B SET TOTAL = 9 WHERE U_NO = '5月'"));
  // requery is needed because the SQL update bypasses the open recordset, which would otherwise
  // check the old values.
  rs.requery();
  tags.menA = QStringLiteral("A1");
  EXPECT_EQ(CheckTotals(rs, tags).firstBadRow, 14);  // "應付數"
  db.execute(QStringLiteral("UPDATE B SET TOTAL = 0 WHERE U_NO = '應付數'"));
  rs.requery();
  EXPECT_TRUE(CheckTotals(rs, tags).consistent);
}

}  // namespace
}  // namespace varnholt
