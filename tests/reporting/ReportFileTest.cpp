/*
 * Tests the fixed-width report records and the production of the report archive. reportRecord lays
 * out one line per agency and table: a five-character code, a 15-character TOTAL field,
 * 13-character amount fields each starting with a comma, and CR LF at the end. It can also flag
 * values too wide for their fields. layOutTableFiles builds table files from stored rows.
 * ReportFile::produce checks the data, asks about zero totals, may send the user to a list through
 * the Navigator, and otherwise leaves UPLOAD holding only a zip of one table file per table and
 * month. Results are read from the prompter, navigator, session tags, UPLOAD and zip entries.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AgencyFixture.h"
#include "Fixtures.h"
#include "ZipContents.h"
#include "common/Prompter.h"
#include "exchange/TableFiles.h"
#include "reporting/ReportFile.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"
#include "store/WhoTxt.h"

namespace varnholt {
namespace {

using testing::Amounts;

// A field of a record: `text` padded with spaces to `width` (the comma included).
QByteArray field(const char* text, int width) {
  // The width includes the leading comma, so ",1500" in a 15-wide field gets ten trailing spaces.
  QByteArray bytes(text);
  return bytes + QByteArray(width - bytes.size(), ' ');
}

// Table D's 152-byte record is 5 + 15 + 10 × kAmountWidth + 2, which requires kAmountWidth to be
// 13.
QByteArray amountFields(std::initializer_list<const char*> values) {
  QByteArray bytes;
  for (const char* value : values) bytes += field(value, kAmountWidth);
  return bytes;
}

TEST(ReportRecord, FixedWidthFieldsWithTheCommaInFront) {
  // Table D: TOTAL 1500, A1 1000, A3 500 (A2 0), the rest 0.
  const QByteArray d = reportRecord(QLatin1Char('D'), QStringLiteral("37001"),
                                    {1500, 1000, 0, 500, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(d, "37001" + field(",1500", 15) +
                   amountFields({",1000", ",0", ",500", ",0", ",0", ",0", ",0", ",0", ",0", ",0"}) +
                   "\r\n");
  EXPECT_EQ(d.size(), 152);

  // A negative amount keeps its sign right after the comma; a null is a lone comma.
  bool fits = false;
  // A qlonglong and a double of -200 both print as "-200" with no decimals. The null prints
  // nothing after its comma.
  const QByteArray a =
      reportRecord(QLatin1Char('A'), QStringLiteral("37001"),
                   {QVariant::fromValue<qlonglong>(-200), -200.0, QVariant()}, &fits);
  EXPECT_TRUE(fits);
  EXPECT_TRUE(
      a.startsWith(QByteArray("37001" + field(",-200", 15) + field(",-200", 13) + field(",", 13))));

  // The lengths work out as 5 + 15 + n × 13 + 2, giving 17 amount fields for B (243), 13 for A and
  // C (191) and 10 for D (152). An empty value list still yields a full-length record.
  for (auto [letter, length] : {std::pair{'B', 243}, {'A', 191}, {'C', 191}, {'D', 152}}) {
    EXPECT_EQ(reportRecordLength(QLatin1Char(letter)), length) << letter;
    EXPECT_EQ(reportRecord(QLatin1Char(letter), QStringLiteral("37001"), {}).size(), length);
  }
}

// The limits are 14 characters for TOTAL and 12 for any other amount, with a minus sign counted as
// a character: -123456789012 is 13 characters and does not fit.
TEST(ReportRecord, ValuesWiderThanTheirFieldsAreFlagged) {
  struct Case {
    QVariantList values;  // TOTAL, A1
    bool fits;
  };
  const Case cases[] = {
      {{99999999999999.0, 999999999999.0}, true},  // 14 and 12 characters
      {{-9999999999999.0, -99999999999.0}, true},  // the same with the sign
      {{999999999999999.0, 0}, false},             // a 15-digit TOTAL
      {{0, 1234567890123.0}, false},               // a 13-digit amount
      {{0, -123456789012.0}, false},               // 12 digits and the sign
  };
  for (const Case& c : cases) {
    // fits is seeded with the opposite of the expected result, so a call that never writes it
    // fails the check.
    bool fits = !c.fits;
    reportRecord(QLatin1Char('C'), QStringLiteral("37001"), c.values, &fits);
    EXPECT_EQ(fits, c.fits) << c.values[0].toDouble() << " " << c.values[1].toDouble();
  }
}

class ReportFileTest : public testing::AgencyFixture {
 protected:
  void produce(const QString& month, const QString& archive) {
    ReportFile(seams()).produce(month, archive);
  }
  QStringList uploadFiles() const {
    return QDir(folder.path(QStringLiteral("UPLOAD"))).entryList(QDir::Files, QDir::Name);
  }
  // The tags as they stood when the Navigator was called, one line per call.
  void recordTagsAtCalls() {
    // The hook fires on each Navigator call and records the menA, menB, menC and menE tags as they
    // stood at that moment.
    navigator.onCall = [this](const QString& call) {
      const OperationTags& t = session->tags;
      tagsAtCalls.append(call + QStringLiteral(" | A=") + t.menA + QStringLiteral(" B=") + t.menB +
                         QStringLiteral(" C=") + t.menC + QStringLiteral(" E=") + t.menE);
    };
  }
  QStringList tagsAtCalls;
};

// The usual rows of a large table file are laid out on a quicker path than the rest; whatever
// a row holds, its record is the one reportRecord lays out from the stored values.
TEST_F(ReportFileTest, TableFilesLayOutEveryKindOfStoredValueAsTheRecordDoes) {
  startAs(QStringLiteral("37000"));
  const TableName table = TableName::month(QStringLiteral("37000"), 1, QLatin1Char('D'));
  const QString insert = QStringLiteral("INSERT INTO ") + table.quoted() +
                         QStringLiteral(" (U_NO, TOTAL, A1, A2, A3) VALUES (?1, ?2, ?3, ?4, ?5)");
  const QVariantList rows[] = {
      {QStringLiteral("37001"), 1500, -200, 0, QVariant()},
      {QStringLiteral("37002"), 99999999999999LL, -99999999999LL, 999999999999LL, 1},
      {QStringLiteral("37003"), 12.5, QStringLiteral("12 apples"), -0.25, 3},
      {QStringLiteral("370"), qlonglong{1} << 60, 100000000000000LL, 0, 0},
      {QStringLiteral("甲乙"), 1, 2, 3, 4},
      {QStringLiteral("370041"), 1, 2, 3, 4},
      {QStringLiteral("37005"), 1, 1234567890123LL, -123456789012LL, 5},
      {QVariant(), 7, 7, QVariant(), 7},
  };
  for (const QVariantList& row : rows) db().execute(insert, row);

  const TableFileSet set = layOutTableFiles(db(), QStringLiteral("37000"), QLatin1Char('D'), 1);

  QByteArray expected;
  for (const QVariantList& stored : db().rows(QStringLiteral("SELECT * FROM ") + table.quoted() +
                                              QStringLiteral(" ORDER BY rowid"))) {
    expected += reportRecord(QLatin1Char('D'), stored[0].toString(), stored.mid(1));
  }
  ASSERT_EQ(set.files.size(), 1u);
  EXPECT_EQ(set.files[0].bytes, expected);
  // Nine records: the eight inserted rows plus the own row that startAs sets up.
  EXPECT_EQ(set.files[0].bytes.size(), 9 * reportRecordLength(QLatin1Char('D')));
  ASSERT_TRUE(set.tooWide.has_value());
  // The first too-wide row in stored order is "370", whose 1 << 60 has 19 digits. Its name wins
  // over the later "37005", whose 13-digit amount is also too wide.
  EXPECT_EQ(set.tooWide->agency, QStringLiteral("370"));
}

// Month "3" yields 4 × 3 = 12 entries and month "13" yields 4 × 13 = 52, each entry a single
// record for agency 37001.
TEST_F(ReportFileTest, IndividualAgencyArchiveHoldsOneRecordPerTableAndMonth) {
  for (const auto& [month, archive, lastFile] :
       {std::tuple{"3", "370013u106.zip", "370013D.TXT"},
        std::tuple{"13", "3700113u106.zip", "3700113D.TXT"}}) {
    SCOPED_TRACE(month);
    startAs(QStringLiteral("37001"));
    fillAllPeriods(100);
    setPeriodRow(QLatin1Char('D'), 2, {{"TOTAL", 1500}, {"A1", 1000}, {"A3", 500}});
    setPeriodRow(QLatin1Char('B'), 2, {{"TOTAL", 7}, {"A1", 7}});
    setPeriodRow(QLatin1Char('B'), 3, {{"TOTAL", -200}, {"A1", -200}});
    // The earlier archive and the unrelated notes.txt are both gone afterwards; only the new
    // archive remains in UPLOAD.
    folder.write(QStringLiteral("UPLOAD/370012u106.zip"), "an earlier archive");
    folder.write(QStringLiteral("UPLOAD/notes.txt"), "anything");
    session->tags.menC = QString::fromLatin1(month) + QStringLiteral("C1");
    session->tags.chooser = QStringLiteral("C1");
    // The zero-total question is asked even when every total is 100. The queued Yes answers it, so
    // two prompts follow: the question, then the completion.
    prompter.queueAnswer(Answer::Yes);

    produce(QString::fromLatin1(month), QString::fromLatin1(archive));

    EXPECT_EQ(uploadFiles(), QStringList{QString::fromLatin1(archive)});
    const QMap<QString, QByteArray> entries =
        testing::zipContents(folder.path(QStringLiteral("UPLOAD/")) + QString::fromLatin1(archive));
    const int months = QByteArray(month).toInt();
    ASSERT_EQ(entries.size(), 4 * months);
    for (char c : kAlphabeticalOrder) {
      for (int k = 1; k <= months; ++k) {
        const QByteArray bytes =
            entries.value(tableFileName(QStringLiteral("37001"), k, QLatin1Char(c)));
        EXPECT_EQ(bytes.size(), reportRecordLength(QLatin1Char(c))) << c << k;
        EXPECT_TRUE(bytes.startsWith("37001,")) << c << k;
      }
    }
    EXPECT_TRUE(entries.contains(QString::fromLatin1(lastFile)));
    for (const char* name : {"370012D.TXT", "370013B.TXT"}) {
      EXPECT_EQ(entries.value(QString::fromLatin1(name)),
                testing::fixtureBytes(QString::fromLatin1(name)))
          << name;
    }
    // Period 2 of table B was set to 7, and its TOTAL field is checked against that value.
    EXPECT_TRUE(entries.value(QStringLiteral("370012B.TXT"))
                    .startsWith(QByteArray("37001" + field(",7", 15))));

    ASSERT_EQ(prompter.shown().size(), 2u);  // the question, then the completion
    const auto& done = prompter.shown().back();
    EXPECT_EQ(done.message.text, QStringLiteral("報送檔 ") + QString::fromLatin1(archive) +
                                     QStringLiteral(" 壓縮完畢\r\r檔案存在 ") +
                                     folder.path(QStringLiteral("UPLOAD")) +
                                     QStringLiteral(" 目錄下"));
    EXPECT_EQ(done.message.title, kMessageTitle);
    EXPECT_EQ(done.message.icon, Icon::None);
    EXPECT_EQ(done.beepsBefore, 10);
    EXPECT_TRUE(session->tags.menC.isEmpty());
    EXPECT_TRUE(session->tags.chooser.isEmpty());
    EXPECT_TRUE(navigator.calls.isEmpty());

    prompter.clear();
    QDir(folder.path(QStringLiteral("UPLOAD"))).removeRecursively();
    startOver();
  }
}

// The listing leaves out periods after the month being produced, so B 4 is not listed for month 3.
// It groups tables in a fixed order rather than the order the zeros were set. When there are no
// zero totals, the question still appears with an empty listing, and its default answer is No.
TEST_F(ReportFileTest, ZeroTotalQuestionListsMonthsPerTable) {
  struct Case {
    const char* month;
    std::vector<std::pair<char, int>> zeroMonths;
    QString listing;
  };
  const Case cases[] = {
      {"13", {{'A', 2}, {'A', 13}}, QStringLiteral("　當年度資本門：2月, 應付數\n\n")},
      {"3",
       {{'C', 1}, {'B', 3}, {'B', 4}},
       QStringLiteral("　當年度經常門：3月\n\n以前年度資本門：1月\n\n\n")},
      {"3", {}, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    startAs(QStringLiteral("37001"));
    fillAllPeriods(100);
    for (auto [letter, period] : c.zeroMonths) {
      setPeriodRow(QLatin1Char(letter), period, {{"TOTAL", 0}, {"A1", 0}});
    }
    prompter.queueAnswer(Answer::Yes);
    produce(QString::fromLatin1(c.month), QStringLiteral("x.zip"));

    ASSERT_FALSE(prompter.shown().empty());
    const Message& question = prompter.shown().front().message;
    EXPECT_EQ(question.text, QStringLiteral("合計數為 0 清單：\n\n") + c.listing +
                                 QStringLiteral("若資料無誤，繼續產生報送檔　請按【是】\n\n"
                                                "若須重新檢視資料，回主畫面　請按【否】"));
    EXPECT_EQ(question.buttons, Buttons::YesNo);
    EXPECT_EQ(question.defaultAnswer, Answer::No);
    EXPECT_EQ(question.icon, Icon::Warning);
    EXPECT_EQ(question.title, kMessageTitle);

    prompter.clear();
    startOver();
  }
}

// Any table with a bad row sends the user to the list of the first such table in a fixed order;
// with C and B bad, B's list opens. If the answer was No, B's list is opened as well. menB and
// menC survive only when no table is bad, and the restore hint appears only after No.
TEST_F(ReportFileTest, IndividualAgencyIsSentToTheListOfTheFirstBadTable) {
  const QString hint = QStringLiteral(
      "請利用【資料回復】功能回復資料　或　重新登錄，\r\n\r\n再執行【產生報送檔】作業。");
  struct Case {
    Answer answer;
    std::vector<char> badTables;
    std::vector<const char*> calls;
  };
  const Case cases[] = {
      {Answer::Yes, {'A'}, {"hideMainWindow | A=A2 B= C= E=", "openMonthlyList A | A=A2 B= C= E="}},
      {Answer::Yes,
       {'C', 'B'},
       {"hideMainWindow | A=A1 B= C= E=", "openMonthlyList B | A=A1 B= C= E="}},
      {Answer::No,
       {},
       {"hideMainWindow | A=A1 B=B1 C=5C1 E=", "openMonthlyList B | A=A1 B=B1 C=5C1 E="}},
      {Answer::No,
       {'D'},
       {"hideMainWindow | A=A3 B= C= E=", "openMonthlyList D | A=A3 B= C= E=",
        "hideMainWindow | A=A1 B= C= E=", "openMonthlyList B | A=A1 B= C= E="}},
  };
  for (const Case& c : cases) {
    QStringList calls;
    for (const char* call : c.calls) calls.append(QString::fromUtf8(call));
    SCOPED_TRACE(calls.join(QLatin1Char(';')).toStdString());
    startAs(QStringLiteral("37001"));
    fillAllPeriods(100);
    for (char letter : c.badTables) {
      // In period 5, TOTAL 10 against A1 9 is what makes the table bad.
      setPeriodRow(QLatin1Char(letter), 5, {{"TOTAL", 10}, {"A1", 9}});
    }
    folder.write(QStringLiteral("UPLOAD/370014u106.zip"), "last month");
    session->tags.menB = QStringLiteral("B1");
    session->tags.menC = QStringLiteral("5C1");
    tagsAtCalls.clear();
    recordTagsAtCalls();
    prompter.queueAnswer(c.answer);

    produce(QStringLiteral("5"), QStringLiteral("370015u106.zip"));

    EXPECT_EQ(tagsAtCalls, calls);
    // Only last month's archive is left, so no archive was made in any case.
    EXPECT_EQ(uploadFiles(), QStringList{QStringLiteral("370014u106.zip")});  // nothing made
    const bool hinted = prompter.texts().contains(hint);
    EXPECT_EQ(hinted, c.answer == Answer::No);
    if (hinted) {
      const auto& shown = prompter.shown().back();
      EXPECT_EQ(shown.message.title, QStringLiteral("Varnholt"));
      EXPECT_EQ(shown.message.icon, Icon::None);
      EXPECT_EQ(shown.beepsBefore, 10);
    }
    EXPECT_TRUE(session->tags.menA.isEmpty());  // cleared when the run ends

    prompter.clear();
    navigator.calls.clear();
    startOver();
  }
}

// 37001 is due from month 1 and lacks table A for month 5. 37002 is not due until month 6, so
// NOTIN holds only 37001, and menB reads "5B4" while the missing-agencies list is open.
TEST_F(ReportFileTest, ConsolidatingAgencyIsRefusedWhileASubordinateIsMissing) {
  startAs(QStringLiteral("37000"));
  addUnit(QStringLiteral("37001"), QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("12"));
  addUnit(QStringLiteral("37002"), QStringLiteral("乙"), QStringLiteral("6"), QStringLiteral("13"));
  for (char c : {'B', 'D', 'C'}) addMonthRow(5, QLatin1Char(c), QStringLiteral("37001"));
  folder.write(QStringLiteral("UPLOAD/370004v106.zip"), "last month");
  QStringList missingAtCall;
  // The state is recorded at the openMissingAgencies call only, because menB is cleared again once
  // the run ends.
  navigator.onCall = [&](const QString& call) {
    if (call != QLatin1String("openMissingAgencies")) return;
    missingAtCall.append(session->tags.menB);
    for (const QVariantList& row : db().rows(QStringLiteral("SELECT U_NO FROM NOTIN"))) {
      missingAtCall.append(row[0].toString());
    }
  };

  produce(QStringLiteral("5"), QStringLiteral("370005v106.zip"));

  ASSERT_EQ(prompter.shown().size(), 1u);
  const auto& shown = prompter.shown().front();
  EXPECT_EQ(
      shown.message.text,
      QStringLiteral("用途別資料未全部彙整！！　　請至\r\n\r\n主畫面　彙整資料[B]　未匯入機關[4]　"
                     "\r\n\r\n查詢詳細資料。"));
  EXPECT_EQ(shown.message.icon, Icon::Warning);
  EXPECT_EQ(shown.message.title, kMessageTitle);
  EXPECT_EQ(shown.beepsBefore, 10);
  EXPECT_EQ(navigator.calls,
            (QStringList{QStringLiteral("hideMainWindow"), QStringLiteral("openMissingAgencies")}));
  EXPECT_EQ(missingAtCall, (QStringList{QStringLiteral("5B4"), QStringLiteral("37001")}));
  EXPECT_EQ(uploadFiles(), QStringList{QStringLiteral("370004v106.zip")});
  EXPECT_TRUE(session->tags.menB.isEmpty());
}

// The subordinate's bad row is also written into the consolidating agency's own row for that
// earlier month, since that row is not recomputed. The message names the table of the first bad
// row found in a fixed order.
TEST_F(ReportFileTest, ConsolidatingAgencyIsToldWhichOwnRowIsWrong) {
  struct Case {
    std::vector<std::pair<int, char>> badRows;  // month, table of a subordinate's bad row
    QString message;
  };
  const Case cases[] = {
      {{{1, 'D'}}, QStringLiteral("以前年度經常門 資料有錯，請更新後再執行。")},
      {{{2, 'C'}, {1, 'A'}}, QStringLiteral("當年度資本門 資料有錯，請更新後再執行。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    startAs(QStringLiteral("37000"));
    for (auto [month, letter] : c.badRows) {
      // An earlier month: its own row is not recomputed, it already holds the sum.
      addMonthRow(month, QLatin1Char(letter), QStringLiteral("37001"), {{"TOTAL", 10}, {"A1", 9}});
      db().execute(QStringLiteral("UPDATE ") +
                   TableName::month(QStringLiteral("37000"), month, QLatin1Char(letter)).quoted() +
                   QStringLiteral(" SET TOTAL = 10, A1 = 9 WHERE U_NO = '37000'"));
    }
    folder.write(QStringLiteral("UPLOAD/370001v106.zip"), "last month");

    produce(QStringLiteral("2"), QStringLiteral("370002v106.zip"));

    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown().front().message.text, c.message);
    EXPECT_EQ(prompter.shown().front().beepsBefore, 10);
    // UPLOAD is emptied before the check fails, so even last month's archive is gone.
    EXPECT_TRUE(uploadFiles().isEmpty());  // emptied before the check, nothing made

    prompter.clear();
    startOver();
  }
}

// In the 37000 case the subordinates' -123456789012 and +123456789012 add up to 0, so the own row
// fits, but 37002's 13-character amount does not, and the refusal names 37002. In the last case
// every value sits exactly at its limit, so the archive is made.
TEST_F(ReportFileTest, ValueTooWideForItsFieldRefusesTheRun) {
  struct Case {
    const char* code;
    const char* month;
    int period;
    char letter;
    Amounts amounts;
    QString message;  // the start of the refusal; empty: the archive is made
  };
  const Case cases[] = {
      {"37001",
       "3",
       2,
       'B',
       {{"TOTAL", 1234567890123}, {"A1", 1234567890123}},
       QStringLiteral("機關 37001 2 月份 當年度經常門「人事費」的金額 1234567890123 超過")},
      {"37001",
       "13",
       13,
       'D',
       {{"TOTAL", 999999999999999}, {"A1", 999999999999999}},
       QStringLiteral("機關 37001 應付數 以前年度經常門「合計」的金額 999999999999999 超過")},
      {"37000",
       "1",
       1,
       'C',
       {{"TOTAL", -123456789012}, {"A1", -123456789012}},
       QStringLiteral(
           "機關 37002 1 月份 以前年度資本門「設備及投資－土地」的金額 -123456789012 超過")},
      {"37001",
       "3",
       2,
       'A',
       {{"TOTAL", 1999999999998},
        {"A1", 999999999999},
        {"A2", 999999999999},
        {"A3", -99999999999},
        {"A4", 99999999999}},
       QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    const QString code = QString::fromLatin1(c.code);
    startAs(code);
    if (code == QLatin1String("37001")) {
      fillAllPeriods(100);
      setPeriodRow(QLatin1Char(c.letter), c.period, c.amounts);
    } else {
      // Two subordinates that cancel out: the own row fits, the first one does not.
      addMonthRow(c.period, QLatin1Char(c.letter), QStringLiteral("37002"), c.amounts);
      addMonthRow(c.period, QLatin1Char(c.letter), QStringLiteral("37003"),
                  {{"TOTAL", 123456789012}, {"A1", 123456789012}});
    }
    prompter.queueAnswer(Answer::Yes);

    produce(QString::fromLatin1(c.month), QStringLiteral("archive.zip"));

    if (c.message.isEmpty()) {
      EXPECT_EQ(uploadFiles(), QStringList{QStringLiteral("archive.zip")});
      // The first 5 + 15 + 13 × 4 = 72 bytes cover the code, TOTAL and A1 to A4 of period 2's
      // table A.
      EXPECT_EQ(testing::zipContents(folder.path(QStringLiteral("UPLOAD/archive.zip")))
                    .value(QStringLiteral("370012A.TXT"))
                    .left(5 + 15 + 13 * 4),
                "37001" + field(",1999999999998", 15) + field(",999999999999", 13) +
                    field(",999999999999", 13) + field(",-99999999999", 13) +
                    field(",99999999999", 13));
    } else {
      EXPECT_TRUE(prompter.texts().back().startsWith(c.message)) << c.message.toStdString();
      EXPECT_EQ(prompter.shown().back().message.icon, Icon::Warning);
      EXPECT_TRUE(uploadFiles().isEmpty());
    }

    prompter.clear();
    QDir(folder.path(QStringLiteral("UPLOAD"))).removeRecursively();
    startOver();
  }
}

// The consolidating agency's own row sums every subordinate: 5 + 3 = 8. The upper agency's own row
// adds only its consolidating subordinate 37000, giving 5. Each B file holds 3 × 243 bytes: the
// own row, then the subordinates in the order they were added.
TEST_F(ReportFileTest, ConsolidatingArchivesHoldEveryRowInStoredOrder) {
  struct Case {
    const char* code;
    bool upper;
    const char* archive;
    const char* subordinate;  // a consolidating subordinate for the upper agency
    QStringList extraEntries;
  };
  const Case cases[] = {
      {"37000", false, "370004v106.zip", "37002", {}},
      {"63000",
       true,
       "630004m106.zip",
       "37000",
       {QStringLiteral("WHO.TXT"), QStringLiteral("TAVO.MDB")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    const QString code = QString::fromLatin1(c.code);
    const QString subordinate = QString::fromLatin1(c.subordinate);
    startAs(code, c.upper);
    // WHO.TXT is produced here so that an upper agency's archive can carry it; it is later
    // compared with BACKUP/WHO.TXT.
    whotxt::outputWhoTxt(db(), folder.folder());
    addUnit(subordinate, QStringLiteral("乙"), QStringLiteral("1"), QStringLiteral("13"));
    addUnit(QStringLiteral("37001"), QStringLiteral("甲"), QStringLiteral("1"),
            QStringLiteral("13"));
    for (char c2 : kAlphabeticalOrder) {
      for (int month = 1; month <= 4; ++month) {
        addMonthRow(month, QLatin1Char(c2), subordinate, {{"TOTAL", 5}, {"A1", 5}});
        addMonthRow(month, QLatin1Char(c2), QStringLiteral("37001"), {{"TOTAL", 3}, {"A1", 3}});
      }
    }

    // The lists of an earlier check, which this one replaces.
    db().execute(QStringLiteral("INSERT INTO NOTIN (U_NO, U_NAME) VALUES ('37009', '舊')"));

    produce(QStringLiteral("4"), QString::fromLatin1(c.archive));

    EXPECT_EQ(uploadFiles(), QStringList{QString::fromLatin1(c.archive)});
    QStringList due{QStringLiteral("37001"), subordinate};
    due.sort();
    QStringList allIn;
    for (const QVariantList& row :
         db().rows(QStringLiteral("SELECT U_NO FROM ALLIN ORDER BY U_NO")))
      allIn.append(row[0].toString());
    EXPECT_EQ(allIn, due);
    // The stale 37009 row inserted above is gone, showing that the check rebuilds NOTIN and ALLIN
    // rather than adding to them.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM NOTIN")).toInt(), 0);
    const QMap<QString, QByteArray> entries = testing::zipContents(
        folder.path(QStringLiteral("UPLOAD/")) + QString::fromLatin1(c.archive));
    QStringList expected = c.extraEntries;
    for (char c2 : kAlphabeticalOrder) {
      for (int k = 1; k <= 4; ++k) expected.append(tableFileName(code, k, QLatin1Char(c2)));
    }
    expected.sort();
    EXPECT_EQ(entries.keys(), expected);

    // The own row first (set up with the tables), then the rows as they were added; an upper
    // agency's own row adds only the consolidating subordinates.
    const QByteArray b1 = entries.value(tableFileName(code, 4, QLatin1Char('B')));
    const QString own = c.upper ? QStringLiteral(",5") : QStringLiteral(",8");
    ASSERT_EQ(b1.size(), 3 * 243);
    EXPECT_EQ(b1.left(20), code.toLatin1() + field(own.toLatin1().constData(), 15));
    EXPECT_EQ(b1.mid(243, 20), subordinate.toLatin1() + field(",5", 15));
    EXPECT_EQ(b1.mid(486, 20), "37001" + field(",3", 15));
    if (!c.upper) {
      EXPECT_EQ(b1, testing::fixtureBytes(QStringLiteral("370004B.TXT")));
    }

    if (c.upper) {
      EXPECT_EQ(entries.value(QStringLiteral("WHO.TXT")),
                folder.read(QStringLiteral("BACKUP/WHO.TXT")));
      // The TAVO.MDB entry is written to a temporary file and opened as a database to check the
      // own row of table 630004B and the WHO table.
      QTemporaryDir copy;
      QFile out(copy.path() + QStringLiteral("/TAVO.MDB"));
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(entries.value(QStringLiteral("TAVO.MDB")));
      out.close();
      Database copied(out.fileName());
      EXPECT_EQ(copied.scalar(QStringLiteral("SELECT TOTAL FROM \"630004B\" WHERE U_NO = '63000'"))
                    .toInt(),
                5);
      EXPECT_EQ(copied.scalar(QStringLiteral("SELECT U_NO FROM WHO")).toString(), code);
    }

    prompter.clear();
    QDir(folder.path(QStringLiteral("UPLOAD"))).removeRecursively();
    startOver();
  }
}

// With the own row of 370001A deleted, the run fails and shows a message beginning with its
// number, 3021. The run then returns to the main window, leaves UPLOAD empty and clears menC.
TEST_F(ReportFileTest, RunTimeFailureIsShownWithItsNumberAndTheRunEnds) {
  startAs(QStringLiteral("37000"));
  db().execute(QStringLiteral("DELETE FROM \"370001A\""));  // the own row is gone
  session->tags.menC = QStringLiteral("1C1");

  produce(QStringLiteral("1"), QStringLiteral("370001v106.zip"));

  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_TRUE(prompter.texts().front().startsWith(QStringLiteral("3021 ")));
  EXPECT_EQ(prompter.shown().front().message.title, QStringLiteral("Varnholt"));
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("showMainWindow")});
  EXPECT_TRUE(uploadFiles().isEmpty());
  EXPECT_TRUE(session->tags.menC.isEmpty());
}

TEST_F(ReportFileTest, TableFileThatCannotBeWrittenLeavesNoTableFiles) {
  startAs(QStringLiteral("37001"));
  fillAllPeriods(100);
  // A folder with the table file's name makes writing that file fail. The error, numbered 75,
  // follows the question, and every table file already written is removed along with any archive.
  folder.makeFolder(QStringLiteral("UPLOAD/370012B.TXT"));  // stands where a table file goes
  prompter.queueAnswer(Answer::Yes);

  produce(QStringLiteral("3"), QStringLiteral("370013u106.zip"));

  ASSERT_EQ(prompter.shown().size(), 2u);
  EXPECT_TRUE(prompter.texts().back().startsWith(QStringLiteral("75 ")));
  EXPECT_TRUE(uploadFiles().isEmpty());  // neither the files written before nor an archive
}

}  // namespace
}  // namespace varnholt
