/*
 * Checks the UNIT.TXT format. unittxt::record turns one AgencyRow into a fixed-length CP950 line;
 * unittxt::read parses a whole file into rows, or into one error and no rows. PutToTextFile writes
 * UNIT's rows to the folder and to a BACKUP copy. The record and read tests work on bytes alone,
 * while PutToTextFile uses the agency fixture's database and folder. Round trips check that read
 * gives back what record writes.
 */
#include <gtest/gtest.h>

#include "AgencyFixture.h"
#include "Fixtures.h"
#include "agencies/UnitTxt.h"
#include "common/Cp950.h"
#include "store/Database.h"

namespace varnholt {
namespace {

using namespace Qt::Literals::StringLiterals;

// The result is dereferenced without a check, so only text that CP950 can encode is passed here.
QByteArray big5(const QString& text) {
  return *cp950::encode(text);
}

// A name of 20 two-byte characters fills the name field exactly, "乙所" takes 4 bytes plus 36
// spaces, and an ASCII name is padded alike: code 5 + comma 1 + name 40 = 46 bytes, then
// ",10,11\r\n" makes 54. A first period of one digit is padded to two ("1 "), and a last period of
// 12 is written as 13.
TEST(UnitTxtRecord, FixedWidthsAndTheLastPeriodThroughPayables) {
  const QString twenty = QString(20, QChar(0x81FA));  // 臺
  struct Case {
    AgencyRow row;
    QByteArray expected;
  };
  const Case cases[] = {
      {{QStringLiteral("37001"), twenty, QStringLiteral("1"), QStringLiteral("12")},
       "37001," + big5(twenty) + ",1 ,13\r\n"},
      {{QStringLiteral("37002"), QStringLiteral("乙所"), QStringLiteral("4"), QStringLiteral("13")},
       "37002," + big5(QStringLiteral("乙所")) + QByteArray(36, ' ') + ",4 ,13\r\n"},
      {{QStringLiteral("37003"), QStringLiteral("O'Brien"), QStringLiteral("10"),
        QStringLiteral("11")},
       QByteArray("37003,O'Brien").leftJustified(46, ' ') + ",10,11\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.code.toStdString());
    const QByteArray bytes = unittxt::record(c.row);
    EXPECT_EQ(bytes.size(), unittxt::kRecordLength);
    EXPECT_EQ(bytes, c.expected);
  }
}

// read trims spaces around values and pads a short code to five digits ("1234" to "01234"). It
// skips blank lines and accepts CRLF, LF or a lone CR as line ends. It cuts names of more than 20
// characters to 20 and keeps spaces inside quotes. Unlike record, it leaves a last period of 12 as
// 12.
TEST(UnitTxtRead, ValuesOfEachLine) {
  const QByteArray file = "1234,  " + big5(QStringLiteral("甲機關")) + "  ,4 ,9 \r\n" +
                          "\r\n" +  // a blank line is skipped
                          "37002," + big5(QString(25, QChar(0x6A5F))) + ",1,13\n" + "37003,\"" +
                          big5(QStringLiteral(" 丙 所 ")) + "\",1,12\r" +
                          unittxt::record({QStringLiteral("37000"), QStringLiteral("總處"),
                                           QStringLiteral("1"), QStringLiteral("13")});
  const unittxt::Content content = unittxt::read(file);
  ASSERT_TRUE(content.ok()) << content.error.toStdString();
  ASSERT_EQ(content.rows.size(), 4u);
  const auto row = [&](size_t i) {
    const AgencyRow& r = content.rows[i];
    return QStringList{r.code, r.name, r.firstPeriod, r.lastPeriod};
  };
  EXPECT_EQ(row(0), (QStringList{u"01234"_s, u"甲機關"_s, u"4"_s, u"9"_s}));
  EXPECT_EQ(row(1), (QStringList{u"37002"_s, QString(20, QChar(0x6A5F)), u"1"_s, u"13"_s}));
  EXPECT_EQ(row(2), (QStringList{u"37003"_s, u" 丙 所 "_s, u"1"_s, u"12"_s}));
  EXPECT_EQ(row(3), (QStringList{u"37000"_s, u"總處"_s, u"1"_s, u"13"_s}));
}

// A list written by another program: a name of 20 Chinese characters that fills its field, and
// a name holding 許, whose second byte is "\".
TEST(UnitTxtRead, AFileOfAnotherInstallationReadsAndIsWrittenAlike) {
  // Reading the file and writing each row again with record must give back the very same bytes.
  const QByteArray file = testing::fixtureBytes(u"UNIT.TXT"_s);
  const unittxt::Content content = unittxt::read(file);
  ASSERT_TRUE(content.ok()) << content.error.toStdString();
  ASSERT_EQ(content.rows.size(), 4u);
  EXPECT_EQ(content.rows[2].name, u"臺北市立大安高級工業職業學校附設進修學校"_s);
  EXPECT_EQ(content.rows[3].code, u"37005"_s);
  EXPECT_EQ(content.rows[3].name, u"許厝港社區管理處"_s);
  EXPECT_EQ(content.rows[3].firstPeriod, u"6"_s);
  QByteArray written;
  for (const AgencyRow& row : content.rows) written += unittxt::record(row);
  EXPECT_EQ(written, file);
}

TEST(UnitTxtRead, RefusesTheWholeFile) {
  const QByteArray good = "37001,A,1,13\r\n";
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;
  };
  const Case cases[] = {
      {"empty", "", QStringLiteral("UNIT.TXT 沒有任何機關資料")},
      {"only blank lines", " \r\n\r\n", QStringLiteral("UNIT.TXT 沒有任何機關資料")},
      {"three values", good + "37002,B,1\r\n" + good,
       QStringLiteral("UNIT.TXT 第 2 行不是四個欄位（代碼、機關名稱、起始月份、截止月份）")},
      {"five values", good + good + "37003,C,D,1,13\r\n",
       QStringLiteral("UNIT.TXT 第 3 行不是四個欄位（代碼、機關名稱、起始月份、截止月份）")},
      {"not CP950", good + "37004,\xFF\xFF,1,13\r\n",
       QStringLiteral("UNIT.TXT 第 2 行含有無法辨識的文字（不是 Big5 碼）")},
      {"a quote left open", good + "37003,\"C,1,13\r\n",
       QStringLiteral("UNIT.TXT 第 2 行的雙引號「\"」未成對，或引號之後還有文字")},
      {"text after the closing quote", good + "37003,\"C\"D,1,13\r\n",
       QStringLiteral("UNIT.TXT 第 2 行的雙引號「\"」未成對，或引號之後還有文字")},
      // Written back, a comma would split the value: the list could not be imported again.
      {"a comma in a quoted name",
       good + "37003,\"" + big5(QStringLiteral("丙,所")) + "\",1,12\r\n",
       QStringLiteral("UNIT.TXT 第 2 行：機關名稱不可含有半形逗號「,」")},
      {"a comma in a quoted period", good + good + "37003,C,1,\"1,3\"\r\n",
       QStringLiteral("UNIT.TXT 第 3 行的欄位含有半形逗號「,」")},
      {"a comma in a quoted code", good + "\"37,03\",C,1,13\r\n",
       QStringLiteral("UNIT.TXT 第 2 行的欄位含有半形逗號「,」")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const unittxt::Content content = unittxt::read(c.bytes);
    EXPECT_FALSE(content.ok());
    EXPECT_EQ(content.error, c.error);
    EXPECT_TRUE(content.rows.empty());
  }
}

using PutToTextFileTest = testing::AgencyFixture;

// Rows are written in table order (00000, 37009, 37001), not code order, and a last period of 12
// becomes 13. The same bytes go to BACKUP/UNIT.TXT.
TEST_F(PutToTextFileTest, OneRecordPerRowInTableOrderAndACopyInBackup) {
  startAs(QStringLiteral("37000"));
  addUnit(QStringLiteral("00000"), QStringLiteral("初始"), QStringLiteral("1"),
          QStringLiteral("13"));
  addUnit(QStringLiteral("37009"), QStringLiteral("後加"), QStringLiteral("2"),
          QStringLiteral("12"));
  addUnit(QStringLiteral("37001"), QStringLiteral("先有"), QStringLiteral("3"),
          QStringLiteral("7"));
  PutToTextFile(db(), session->folder());

  const QByteArray expected = unittxt::record({u"00000"_s, u"初始"_s, u"1"_s, u"13"_s}) +
                              unittxt::record({u"37009"_s, u"後加"_s, u"2"_s, u"13"_s}) +
                              unittxt::record({u"37001"_s, u"先有"_s, u"3"_s, u"7"_s});
  EXPECT_EQ(folder.read(QStringLiteral("UNIT.TXT")), expected);
  EXPECT_EQ(folder.read(QStringLiteral("BACKUP/UNIT.TXT")), expected);
  // What is written reads back as it was listed.
  const unittxt::Content content = unittxt::read(expected);
  ASSERT_TRUE(content.ok());
  EXPECT_EQ(content.rows[1].code, QStringLiteral("37009"));
  EXPECT_EQ(content.rows[1].name, QStringLiteral("後加"));
  EXPECT_EQ(content.rows[1].lastPeriod, QStringLiteral("13"));
}

}  // namespace
}  // namespace varnholt
