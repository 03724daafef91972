/*
 * Tests setUpAgencyTables directly on the fixture's database and reads the tables back through
 * Recordset. An individual agency gets the period rows in each report table. A consolidating
 * agency gets its own row in each report table, plus thirteen month tables and one cumulative
 * table per letter. A name collision rolls everything back.
 */
#include <gtest/gtest.h>

#include "AgencyFixture.h"
#include "common/Failure.h"
#include "store/AgencySetup.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"

namespace varnholt {
namespace {

using AgencySetup = testing::AgencyFixture;

// Collects column 0 of each row in the order moveFirst and moveNext visit them; an empty table
// gives an empty list.
QStringList codesOf(Database& db, const TableName& table) {
  Recordset rs;
  rs.open(db, table);
  QStringList result;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) result.append(rs.text(0));
  return result;
}

TEST_F(AgencySetup, IndividualAgencyGetsFourteenPeriodRowsInEachTable) {
  setUpAgencyTables(db(), QStringLiteral("37001"));
  QStringList expected{QStringLiteral("累計")};
  for (int m = 1; m <= 12; ++m) expected.append(QString::number(m) + QStringLiteral("月"));
  expected.append(QStringLiteral("應付數"));
  for (char letter : kAlphabeticalOrder) {
    EXPECT_EQ(codesOf(db(), TableName::report(QLatin1Char(letter))), expected) << letter;
  }
  // An individual agency gets no month tables.
  EXPECT_FALSE(db().tableExists(QStringLiteral("370011B")));
}

TEST_F(AgencySetup, ConsolidatingAgencyGetsItsOwnRowMonthTablesAndCumulativeTables) {
  setUpAgencyTables(db(), QStringLiteral("37000"));
  const QStringList own{QStringLiteral("37000")};
  for (char c : kAlphabeticalOrder) {
    const QChar letter = QLatin1Char(c);
    EXPECT_EQ(codesOf(db(), TableName::report(letter)), own);
    for (int period = 1; period <= 13; ++period) {
      const TableName month = TableName::month(QStringLiteral("37000"), period, letter);
      EXPECT_EQ(codesOf(db(), month), own) << month.text().toStdString();
      // Month tables take their columns from the report layout of their letter.
      EXPECT_EQ(db().columnNames(month), reportLayout(letter).columnNames());
    }
    EXPECT_EQ(codesOf(db(), TableName::cumulative(QStringLiteral("37000"), letter)), own);
  }
  // Copies keep the zero defaults of the template.
  db().execute(QStringLiteral("INSERT INTO \"3700013D\" (U_NO) VALUES ('37001')"));
  // The insert does not give B1, so reading 0 shows that the copy kept the template's default.
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT B1 FROM \"3700013D\" WHERE U_NO='37001'")).toInt(),
            0);
}

TEST_F(AgencySetup, FailureHalfwayLeavesNothingBehind) {
  // A leftover table makes the set-up fail at letter C.
  db().execute(QStringLiteral("CREATE TABLE \"370005C\" (U_NO TEXT)"));
  EXPECT_THROW(setUpAgencyTables(db(), QStringLiteral("37000")), Failure);
  // Both tables from letter A were created before the failure at C, and both are gone, so the
  // setup is all or nothing.
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM A")).toInt(), 0);
  EXPECT_FALSE(db().tableExists(QStringLiteral("370001A")));
}

}  // namespace
}  // namespace varnholt
