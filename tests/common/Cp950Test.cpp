/*
 * Tests the CP950 codec helpers and FixedRecordWriter with readFixedRecord, which lay text out in
 * byte-width fields. Each field after the first starts with a comma counted in its width and is
 * padded with spaces. Fields are cut without splitting a double-byte character, and the record
 * ends with CRLF. cutFields and replacedFields report which fields lost text.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "common/Cp950.h"
#include "common/FixedRecord.h"

namespace varnholt {
namespace {

TEST(Cp950, EncodesChineseAsTwoBytesAndDecodesBack) {
  const QString text = QStringLiteral("臺北市政府a1");
  const auto bytes = cp950::encode(text);
  ASSERT_TRUE(bytes.has_value());
  // Five Chinese characters at two bytes each plus two ASCII bytes: 12.
  EXPECT_EQ(bytes->size(), 5 * 2 + 2);
  EXPECT_EQ(cp950::decode(*bytes), text);
}

TEST(Cp950, CharacterWithoutCp950FormIsRefusedOrReplaced) {
  const QString text = QStringLiteral("台😀北");
  EXPECT_FALSE(cp950::encode(text).has_value());
  bool replaced = false;
  const QByteArray lossy = cp950::encodeLossy(text, &replaced);
  EXPECT_TRUE(replaced);
  // The emoji has no CP950 form; encodeLossy writes ? in its place and reports this through
  // replaced.
  EXPECT_EQ(cp950::decode(lossy), QStringLiteral("台?北"));
}

TEST(Cp950, SecondByteBackslashStaysInsideItsCharacter) {
  // 許 is 0xB3 0x5C: the trail byte is "\".
  const auto bytes = cp950::encode(QStringLiteral("許"));
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, QByteArray("\xB3\x5C"));
  // Decoding must keep the 0x5C inside 許 and treat only the following standalone backslash as a
  // character of its own.
  EXPECT_EQ(cp950::decode(*bytes + "\\x"), QStringLiteral("許\\x"));
}

TEST(Cp950, CutNeverSplitsADoubleByteCharacter) {
  const QByteArray bytes = *cp950::encode(QStringLiteral("ab中文"));  // 2 + 4 bytes
  struct Case {
    int width;
    int expected;
  };
  // Worked: "ab中文" is 6 bytes. Width 3 ends inside 中, so the cut falls back to 2, and width 5
  // falls back to 4. Width 9 gives the whole 6 bytes, without padding.
  for (const Case& c :
       {Case{0, 0}, Case{2, 2}, Case{3, 2}, Case{4, 4}, Case{5, 4}, Case{6, 6}, Case{9, 6}}) {
    EXPECT_EQ(cp950::cut(bytes, c.width).size(), c.expected) << "width " << c.width;
  }
}

TEST(FixedRecord, FieldsArePaddedCommaLedAndEndWithCrLf) {
  FixedRecordWriter writer;
  writer.first(QStringLiteral("37001"), 5).next(QStringLiteral("1500"), 15).next(QString(), 4);
  // Width 15 holds the comma, 4 digits and 10 spaces; the empty third field is a comma and 3
  // spaces.
  EXPECT_EQ(writer.record(), QByteArray("37001,1500          ,   \r\n"));
  EXPECT_TRUE(writer.cutFields().isEmpty());
  EXPECT_TRUE(writer.replacedFields().isEmpty());
}

TEST(FixedRecord, LongTextIsCutAtItsWidthWithoutSplittingACharacter) {
  FixedRecordWriter writer;
  writer.first(QStringLiteral("1"), 1).next(QStringLiteral("中文字"), 6);  // "," + 6 bytes > 6
  const QByteArray record = writer.record();
  EXPECT_EQ(record, QByteArray("1,") + *cp950::encode(QStringLiteral("中文")) + " \r\n");
  // Field index 1 is reported as cut.
  EXPECT_EQ(writer.cutFields(), QList<int>{1});
}

// A whole number written directly lays out and is cut exactly as its decimal text.
TEST(FixedRecord, NumbersAreWrittenAsTheirDecimalText) {
  // Width 13 leaves 12 bytes after the comma: 999999999999 fits, while 1234567890123 and
  // -999999999999 are cut. cutFields must agree for the number and its text.
  for (const qlonglong number :
       {0LL, 1500LL, -200LL, 999999999999LL, 1234567890123LL, -99999999999LL, -999999999999LL}) {
    FixedRecordWriter direct;
    FixedRecordWriter text;
    direct.first(QStringLiteral("37001"), 5).nextNumber(number, 13);
    text.first(QStringLiteral("37001"), 5).next(QString::number(number), 13);
    EXPECT_EQ(direct.record(), text.record()) << number;
    EXPECT_EQ(direct.cutFields(), text.cutFields()) << number;
  }
}

TEST(FixedRecord, ReadsBackTheFieldsItWrote) {
  FixedRecordWriter writer;
  writer.first(QStringLiteral("37000"), 5)
      .next(QStringLiteral("許,可"), 10)
      .next(QStringLiteral("-200"), 13);
  const QByteArray record = writer.record();
  // The CRLF is dropped before reading. Fields are read by width, so the comma inside 許,可 stays
  // part of the field.
  const QStringList fields = readFixedRecord(record.left(record.size() - 2), {5, 10, 13});
  EXPECT_EQ(fields, (QStringList{QStringLiteral("37000"), QStringLiteral("許,可"),
                                 QStringLiteral("-200")}));
}

// UNIT.TXT as the subordinate list writes it (code 5, name 41, periods 3 and 3): each record
// reads back to its fields and is written again byte for byte.
TEST(FixedRecord, UnitListRecordsReadBackAndAreWrittenAlike) {
  const QByteArray file = testing::fixtureBytes(QStringLiteral("UNIT.TXT"));
  // Each record is 5 + 41 + 3 + 3 = 52 bytes plus CRLF, giving 54.
  ASSERT_EQ(file.size(), 4 * 54);
  const QList<QStringList> expected{
      {QStringLiteral("37000"), QStringLiteral("臺北市政府"), QStringLiteral("1"),
       QStringLiteral("13")},
      {QStringLiteral("37001"), QStringLiteral("臺北市中正區公所"), QStringLiteral("1"),
       QStringLiteral("13")},
      {QStringLiteral("37002"), QStringLiteral("臺北市立大安高級工業職業學校附設進修學校"),
       QStringLiteral("1"), QStringLiteral("13")},
      {QStringLiteral("37005"), QStringLiteral("許厝港社區管理處"), QStringLiteral("6"),
       QStringLiteral("13")},
  };
  for (qsizetype k = 0; k < expected.size(); ++k) {
    const QByteArray record = file.mid(k * 54, 54);
    const QStringList& fields = expected[k];
    EXPECT_EQ(readFixedRecord(record.left(52), {5, 41, 3, 3}), fields) << k;
    FixedRecordWriter writer;
    writer.first(fields[0], 5).next(fields[1], 41).next(fields[2], 3).next(fields[3], 3);
    EXPECT_EQ(writer.record(), record) << k;
    EXPECT_TRUE(writer.cutFields().isEmpty()) << k;
  }
}

}  // namespace
}  // namespace varnholt
