/*
 * Runs AgencyListImport on the fixture's data with two subordinates and checks what a UNIT.TXT
 * does to UNIT, WHO, the backups and the consolidated tables. An accepted file replaces the list
 * and removes each subordinate's data outside its periods; a refused or missing file changes
 * nothing.
 */
#include <gtest/gtest.h>

#include "AgencyDataFixture.h"
#include "agencies/AgencyListImport.h"
#include "common/Cp950.h"
#include "store/WhoTxt.h"

namespace varnholt {
namespace {

QByteArray big5(const QString& text) {
  // Dereferences the encoder's result, so every text passed in must be encodable in CP950.
  return *cp950::encode(text);
}

class AgencyListImportTest : public AgencyDataFixture {
 protected:
  void writeUnitTxt(const QByteArray& bytes) { folder.write(u"UNIT.TXT"_s, bytes); }
};

TEST_F(AgencyListImportTest, ReplacesTheListAndCleansTheDataOutsideEachAgencysPeriods) {
  startWithData();
  // Twenty-five copies of one character, five more than the twenty that are stored.
  const QString longName = QString(25, QChar(0x6A5F));
  const QByteArray file = "37000," + big5(u"新總處"_s) + ",1,13\r\n" + "1234," + big5(longName) +
                          ",1,13\r\n" + "37001," + big5(u"甲所"_s) + ",4,9\r\n" +
                          unittxt::record({u"37002"_s, u"乙所"_s, u"1"_s, u"12"_s});
  writeUnitTxt(file);

  AgencyListImport import(*session);
  ASSERT_EQ(import.run(), AgencyListImport::Outcome::Imported);

  EXPECT_EQ(unitRows(),
            (QStringList{u"37000 新總處 1 13"_s, u"01234 "_s + longName.left(20) + u" 1 13"_s,
                         u"37001 甲所 4 9"_s, u"37002 乙所 1 13"_s}));
  EXPECT_EQ(db().scalar(u"SELECT U_NAME FROM WHO"_s).toString(), u"新總處"_s);
  EXPECT_EQ(session->agency.name, u"新總處"_s);
  const auto who = whotxt::read(folder.path(u"BACKUP/WHO.TXT"_s));
  ASSERT_TRUE(who);
  EXPECT_EQ(who->name, u"新總處"_s);
  EXPECT_EQ(folder.read(u"BACKUP/UNIT.TXT"_s), file);
  EXPECT_EQ(folder.read(u"UNIT.TXT"_s), file);

  for (char letter : kMenuOrder) {
    // 37001 keeps months 4 to 9 in every table, and also period 13 even though its range ends at
    // 9.
    EXPECT_EQ(monthsWithRow(QLatin1Char(letter), u"37001"_s), range(4, 9) << 13) << letter;
    EXPECT_EQ(monthsWithRow(QLatin1Char(letter), u"37002"_s), range(1, 13)) << letter;
    EXPECT_EQ(monthsWithRow(QLatin1Char(letter), u"37000"_s), range(1, 13)) << letter;
  }
  // Messages keep only periods 4 to 9; unlike the month tables, period 13 is not kept.
  EXPECT_EQ(messagePeriods(u"37001"_s), range(4, 9));
  EXPECT_EQ(messagePeriods(u"37002"_s), range(1, 13));
  // All cumulative rows of both subordinates are removed.
  EXPECT_FALSE(anyCumulativeRow(u"37001"_s));
  EXPECT_FALSE(anyCumulativeRow(u"37002"_s));
}

TEST_F(AgencyListImportTest, ARefusedFileChangesNothing) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString refusal;
  };
  const Case cases[] = {
      {"own code missing", "37001,A,1,13\r\n37002,B,1,13\r\n",
       u"UNIT.TXT 沒有作業機關 37000 的資料"_s},
      {"empty", "", u"UNIT.TXT 沒有任何機關資料"_s},
      {"short line", "37000,A,1,13\r\n37001,B,4\r\n37002,C,1,13\r\n",
       u"UNIT.TXT 第 2 行不是四個欄位（代碼、機關名稱、起始月份、截止月份）"_s},
  };
  startWithData();
  const QStringList before = unitRows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeUnitTxt(c.bytes);
    AgencyListImport import(*session);
    EXPECT_EQ(import.run(), AgencyListImport::Outcome::Refused);
    EXPECT_EQ(import.refusal(), c.refusal);
    EXPECT_EQ(unitRows(), before);
    EXPECT_EQ(session->agency.name, u"測試機關"_s);
    // Table B samples the month tables of 37001, which still hold all thirteen periods.
    EXPECT_EQ(monthsWithRow(QLatin1Char('B'), u"37001"_s), range(1, 13));
    EXPECT_EQ(messagePeriods(u"37001"_s), range(1, 13));
    EXPECT_TRUE(anyCumulativeRow(u"37001"_s));
    // A refused file leaves no backup copy.
    EXPECT_FALSE(folder.exists(u"BACKUP/UNIT.TXT"_s));
  }
}

TEST_F(AgencyListImportTest, NoFileNoChange) {
  startWithData();
  const QStringList before = unitRows();
  EXPECT_EQ(AgencyListImport(*session).run(), AgencyListImport::Outcome::FileMissing);
  EXPECT_EQ(unitRows(), before);
}

}  // namespace
}  // namespace varnholt
