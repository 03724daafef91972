/*
 * Runs the whole import on a fixture agency: archives are written into DOWNLOAD, prepare builds an
 * ImportPlan, and import runs it and returns the error flag. Each test then reads the month
 * tables, the ErrLog messages in key order and what is left in DOWNLOAD and DOWNLOAD/TEMP. The
 * cases cover a normal month, faulty lines, a four-digit code, an upper consolidating agency,
 * hostile codes, input that brings nothing, many archives with a repeated name, and preparing
 * without a run.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "ImportFixture.h"
#include "consolidation/ImportRun.h"
#include "store/Database.h"
#include "store/ReportLayout.h"

namespace varnholt {
namespace {

using testing::SubordinateArchives;

// Adds only the builder of the expected message rows to ImportFixture.
class ImportTest : public testing::ImportFixture {
 protected:
  // A code-0 message of a key as the import writes it.
  static QVariantList correct(const QString& label, const QString& key, const QString& month) {
    // Fields in the order messages() returns them: label, text, key, code and month; code "0" is
    // the correct case.
    return {label, QStringLiteral("資料正確。"), key, QStringLiteral("0"), month};
  }
};

TEST_F(ImportTest, AMonthArchiveBringsEveryEarlierMonthAndConsumesTheFiles) {
  startAs(QStringLiteral("37000"));
  addUnit(QStringLiteral("37001"), QStringLiteral("甲機關"));
  addUnit(QStringLiteral("37002"), QStringLiteral("乙機關"), QStringLiteral("1"),
          QStringLiteral("6"));
  // An old row of 37001 is replaced; 37002's row of month 4 stays.
  addMonthRow(2, QLatin1Char('B'), QStringLiteral("37001"), {{"TOTAL", 5}, {"A1", 5}});
  addMonthRow(4, QLatin1Char('B'), QStringLiteral("37002"), {{"TOTAL", 9}, {"A1", 9}});
  archives.individual(QStringLiteral("37001"), 3, download());
  archives.individual(QStringLiteral("37002"), 3, download());
  // An archive of another month is deleted without being read.
  archives.individual(QStringLiteral("37002"), 2, download());

  // Only the two month-3 archives remain after preparing, so the month-2 archive of 37002 is
  // deleted at this step.
  const ImportPlan plan = prepare(3);
  EXPECT_EQ(plan.outcome, ImportPlan::Outcome::Ready);
  // Each month-3 archive carries months 1 to 3: 2 agencies × 3 months × 4 tables gives 24 planned
  // files.
  EXPECT_EQ(plan.files.size(), 2u * 3u * 4u);
  EXPECT_EQ(downloadFiles(),
            (QStringList{QStringLiteral("370013u106.zip"), QStringLiteral("370023u106.zip")}));

  // false: the error flag stays clear when every file is correct.
  EXPECT_FALSE(testing::ImportFixture::import(3));

  for (int month = 1; month <= 3; ++month) {
    for (char c : kMenuOrder) {
      const QChar letter = QLatin1Char(c);
      const QString table = QStringLiteral("37000") + QString::number(month) + letter;
      double sum = 0;
      QStringList codes;
      // The stored order puts the own row 37000 first, then the subordinates by code.
      for (const QVariantList& row : rowsOf(table)) codes.append(row[0].toString());
      EXPECT_EQ(codes, (QStringList{QStringLiteral("37000"), QStringLiteral("37001"),
                                    QStringLiteral("37002")}))
          << table.toStdString();
      for (const char* code : {"37001", "37002"}) {
        const QString agency = QString::fromLatin1(code);
        const double sent = SubordinateArchives::amountOf(agency, month, letter);
        EXPECT_EQ(amount(table, agency, "TOTAL"), sent) << table.toStdString() << code;
        EXPECT_EQ(amount(table, agency, "A1"), sent) << table.toStdString() << code;
        sum += sent;
      }
      // The own row holds the sum of its subordinates.
      EXPECT_EQ(amount(table, QStringLiteral("37000"), "TOTAL"), sum) << table.toStdString();
    }
  }
  // Month 4 lies outside months 1 to 3 of the import, so 37002's old row keeps its 9.
  EXPECT_EQ(amount(QStringLiteral("370004B"), QStringLiteral("37002"), "TOTAL"), 9);

  const std::vector<QVariantList> log = messages();
  // One message per planned file: 24. Key order starts at 370011a and ends at 370023d.
  ASSERT_EQ(log.size(), 24u);
  EXPECT_EQ(log.front(), correct(QStringLiteral("37001-1月-當年度資本門"),
                                 QStringLiteral("370011a"), QStringLiteral("1")));
  EXPECT_EQ(log.back(), correct(QStringLiteral("37002-3月-以前年度經常門"),
                                QStringLiteral("370023d"), QStringLiteral("3")));
  // Both the archives and the extracted files in TEMP are gone after the run.
  EXPECT_TRUE(downloadFiles().isEmpty());
  EXPECT_TRUE(tempFiles().isEmpty());
}

// Each table file of 37001 holds a different fault, and every file gets its own message with the
// most serious code found in it.
TEST_F(ImportTest, FaultyLinesAreReportedAndOnlyTheFilesAgencyIsStored) {
  startAs(QStringLiteral("37000"));
  addUnit(QStringLiteral("37001"), QStringLiteral("甲機關"));
  addUnit(QStringLiteral("37002"), QStringLiteral("乙機關"));
  addMonthRow(1, QLatin1Char('A'), QStringLiteral("37001"), {{"TOTAL", 5}, {"A1", 5}});
  addMonthRow(1, QLatin1Char('A'), QStringLiteral("37002"), {{"TOTAL", 6}, {"A1", 6}});
  const QString code = QStringLiteral("37001");
  const QString other = QStringLiteral("37002");
  SubordinateArchives::custom(
      download() + QStringLiteral("/370012u106.zip"),
      {
          // A wrong total is stored all the same.
          {QStringLiteral("370011B.TXT"), tableFile(QLatin1Char('B'), {{code, 100, 90}})},
          // Another agency's line: no row, and the file's agency's old row is gone.
          {QStringLiteral("370011A.TXT"), tableFile(QLatin1Char('A'), {{other, 7, 7}})},
          {QStringLiteral("370011D.TXT"), QByteArrayLiteral("hello\r\n")},
          // The most serious line of the file gives the message.
          {QStringLiteral("370011C.TXT"),
           tableFile(QLatin1Char('C'), {{code, 10, 9}, {code, 20, 20}})},
          {QStringLiteral("370012D.TXT"),
           tableFile(QLatin1Char('D'), {{code, 8, 8}}) + "37001,1,1\r\n"},
          {QStringLiteral("370012B.TXT"), tableFile(QLatin1Char('B'), {{code, 1, 1}})},
      });
  // The same name in an archive read later wins, as in a flat extraction.
  SubordinateArchives::custom(
      download() + QStringLiteral("/370012v106.zip"),
      {{QStringLiteral("370012B.TXT"), tableFile(QLatin1Char('B'), {{code, 3, 3}})}});

  // true: faulty lines set the error flag, yet the other files are still stored.
  EXPECT_TRUE(testing::ImportFixture::import(2));

  // TOTAL 100 against A1 90 is stored as sent, with message code 1.
  EXPECT_EQ(amount(QStringLiteral("370001B"), code, "TOTAL"), 100);
  // The file for table A holds only 37002's line: 37001's old row of 5 is removed and no new one
  // is added.
  EXPECT_FALSE(rowExists(QStringLiteral("370001A"), code));
  EXPECT_EQ(amount(QStringLiteral("370001A"), other, "TOTAL"), 6);
  EXPECT_FALSE(rowExists(QStringLiteral("370001D"), code));
  // Three rows: the own row plus both lines of 37001, the one with the wrong total included.
  EXPECT_EQ(rowsOf(QStringLiteral("370001C")).size(), 3u);
  // The valid line is stored at 8, although the trailing malformed line makes the file's message
  // code 2.
  EXPECT_EQ(amount(QStringLiteral("370002D"), code, "TOTAL"), 8);
  // Both archives send 370012B.TXT; the v archive sorts after u, so its 3 replaces the 1.
  EXPECT_EQ(amount(QStringLiteral("370002B"), code, "TOTAL"), 3);
  // The own row of table A sums only what is left: 37002's 6.
  EXPECT_EQ(amount(QStringLiteral("370001A"), QStringLiteral("37000"), "TOTAL"), 6);

  const QString wrongTotal = QStringLiteral("資料已匯入：合計數錯誤。請向所屬機關 37001 查證。");
  const QString refused =
      QStringLiteral("資料不能匯入：內含機關代碼錯誤。請向所屬機關 37001 查證。");
  // The messages follow key order: month 1 tables a to d, then month 2 tables b and d.
  const std::vector<QVariantList> expected{
      {QStringLiteral("37001-1月-當年度資本門"), refused, QStringLiteral("370011a"),
       QStringLiteral("2"), QStringLiteral("1")},
      {QStringLiteral("37001-1月-當年度經常門"), wrongTotal, QStringLiteral("370011b"),
       QStringLiteral("1"), QStringLiteral("1")},
      {QStringLiteral("37001-1月-以前年度資本門"), wrongTotal, QStringLiteral("370011c"),
       QStringLiteral("1"), QStringLiteral("1")},
      {QStringLiteral("37001-1月-以前年度經常門"), refused, QStringLiteral("370011d"),
       QStringLiteral("2"), QStringLiteral("1")},
      correct(QStringLiteral("37001-2月-當年度經常門"), QStringLiteral("370012b"),
              QStringLiteral("2")),
      {QStringLiteral("37001-2月-以前年度經常門"), refused, QStringLiteral("370012d"),
       QStringLiteral("2"), QStringLiteral("2")},
  };
  EXPECT_EQ(messages(), expected);
  EXPECT_TRUE(downloadFiles().isEmpty());
}

// The code field is five bytes; "1234 " in its place must still be stored as agency 01234.
TEST_F(ImportTest, AFourDigitCodeIsTheAgencyWithALeadingZero) {
  startAs(QStringLiteral("01000"));
  addUnit(QStringLiteral("01234"), QStringLiteral("甲機關"));
  QByteArray line = tableFile(QLatin1Char('D'), {{QStringLiteral("01234"), 4, 4}});
  // Overwrites the first five bytes, where tableFile put "01234", with the four-digit form.
  line.replace(0, 5, "1234 ");
  SubordinateArchives::custom(download() + QStringLiteral("/012341u106.zip"),
                              {{QStringLiteral("012341D.TXT"), line}});
  EXPECT_FALSE(testing::ImportFixture::import(1));
  EXPECT_EQ(amount(QStringLiteral("010001D"), QStringLiteral("01234"), "TOTAL"), 4);
}

// 63000 imports a consolidating agency's archive, which carries its members' rows as well as its
// own.
TEST_F(ImportTest, AnUpperConsolidatingAgencyReplacesAWholeGroup) {
  startAs(QStringLiteral("63000"), true);
  addUnit(QStringLiteral("37000"), QStringLiteral("甲彙整機關"));
  addUnit(QStringLiteral("38000"), QStringLiteral("乙彙整機關"));
  for (char c : kMenuOrder) {
    const QChar letter = QLatin1Char(c);
    // 37050 belongs to group 37 without being in the archive, and 38000/38001 belong to another
    // group; all get 1000 in month 2.
    for (const char* old : {"37000", "37050", "38000", "38001"}) {
      addMonthRow(2, letter, QString::fromLatin1(old), {{"TOTAL", 1000}, {"A1", 1000}});
    }
  }
  const std::vector<QString> members{QStringLiteral("37001"), QStringLiteral("37002")};
  archives.consolidating(QStringLiteral("37000"), 2, members, download());

  EXPECT_FALSE(testing::ImportFixture::import(2));

  for (int month = 1; month <= 2; ++month) {
    for (char c : kMenuOrder) {
      const QChar letter = QLatin1Char(c);
      const QString table = QStringLiteral("63000") + QString::number(month) + letter;
      QStringList codes;
      for (const QVariantList& row : rowsOf(table)) codes.append(row[0].toString());
      const QStringList group{QStringLiteral("37000"), QStringLiteral("37001"),
                              QStringLiteral("37002")};
      // In month 2 the old 37050 row is gone with the rest of group 37, while group 38's rows
      // stay.
      const QStringList expected =
          month == 1 ? QStringList{QStringLiteral("63000")} + group
                     : QStringList{QStringLiteral("63000"), QStringLiteral("38000"),
                                   QStringLiteral("38001")} +
                           group;
      EXPECT_EQ(codes, expected) << table.toStdString();
      const double first = SubordinateArchives::amountOf(members[0], month, letter);
      const double second = SubordinateArchives::amountOf(members[1], month, letter);
      // 37000's row holds the sum of its two members as sent.
      EXPECT_EQ(amount(table, QStringLiteral("37000"), "TOTAL"), first + second);
      // The own row adds only the consolidating agencies' rows.
      EXPECT_EQ(amount(table, QStringLiteral("63000"), "TOTAL"),
                first + second + (month == 2 ? 1000 : 0));
    }
  }
  // One correct message per row.
  const std::vector<QVariantList> log = messages();
  // Three rows per group table (37000, 37001, 37002) × 4 tables × 2 months gives 24 messages.
  ASSERT_EQ(log.size(), 2u * 4u * 3u);
  EXPECT_EQ(log.front(), correct(QStringLiteral("37000-1月-當年度資本門"),
                                 QStringLiteral("370001a"), QStringLiteral("1")));
  EXPECT_EQ(log.back(), correct(QStringLiteral("37002-2月-以前年度經常門"),
                                QStringLiteral("370022d"), QStringLiteral("2")));
}

// Codes in a table file that carry quotes, semicolons and "--" are no agency codes: their lines
// add no row and are reported, the other lines are stored, and every table is still there. An
// upper consolidating agency takes any code in its files, so nothing but the code check stops
// them.
TEST_F(ImportTest, HostileCodesInATableFileAreRefusedLineByLine) {
  // Each hostile code replaces the first five bytes of a 37001 line; codes longer than five bytes
  // push the rest of the line along.
  startAs(QStringLiteral("63000"), true);
  addUnit(QStringLiteral("37000"), QStringLiteral("甲彙整機關"));
  QByteArray file = tableFile(QLatin1Char('B'), {{QStringLiteral("37000"), 5, 5}});
  for (const char* code : {"';--'", "1;--x", "\"37\";", "37;DROP TABLE UNIT;--"}) {
    QByteArray line = tableFile(QLatin1Char('B'), {{QStringLiteral("37001"), 1, 1}});
    line.replace(0, 5, code);
    file += line;
  }
  SubordinateArchives::custom(download() + QStringLiteral("/370001u106.zip"),
                              {{QStringLiteral("370001B.TXT"), file}});
  // Everything but the table of the file and the messages.
  const auto untouched = [this] {
    // Rows come as "table|values", so the file's table and ErrLog can be dropped by prefix.
    QStringList rows = wholeDatabase();
    rows.removeIf([](const QString& row) {
      return row.startsWith(QStringLiteral("630001B|")) ||
             row.startsWith(QStringLiteral("ErrLog|"));
    });
    return rows;
  };
  const QStringList before = untouched();

  // The refused lines set the error flag.
  EXPECT_TRUE(testing::ImportFixture::import(1));

  QStringList codes;
  for (const QVariantList& row : rowsOf(QStringLiteral("630001B"))) codes.append(row[0].toString());
  // Only the valid 37000 line adds a row; the own row holds its 5.
  EXPECT_EQ(codes, (QStringList{QStringLiteral("63000"), QStringLiteral("37000")}));
  EXPECT_EQ(amount(QStringLiteral("630001B"), QStringLiteral("63000"), "TOTAL"), 5);
  const std::vector<QVariantList> log = messages();
  // One message for the file's key 370001b, code 2.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log.front()[2], QStringLiteral("370001b"));
  EXPECT_EQ(log.front()[3], QStringLiteral("2"));
  // No other table or row changed, UNIT included.
  EXPECT_EQ(untouched(), before);
}

// Files that bring nothing are deleted; the import says why nothing came, and the database
// stays as it was.
TEST_F(ImportTest, BadInputIsDeletedAndChangesNothing) {
  // what labels the case, files sets up DOWNLOAD, outcome is the expected plan outcome, and
  // messageBoxes is the expected count of prompts shown.
  struct Case {
    const char* what;
    std::function<void()> files;
    ImportPlan::Outcome outcome;
    int messageBoxes;
  };
  const auto archiveOf = [this](const char* name,
                                std::vector<std::pair<QString, QByteArray>> files) {
    SubordinateArchives::custom(download() + QLatin1Char('/') + QString::fromUtf8(name), files);
  };
  // The cases run one after another on the same folder; each relies on the previous prepare having
  // emptied DOWNLOAD, which the loop checks.
  const Case cases[] = {
      {"no DOWNLOAD folder", [this] { QDir(download()).removeRecursively(); },
       ImportPlan::Outcome::NoArchive, 0},
      {"thousands of files no archive of the month",
       [this] {
         // 3000 names "3700100.TXT" to "3703099.TXT", none of them an archive; beside them come an
         // archive of month 2, a name with a space and a name that is not UTF-8.
         for (int i = 0; i < 3000; ++i) {
           folder.write(QStringLiteral("DOWNLOAD/%1.TXT").arg(37001 * 100 + i), "x");
         }
         archives.individual(QStringLiteral("37001"), 2, download());
         folder.write(QStringLiteral("DOWNLOAD/甲 機關3u106.zip"), "x");
         // A name written by a CP950 desktop, not UTF-8.
         const QByteArray raw = QFile::encodeName(download()) + "/\xa5\xd2.zip";
         ::close(::open(raw.constData(), O_CREAT | O_WRONLY, 0644));
       },
       ImportPlan::Outcome::NoArchive, 0},
      {"an archive that is no zip file",
       [this] { folder.write(QStringLiteral("DOWNLOAD/370013u106.zip"), "PK?"); },
       ImportPlan::Outcome::NoArchive, 1},
      {"an empty archive",
       [this] {
         // A zip made only of its end-of-central-directory record: readable, but holding no entry;
         // one prompt is expected.
         folder.write(QStringLiteral("DOWNLOAD/370013u106.zip"),
                      QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
       },
       ImportPlan::Outcome::NoArchive, 1},
      {"an archive without text files",
       [archiveOf] {
         archiveOf("370013u106.zip", {{QStringLiteral("TAVO.MDB"), "x"}});
       },
       ImportPlan::Outcome::NoArchive, 0},
      {"another agency's table files",
       [archiveOf] {
         // 380013B.TXT belongs to another group and WHO.TXT is no table-file name, so the archive
         // counts but yields NoTableFile.
         archiveOf("370013u106.zip",
                   {{QStringLiteral("380013B.TXT"),
                     tableFile(QLatin1Char('B'), {{QStringLiteral("38001"), 1, 1}})},
                    {QStringLiteral("WHO.TXT"), "37001"}});
       },
       ImportPlan::Outcome::NoTableFile, 0},
      {"a month after the chosen one",
       [archiveOf] {
         // Month 4 lies after the chosen month 3, and the name with a space does not match the
         // pattern.
         archiveOf("370013u106.zip",
                   {{QStringLiteral("370014B.TXT"),
                     tableFile(QLatin1Char('B'), {{QStringLiteral("37001"), 1, 1}})},
                    {QStringLiteral("37001 3B.TXT"), "x"}});
       },
       ImportPlan::Outcome::NoTableFile, 0},
  };
  startAs(QStringLiteral("37000"));
  addUnit(QStringLiteral("37001"), QStringLiteral("甲機關"));
  addUnit(QStringLiteral("38001"), QStringLiteral("乙機關"));
  addMonthRow(3, QLatin1Char('B'), QStringLiteral("37001"), {{"TOTAL", 5}, {"A1", 5}});
  // Taken once; every case must leave the database exactly like this.
  const std::string before = wholeDatabase().join(u'\n').toStdString();
  for (const Case& c : cases) {
    // Cleared so that each case counts only its own prompts.
    prompter.clear();
    c.files();
    const ImportPlan plan = prepare(3);
    EXPECT_EQ(plan.outcome, c.outcome) << c.what;
    EXPECT_EQ(static_cast<int>(prompter.shown().size()), c.messageBoxes) << c.what;
    EXPECT_TRUE(downloadFiles().isEmpty())
        << c.what << ": " << downloadFiles().join(u' ').toStdString();
    // TEMP exists after preparing even when nothing was extracted.
    EXPECT_TRUE(QDir(download() + QStringLiteral("/TEMP")).exists()) << c.what;
    EXPECT_TRUE(plan.files.empty()) << c.what;
    EXPECT_EQ(wholeDatabase().join(u'\n').toStdString(), before) << c.what;
  }
}

// Archives are read many at a time; the plan is still that of reading them one after the other
// in name order: files in name order, and a name met twice (ignoring case) taken from the archive
// read last, whose archive is consumed as well.
TEST_F(ImportTest, ManyArchivesGiveTheFilesOfReadingThemInNameOrder) {
  // 70 archives are enough for them to be read many at a time.
  startAs(QStringLiteral("37000"));
  QStringList codes;
  for (int n = 37001; n <= 37070; ++n) {
    codes.append(QString::number(n));
    addUnit(codes.back(), QStringLiteral("所屬機關"));
    archives.individual(codes.back(), 3, download());
  }
  // Another archive of 37001, read after its first one, sends table B of month 3 again.
  SubordinateArchives::custom(
      download() + QStringLiteral("/370013v106.zip"),
      {{QStringLiteral("370013b.txt"),
        tableFile(QLatin1Char('B'), {{QStringLiteral("37001"), 777, 777}})}});

  const ImportPlan plan = prepare(3);
  // 70 × 3 × 4 files: the repeated name of 37001 takes no extra entry.
  ASSERT_EQ(plan.files.size(), static_cast<size_t>(codes.size()) * 3u * 4u);
  // Strictly increasing names (ignoring case) prove name order and the absence of duplicates,
  // 370013b.txt against 370013B.TXT included.
  for (size_t k = 1; k < plan.files.size(); ++k) {
    EXPECT_LT(plan.files[k - 1].name.compare(plan.files[k].name, Qt::CaseInsensitive), 0)
        << plan.files[k].name.toStdString();
  }
  EXPECT_FALSE(testing::ImportFixture::import(3));

  // The v archive sorts after the u archive, so its 777 wins; table C still comes from the u
  // archive.
  EXPECT_EQ(amount(QStringLiteral("370003B"), QStringLiteral("37001"), "TOTAL"), 777);
  EXPECT_EQ(amount(QStringLiteral("370003C"), QStringLiteral("37001"), "TOTAL"),
            SubordinateArchives::amountOf(QStringLiteral("37001"), 3, QLatin1Char('C')));
  EXPECT_EQ(amount(QStringLiteral("370003B"), QStringLiteral("37070"), "TOTAL"),
            SubordinateArchives::amountOf(QStringLiteral("37070"), 3, QLatin1Char('B')));
  EXPECT_EQ(messages().size(), plan.files.size());
  // Both archives of 37001 are consumed, the one whose file was overridden included.
  EXPECT_TRUE(downloadFiles().isEmpty()) << downloadFiles().join(u' ').toStdString();
}

// The archives wait in DOWNLOAD until their files are stored: leaving the window without a run
// loses nothing.
TEST_F(ImportTest, ArchivesStayUntilTheRunHasStoredThem) {
  startAs(QStringLiteral("37000"));
  addUnit(QStringLiteral("37001"), QStringLiteral("甲機關"));
  archives.individual(QStringLiteral("37001"), 1, download());
  // Preparing twice gives the same four files, since the first prepare leaves the archive in
  // DOWNLOAD.
  ASSERT_EQ(prepare(1).files.size(), 4u);
  EXPECT_EQ(downloadFiles(), QStringList{QStringLiteral("370011u106.zip")});
  EXPECT_EQ(prepare(1).files.size(), 4u);
  EXPECT_FALSE(testing::ImportFixture::import(1));
  EXPECT_TRUE(downloadFiles().isEmpty());
  // One message per file of month 1's four tables.
  EXPECT_EQ(messages().size(), 4u);
}

}  // namespace
}  // namespace varnholt
