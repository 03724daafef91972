/*
 * Tests RebuildUnitTemp for agency 63000. It fills UNIT and the month tables of kind 'B', then
 * reads UNITTEMP back in insertion order.
 */
#include <gtest/gtest.h>

#include "AgencyFixture.h"
#include "store/AgencySetup.h"
#include "store/UnitTemp.h"

namespace varnholt {
namespace {

using UnitTemp = testing::AgencyFixture;

TEST_F(UnitTemp, WorkingListAddsTheCodesOfTheMonthTablesOnce) {
  setUpAgencyTables(db(), QStringLiteral("63000"));
  db().execute(
      QStringLiteral("INSERT INTO UNIT (U_NO, U_NAME) VALUES ('01234', '甲'), ('37000', '乙')"));
  auto addRow = [this](const char* table, const char* code) {
    db().execute(QStringLiteral("INSERT INTO \"") + QString::fromLatin1(table) +
                     QStringLiteral("\" (U_NO) VALUES (?1)"),
                 {QString::fromLatin1(code)});
  };
  // Before the rebuild, the setup lines below cover the edge cases.
  addRow("630001B", "1234");  // the same number as 01234
  addRow("630001B", "38000");
  addRow("630002B", "38000");
  addRow("630002B", "39000");
  addRow("6300013B", "41000");  // payables are not looked at
  addRow("630001A", "42000");   // nor other tables
  // A row without a code must not add an entry.
  db().execute(QStringLiteral("INSERT INTO \"630003B\" (U_NO) VALUES (NULL)"));
  db().execute(QStringLiteral("DROP TABLE \"630004B\""));  // a missing month table is skipped

  RebuildUnitTemp(db(), QStringLiteral("63000"), QLatin1Char('B'));

  QStringList codes;
  for (const QVariantList& row :
       db().rows(QStringLiteral("SELECT U_NO FROM UNITTEMP ORDER BY rowid"))) {
    codes.append(row[0].toString());
  }
  // Expected order: the UNIT rows first, then 63000, then the month-table codes in first-seen
  // order, each once. 1234 is left out, since it counts as the same unit as 01234, and 41000 and
  // 42000 come from tables the rebuild does not read.
  EXPECT_EQ(codes,
            (QStringList{QStringLiteral("01234"), QStringLiteral("37000"), QStringLiteral("63000"),
                         QStringLiteral("38000"), QStringLiteral("39000")}));
  // A code known only from a month table gets a single space as its name.
  EXPECT_EQ(
      db().scalar(QStringLiteral("SELECT U_NAME FROM UNITTEMP WHERE U_NO = '38000'")).toString(),
      QStringLiteral(" "));
}

}  // namespace
}  // namespace varnholt
