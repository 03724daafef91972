/*
 * Tests of the empty agency database. Every table exists with its columns in a fixed order, which
 * matches the report layout for report tables. All tables start empty except WHO, which has one
 * row with code 99999. Further tests cover case-insensitive table names, zero defaults, exact 15-
 * and 16-digit amounts, and the val SQL function. The last test checks that TableName builds or
 * parses only well-formed names and throws Failure otherwise.
 */
#include <gtest/gtest.h>

#include "AgencyFixture.h"
#include "store/AgencySetup.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"

namespace varnholt {
namespace {

using Schema = testing::AgencyFixture;

// Turns a list of Latin-1 C strings into a QStringList to compare against column names.
QStringList names(std::initializer_list<const char*> list) {
  QStringList result;
  for (const char* n : list) result.append(QString::fromLatin1(n));
  return result;
}

TEST_F(Schema, EmptyDatabaseHasEveryTableWithItsColumnsInOrder) {
  struct Expected {
    const char* table;
    QStringList columns;
  };
  // B has the full column set. A and C take the first 15 columns, through B4, and D takes the
  // first 12, through B1. Each TEMP table has the same columns as its letter.
  const QStringList b = names({"U_NO", "TOTAL", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8",
                               "A9", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8"});
  const QStringList ac = b.mid(0, 15);
  const QStringList d = b.mid(0, 12);
  const QStringList unit = names({"U_NO", "U_NAME", "B_MON", "E_MON"});
  for (const Expected& e :
       {Expected{"A", ac}, Expected{"B", b}, Expected{"C", ac}, Expected{"D", d},
        Expected{"TEMPA", ac}, Expected{"TEMPB", b}, Expected{"TEMPC", ac}, Expected{"TEMPD", d},
        Expected{"WHO", names({"U_NO", "U_NAME", "U_PASSWORD", "E_MAIL", "W_NAME", "W_TEL"})},
        Expected{"UNIT", unit}, Expected{"UNITTEMP", unit}, Expected{"ALLIN", unit},
        Expected{"NOTIN", names({"U_NO", "U_NAME"})},
        Expected{"ERRLOG", names({"Errfname", "ErrMsg", "Errtable", "Errcode", "Errmon"})}}) {
    const TableName table = TableName::parse(QString::fromLatin1(e.table));
    EXPECT_EQ(db().columnNames(table), e.columns) << e.table;
    // Only letter tables that are not TEMP tables are compared against reportLayout; UNIT, WHO and
    // similar tables have no letter.
    if (table.letter().isNull() || table.text().startsWith(QLatin1String("TEMP"))) continue;
    EXPECT_EQ(reportLayout(table.letter()).columnNames(), e.columns) << e.table;
  }
  // ErrLog is written in mixed case here and still found, since table names ignore case.
  for (const char* empty :
       {"A", "B", "C", "D", "UNIT", "UNITTEMP", "ALLIN", "NOTIN", "ErrLog", "TEMPB"}) {
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(empty)).toInt(),
        0)
        << empty;
  }
  // WHO alone starts with a row, holding code 99999, which stays until the settings window stores
  // a real code.
  EXPECT_EQ(db().rows(QStringLiteral("SELECT U_NO FROM WHO")),
            (std::vector<QVariantList>{{QStringLiteral("99999")}}));
}

TEST_F(Schema, TableNamesIgnoreLetterCase) {
  db().execute(QStringLiteral("INSERT INTO NotIn (U_NO) VALUES ('37001')"));
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM NOTIN")).toInt(), 1);
  EXPECT_TRUE(db().tableExists(QStringLiteral("unittemp")));
}

TEST_F(Schema, RowWithOnlyItsKeyReadsZeroInEveryAmount) {
  // Only U_NO is given, so every amount column must default to zero, not to NULL.
  db().execute(QStringLiteral("INSERT INTO B (U_NO) VALUES ('1月')"));
  Recordset rs;
  rs.open(db(), TableName::report(QLatin1Char('B')));
  ASSERT_EQ(rs.recordCount(), 1);
  for (int c = 1; c < rs.fieldCount(); ++c) {
    EXPECT_EQ(rs.value(c).toDouble(), 0.0) << c;
    EXPECT_FALSE(rs.value(c).isNull()) << c;
  }
}

TEST_F(Schema, AmountsOfFifteenDigitsAndMoreAreExact) {
  Recordset rs;
  rs.open(db(), TableName::report(QLatin1Char('D')));
  // Values of 15 and 16 digits, negative included, must come back without rounding. The SQL sum is
  // checked as an integer: the first two values cancel, leaving 1234567890123456.
  for (double amount : {999999999999999.0, -999999999999999.0, 1234567890123456.0}) {
    rs.addNew();
    rs.setValue(QStringLiteral("U_NO"), QStringLiteral("x"));
    rs.setValue(QStringLiteral("TOTAL"), amount);
    rs.update();
  }
  Recordset back;
  back.open(db(), TableName::report(QLatin1Char('D')));
  ASSERT_EQ(back.recordCount(), 3);
  EXPECT_EQ(back.number(1), 999999999999999.0);
  back.moveNext();
  EXPECT_EQ(back.number(1), -999999999999999.0);
  back.moveNext();
  EXPECT_EQ(back.number(1), 1234567890123456.0);
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT sum(TOTAL) FROM D")).toLongLong(),
            1234567890123456LL);
}

TEST_F(Schema, ValReadsTheLeadingNumberLikeTheDesktopEngine) {
  struct Case {
    QVariant input;
    double expected;
  };
  // val reads the leading number and stops at the first character that cannot continue it. Spaces
  // inside the digits are skipped, so "1 2" gives 12, and "&H1F" is read as hex 31. An exponent
  // counts, so "1e3" gives 1000, and text with no leading number gives 0.
  for (const Case& c :
       {Case{QStringLiteral("13"), 13}, Case{QStringLiteral(" 4 "), 4},
        Case{QStringLiteral("1 2"), 12}, Case{QStringLiteral("12月"), 12},
        Case{QStringLiteral("-3.5x"), -3.5}, Case{QStringLiteral("abc"), 0},
        Case{QStringLiteral(""), 0}, Case{QStringLiteral("&H1F"), 31},
        Case{QStringLiteral("1e3"), 1000}, Case{QStringLiteral("."), 0}, Case{QVariant(7), 7}}) {
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT val(?1)"), {c.input}).toDouble(), c.expected)
        << c.input.toString().toStdString();
  }
  // NULL passes through val as NULL rather than becoming 0.
  EXPECT_TRUE(db().scalar(QStringLiteral("SELECT val(NULL)")).isNull());
}

TEST(TableNames, OnlyWellFormedNamesAreBuilt) {
  // month joins code, period and upper-cased letter, so 37000, 3 and 'b' give 370003B; quoted
  // wraps the name in double quotes.
  EXPECT_EQ(TableName::month(QStringLiteral("37000"), 3, QLatin1Char('b')).text(),
            QStringLiteral("370003B"));
  EXPECT_EQ(TableName::month(QStringLiteral("37000"), 13, QLatin1Char('C')).quoted(),
            QStringLiteral("\"3700013C\""));
  EXPECT_EQ(TableName::cumulative(QStringLiteral("37000"), QLatin1Char('D')).text(),
            QStringLiteral("37000D"));
  // parse upper-cases its input and accepts month tables and fixed names such as TEMPC; UNIT
  // parses but has no letter.
  EXPECT_EQ(TableName::parse(QStringLiteral("3700012a")).letter(), QLatin1Char('A'));
  EXPECT_EQ(TableName::parse(QStringLiteral("tempc")).text(), QStringLiteral("TEMPC"));
  EXPECT_TRUE(TableName::parse(QStringLiteral("unit")).letter().isNull());
  // Rejected forms include a bare code, period 0 or 14, letter E, a non-digit in the code, and
  // punctuation, a space or SQL text. An empty text, TEMPE, and a code and period with no letter
  // are rejected too.
  for (const char* bad : {"37000", "370000B", "3700014B", "370003E", "3700A3B", "37000;B",
                          "A; DROP TABLE WHO", "37000 3B", "", "TEMPE", "370003"}) {
    EXPECT_THROW(TableName::parse(QString::fromLatin1(bad)), Failure) << bad;
  }
  // month also checks the code it is given, so a quote character inside it throws.
  EXPECT_THROW(TableName::month(QStringLiteral("3700'"), 1, QLatin1Char('B')), Failure);
}

}  // namespace
}  // namespace varnholt
