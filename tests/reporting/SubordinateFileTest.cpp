/*
 * Tests SubordinateFile, which writes a database for one individual subordinate into BACKUP,
 * starting from the first-start copy tavo-o.mdb and filling it from the working agency's month
 * tables. SetUp registers three units and writes that copy with a stray row in table B. generate
 * runs a fresh SubordinateFile on the session with the recording prompter. The tests check which
 * subordinates are offered, the file's period rows, amounts and WHO row, the instructions shown,
 * overwriting, and that failures leave earlier files and the working database as they were.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "AgencyFixture.h"
#include "reporting/SubordinateFile.h"
#include "store/Database.h"
#include "store/PasswordHash.h"
#include "store/Schema.h"

namespace varnholt {
namespace {

class SubordinateFileTest : public testing::AgencyFixture {
 protected:
  // 37000 with two individual subordinates and a consolidating one, and the first-start copy of
  // the shipped database; that copy holds a stray row in table B, which the file must not keep.
  void SetUp() override {
    startAs(QStringLiteral("37000"));
    addUnit(QStringLiteral("37002"), QStringLiteral("乙機關"));
    addUnit(QStringLiteral("38000"), QStringLiteral("彙整機關"));
    addUnit(QStringLiteral("37001"), QStringLiteral("甲機關"));
    schema::writeEmptyDatabase(folder.path(QStringLiteral("BACKUP/tavo-o.mdb")));
    // original is closed when SetUp returns, so the copy is not held open while the tests run.
    Database original(folder.path(QStringLiteral("BACKUP/tavo-o.mdb")));
    original.execute(QStringLiteral("INSERT INTO B (U_NO, TOTAL) VALUES ('37000', 99)"));
  }

  // The name is taken as UTF-8 because callers pass Chinese literals; the code stays Latin-1.
  bool generate(const char* code, const char* name) {
    return SubordinateFile(*session, prompter)
        .generate({QString::fromLatin1(code), QString::fromUtf8(name)});
  }
  QStringList backupFiles() const {
    // Sorting by name makes the list stable to compare.
    return QDir(folder.path(QStringLiteral("BACKUP"))).entryList(QDir::Files, QDir::Name);
  }
};

// 38000 is left out of the list even though it was added, and the other two are sorted by code
// although 37002 was added first.
TEST_F(SubordinateFileTest, OffersTheIndividualSubordinatesInCodeOrder) {
  QStringList entries;
  for (const auto& s : SubordinateFile::individualSubordinates(db())) entries.append(s.entry());
  EXPECT_EQ(entries, (QStringList{QStringLiteral("37001 甲機關"), QStringLiteral("37002 乙機關")}));
}

// 37001 reports months 1 to 3 in table B and month 2 in table C. The month 4 row of 37002 must not
// reach 37001's file.
TEST_F(SubordinateFileTest, FileOfAnAgencyThatReportedMonthsOneToThree) {
  for (int period = 1; period <= 3; ++period) {
    addMonthRow(
        period, QLatin1Char('B'), QStringLiteral("37001"),
        {{"TOTAL", 100.0 * period}, {"A1", 60.0 * period}, {"A2", 7}, {"B8", 40.0 * period}});
  }
  addMonthRow(2, QLatin1Char('C'), QStringLiteral("37001"), {{"TOTAL", 5}, {"B4", 5}});
  addMonthRow(4, QLatin1Char('B'), QStringLiteral("37002"), {{"TOTAL", 8}, {"A1", 8}});

  ASSERT_TRUE(generate("37001", "甲機關"));
  ASSERT_TRUE(QFile::exists(folder.path(QStringLiteral("BACKUP/37001.mdb"))));
  EXPECT_EQ(backupFiles(),
            (QStringList{QStringLiteral("37001.mdb"), QStringLiteral("tavo-o.mdb")}));

  Database file(folder.path(QStringLiteral("BACKUP/37001.mdb")));
  const QString order = QStringLiteral(" ORDER BY rowid");
  QStringList labels;
  for (const QVariantList& row : file.rows(QStringLiteral("SELECT U_NO FROM B") + order))
    labels.append(row[0].toString());
  QStringList expected{QStringLiteral("累計")};
  for (int month = 1; month <= 12; ++month) expected.append(QString::number(month) + u"月");
  expected.append(QStringLiteral("應付數"));
  EXPECT_EQ(labels, expected);

  const std::vector<QVariantList> b =
      file.rows(QStringLiteral("SELECT TOTAL, A1, A2, A3, B8 FROM B") + order);
  // Row 0 is the cumulative row, so row index p is period p. Periods 4 to 13 and the never-set A3
  // stay 0, and the stray 99 from the copy is gone.
  for (int period = 1; period <= 13; ++period) {
    const QVariantList& row = b[static_cast<size_t>(period)];
    const bool reported = period <= 3;
    EXPECT_EQ(row[0].toDouble(), reported ? 100.0 * period : 0) << period;
    EXPECT_EQ(row[1].toDouble(), reported ? 60.0 * period : 0) << period;
    EXPECT_EQ(row[2].toDouble(), reported ? 7 : 0) << period;
    EXPECT_EQ(row[3].toDouble(), 0) << period;
    EXPECT_EQ(row[4].toDouble(), reported ? 40.0 * period : 0) << period;
  }
  EXPECT_EQ(b[0][0].toDouble(), 0);  // the subordinate's program sums the cumulative row
  EXPECT_EQ(file.scalar(QStringLiteral("SELECT B4 FROM C WHERE U_NO = '2月'")).toDouble(), 5);
  // Tables without reported data still get all 14 rows: the cumulative row, 12 months and
  // payables.
  for (const char* table : {"A", "C", "D"}) {
    EXPECT_EQ(file.scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).toInt(),
              14)
        << table;
  }

  const std::vector<QVariantList> who =
      file.rows(QStringLiteral("SELECT U_NO, U_NAME, U_PASSWORD, E_MAIL FROM WHO"));
  ASSERT_EQ(who.size(), 1u);
  EXPECT_EQ(who[0][0].toString(), QStringLiteral("37001"));
  EXPECT_EQ(who[0][1].toString(), QStringLiteral("甲機關"));
  EXPECT_NE(who[0][2].toString(), QStringLiteral("37001"));  // never in clear
  // The password is stored hashed and matches the agency code, which the instructions give as the
  // first password.
  EXPECT_TRUE(PasswordHash::matches(who[0][2].toString(), QStringLiteral("37001")));
  EXPECT_FALSE(who[0][3].toString().isEmpty());

  // The message names the actual BACKUP path of this program folder.
  const QString backup = folder.folder().path(ProgramFolder::Place::Backup);
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown().front().message.title, QStringLiteral("Varnholt"));
  EXPECT_EQ(prompter.shown().front().message.text,
            QStringLiteral("所屬機關檔已建立，請查詢　") + backup +
                QStringLiteral("　目錄，\r由彙整機關將產生的資料檔 (37001.mdb) 郵寄給所屬機關。\r\r"
                               "由所屬機關執行以下步驟：\r\r"
                               "1.請重新命名 37001.mdb 為 tavo.mdb，並覆蓋原 tavo.mdb。\r"
                               "2.所屬機關使用原帳號登入系統\r"
                               "3.所屬機關登入密碼與帳號相同\r"
                               "4.所屬機關務必修改基本資料\r"
                               "5.所屬機關必須自行核對各月資料\r"
                               "6.所屬機關務必點選各用途別以自動計算累計值"));
  // The working database is only read.
  EXPECT_TRUE(rowExists(QStringLiteral("370004B"), QStringLiteral("37002")));
}

// After the amount changes from 1 to 2, the second file replaces the first. It still holds exactly
// 14 B rows, and no other file is left in BACKUP.
TEST_F(SubordinateFileTest, ASecondGenerationOverwritesTheFirst) {
  addMonthRow(1, QLatin1Char('B'), QStringLiteral("37002"), {{"TOTAL", 1}, {"A1", 1}});
  ASSERT_TRUE(generate("37002", "乙機關"));
  setAmounts(QStringLiteral("370001B"), QStringLiteral("37002"), {{"TOTAL", 2}, {"A1", 2}});
  ASSERT_TRUE(generate("37002", "乙機關"));
  Database file(folder.path(QStringLiteral("BACKUP/37002.mdb")));
  EXPECT_EQ(file.scalar(QStringLiteral("SELECT TOTAL FROM B WHERE U_NO = '1月'")).toDouble(), 2);
  EXPECT_EQ(file.scalar(QStringLiteral("SELECT count(*) FROM B")).toInt(), 14);
  EXPECT_EQ(backupFiles(),
            (QStringList{QStringLiteral("37002.mdb"), QStringLiteral("tavo-o.mdb")}));
}

TEST_F(SubordinateFileTest, RefusalsAndFailuresLeaveTheEarlierFileAsItWas) {
  folder.write(QStringLiteral("BACKUP/37001.mdb"), "earlier file");
  struct Case {
    const char* name;
    const char* code;
    QByteArray original;  // empty: no first-start copy at all
    QString message;      // the start of what the user is told
  };
  const Case cases[] = {
      {"no first-start copy", "37001", {}, QStringLiteral("無法找到原始資料庫 ")},
      {"a first-start copy that is no database", "37001", "not a database",
       QStringLiteral("錯誤代碼：")},
      {"a code that is no agency code", "../..", "", QStringLiteral("機關代碼「../..」")},
  };
  const QByteArray shipped = folder.read(QStringLiteral("BACKUP/tavo-o.mdb"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(folder.path(QStringLiteral("BACKUP/tavo-o.mdb")));
    // A null original means no copy at all. An empty but non-null one restores the shipped copy,
    // so only the bad code is at fault in that case.
    if (!c.original.isNull()) {
      folder.write(QStringLiteral("BACKUP/tavo-o.mdb"),
                   c.original.isEmpty() ? shipped : c.original);
    }
    prompter.clear();
    EXPECT_FALSE(generate(c.code, "甲機關"));
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_TRUE(prompter.texts().front().startsWith(c.message))
        << prompter.texts().front().toStdString();
    // Each refusal or failure beeps 10 times before its single message.
    EXPECT_EQ(prompter.shown().front().beepsBefore, 10);
    EXPECT_EQ(folder.read(QStringLiteral("BACKUP/37001.mdb")), QByteArray("earlier file"));
    QStringList files = backupFiles();
    files.removeAll(QStringLiteral("tavo-o.mdb"));
    EXPECT_EQ(files, QStringList{QStringLiteral("37001.mdb")});  // nothing half written is left
  }
  // The bad code "../.." must not write any .mdb outside BACKUP; the root keeps only the working
  // database.
  EXPECT_TRUE(QDir(folder.root()).entryList({QStringLiteral("*.mdb")}, QDir::Files) ==
              QStringList{QStringLiteral("tavo.mdb")});
}

}  // namespace
}  // namespace varnholt
