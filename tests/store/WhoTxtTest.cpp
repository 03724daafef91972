/*
 * Tests whotxt::record, which lays an agency's settings out as one fixed-width CP950 line of 153
 * bytes. The fields are: the code (5 bytes), then comma-led fields of 41, 6, 51, 17 and 31 bytes,
 * then CRLF. Also tests outputWhoTxt writing that line from the WHO row into the program folder,
 * and whotxt::read taking it back.
 */
#include <gtest/gtest.h>

#include "AgencyFixture.h"
#include "common/Cp950.h"
#include "common/ProgramFolder.h"
#include "store/WhoTxt.h"

namespace varnholt {
namespace {

// Only the agency name varies between the cases; the other settings stay fixed.
AgencySettings settings(const QString& name) {
  return {QStringLiteral("37001"),       name,
          QStringLiteral("secret-hash"), QStringLiteral("report@example.gov.tw"),
          QStringLiteral("王小明"),      QStringLiteral("02-2345-6789")};
}

// Each 臺 takes two bytes in CP950, so twenty of them make 40 bytes, filling the name field after
// its comma with no padding.
TEST(WhoTxt, TwentyChineseCharactersFillTheNameFieldExactly) {
  const QString name = QString(20, QChar(0x81FA));  // 臺
  const QByteArray bytes = whotxt::record(settings(name));
  ASSERT_EQ(bytes.size(), 153);
  EXPECT_EQ(bytes.left(5), QByteArray("37001"));
  EXPECT_EQ(bytes.mid(5, 41), ',' + *cp950::encode(name));
  EXPECT_TRUE(bytes.endsWith("\r\n"));
}

// A 60-byte name is cut to 40 bytes. The offset checks add up: 5 + 41 + 6 + 51 + 17 + 31 + 2 =
// 153.
TEST(WhoTxt, FieldsSitAtTheirOffsetsAndALongNameIsCut) {
  const QString name = QString(60, QLatin1Char('n'));
  const QByteArray bytes = whotxt::record(settings(name));
  ASSERT_EQ(bytes.size(), 153);
  EXPECT_EQ(bytes.mid(5, 41), ',' + QByteArray(40, 'n'));
  EXPECT_EQ(bytes.mid(46, 6), QByteArray(",     "));  // the password never leaves the database
  EXPECT_EQ(bytes.mid(52, 51), QByteArray(",report@example.gov.tw").leftJustified(51, ' '));
  EXPECT_EQ(bytes.mid(103, 17),
            QByteArray(QByteArray(",") + *cp950::encode(QStringLiteral("王小明")))
                .leftJustified(17, ' '));
  EXPECT_EQ(bytes.mid(120, 31), QByteArray(",02-2345-6789").leftJustified(31, ' '));
}

TEST(WhoTxt, EmptyValuesGiveACommaAndSpaces) {
  // With everything but the code empty, each field is only its comma padded with spaces to its
  // width.
  const QByteArray bytes = whotxt::record({QStringLiteral("37000"), {}, {}, {}, {}, {}});
  EXPECT_EQ(bytes, QByteArray("37000") + QByteArray(",").leftJustified(41, ' ') +
                       QByteArray(",     ") + QByteArray(",").leftJustified(51, ' ') +
                       QByteArray(",").leftJustified(17, ' ') +
                       QByteArray(",").leftJustified(31, ' ') + "\r\n");
}

// The emoji has no CP950 form, so the column is named in `replaced` and the record keeps its fixed
// length.
TEST(WhoTxt, CharacterWithoutCp950FormIsReportedAndReplaced) {
  QStringList replaced;
  const QByteArray bytes = whotxt::record(settings(QStringLiteral("機關😀")), &replaced);
  EXPECT_EQ(replaced, QStringList{QStringLiteral("U_NAME")});
  EXPECT_EQ(bytes.size(), 153);
}

using WhoTxtFile = testing::AgencyFixture;

TEST_F(WhoTxtFile, WrittenFromTheStoredRowAndReadBack) {
  db().execute(
      QStringLiteral("UPDATE WHO SET U_NO='37001', U_NAME='臺北市政府', U_PASSWORD=NULL, "
                     "E_MAIL='a@b.tw', W_NAME=NULL, W_TEL='123'"));
  // Removing the fixture's BACKUP folder leaves the mixed-case Backup as the only match. This
  // shows the writer reuses the existing spelling of the folder and file.
  folder.remove(QStringLiteral("BACKUP"));
  folder.makeFolder(QStringLiteral("Backup"));
  folder.write(QStringLiteral("Backup/Who.txt"), "old");
  // An empty result goes with a clean write here.
  EXPECT_TRUE(whotxt::outputWhoTxt(db(), folder.folder()).isEmpty());
  EXPECT_FALSE(folder.exists(QStringLiteral("BACKUP/WHO.TXT")));  // the existing spelling is kept
  EXPECT_EQ(folder.read(QStringLiteral("Backup/Who.txt")).size(), 153);
  const auto back = whotxt::read(folder.folder().path(ProgramFolder::Place::WhoTxt));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->code, QStringLiteral("37001"));
  EXPECT_EQ(back->name, QStringLiteral("臺北市政府"));
  EXPECT_EQ(back->email, QStringLiteral("a@b.tw"));
  // A NULL W_NAME comes back as a null QString, not as spaces.
  EXPECT_EQ(back->contactName, QString());
  EXPECT_EQ(back->contactTel, QStringLiteral("123"));
}

// A short file and a missing file both give no value rather than a partial record.
TEST(WhoTxtRead, RefusesAFileOfTheWrongLength) {
  testing::TempProgramFolder folder;
  folder.write(QStringLiteral("w"), "37001,short\r\n");
  EXPECT_FALSE(whotxt::read(folder.path(QStringLiteral("w"))).has_value());
  EXPECT_FALSE(whotxt::read(folder.path(QStringLiteral("missing"))).has_value());
}

}  // namespace
}  // namespace varnholt
