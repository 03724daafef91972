/*
 * Checks the agency lists built for a month. ExpectedAgencies fills ALLIN with the units due to
 * report in that month. MissingAgencies fills NOTIN with expected units that have no row in the
 * month table of a letter. Units are added with their first and last months as text, and the lists
 * are read back in the order their rows were written.
 */
#include <gtest/gtest.h>

#include "AgencyFixture.h"
#include "exchange/AgencyLists.h"
#include "store/Database.h"

namespace varnholt {
namespace {

class AgencyListsTest : public testing::AgencyFixture {
 protected:
  QStringList codes(const char* table) {
    QStringList result;
    // Ordering by rowid returns rows in the order they were inserted, so the comparisons also
    // check the order the routine wrote them in.
    for (const QVariantList& row :
         db().rows(QStringLiteral("SELECT U_NO FROM ") + QLatin1String(table) +
                   QStringLiteral(" ORDER BY rowid"))) {
      result.append(row[0].toString());
    }
    return result;
  }
};

TEST_F(AgencyListsTest, ExpectedAgenciesAreThoseDueInTheMonth) {
  startAs(QStringLiteral("37000"));
  struct Unit {
    const char* code;
    const char* first;
    const char* last;
  };
  // For month 3: 37007 (3–3), 37001, 37003, 37004 ("abc" read as 0) and 37006 are due. 37002
  // starts in month 4, and 37005 ends at "x", read as 0. The lists come out in code order, even
  // though 37007 is added first.
  for (const Unit& u : {Unit{"37007", "3", "3"}, Unit{"37001", "1", "13"}, Unit{"37002", "4", "13"},
                        Unit{"37003", "1", "12"}, Unit{"37004", "abc", "13"},
                        Unit{"37005", "1", "x"}, Unit{"37006", " 2", "13月"}}) {
    addUnit(QString::fromLatin1(u.code), QStringLiteral("名"), QString::fromLatin1(u.first),
            QString::fromUtf8(u.last));
  }
  struct Case {
    int month;
    QStringList expected;
  };
  const Case cases[] = {
      // 37002 starts in April; text that is no number counts as 0 (37004 from month 0, 37005
      // until month 0).
      {3,
       {QStringLiteral("37001"), QStringLiteral("37003"), QStringLiteral("37004"),
        QStringLiteral("37006"), QStringLiteral("37007")}},
      // Payables are expected only of agencies reporting up to 13.
      {13,
       {QStringLiteral("37001"), QStringLiteral("37002"), QStringLiteral("37004"),
        QStringLiteral("37006")}},
  };
  for (const Case& c : cases) {
    ExpectedAgencies(db(), c.month);
    EXPECT_EQ(codes("ALLIN"), c.expected) << c.month;
  }
  // ALLIN keeps the unit's name and month texts exactly as written, including the space and "月".
  EXPECT_EQ(db().rows(QStringLiteral("SELECT U_NAME, B_MON, E_MON FROM ALLIN WHERE U_NO = '37006'"))
                .front(),
            (QVariantList{QStringLiteral("名"), QStringLiteral(" 2"), QStringLiteral("13月")}));
}

TEST_F(AgencyListsTest, MissingAgenciesHaveNoRowInTheMonthTable) {
  startAs(QStringLiteral("37000"));
  for (const char* code : {"37003", "37001", "37002"}) {
    addUnit(QString::fromLatin1(code), QStringLiteral("名") + QLatin1String(code),
            QStringLiteral("1"), QStringLiteral("13"));
  }
  addUnit(QStringLiteral("37009"), QStringLiteral("later"), QStringLiteral("6"),
          QStringLiteral("13"));
  // A row with a wrong total is a row; a row without a code names nobody.
  addMonthRow(3, QLatin1Char('A'), QStringLiteral("37001"), {{"TOTAL", 10}, {"A1", 9}});
  db().execute(QStringLiteral("INSERT INTO \"370003A\" (U_NO) VALUES (NULL)"));
  // 37009 starts in month 6, so its row in the month-3 table leaves the lists unchanged.
  addMonthRow(3, QLatin1Char('A'), QStringLiteral("37009"));
  ExpectedAgencies(db(), 3);

  // The code, month and letter match the table 370003A written above. 37001 has a row there, so
  // only 37002 and 37003 are missing, listed in code order.
  MissingAgencies(db(), QStringLiteral("37000"), 3, QLatin1Char('A'));
  EXPECT_EQ(codes("NOTIN"), (QStringList{QStringLiteral("37002"), QStringLiteral("37003")}));
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT U_NAME FROM NOTIN WHERE U_NO = '37002'")).toString(),
            QStringLiteral("名37002"));

  // No B table rows were written, so every expected agency is missing.
  MissingAgencies(db(), QStringLiteral("37000"), 3, QLatin1Char('B'));
  EXPECT_EQ(codes("NOTIN"), (QStringList{QStringLiteral("37001"), QStringLiteral("37002"),
                                         QStringLiteral("37003")}));
}

}  // namespace
}  // namespace varnholt
