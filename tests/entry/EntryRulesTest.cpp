/*
 * Tests EntryRules and the free functions wrongTotalDeparture, leavingDeparture and
 * storedDeparture, which work from the operation tags and an entry context (table letter, agency
 * code, upper flag and row label). From these they derive a form's title, whether its amount boxes
 * accept typing, its message key, and where the user goes when leaving a row. Each test builds
 * OperationTags with the local Tags helper and runs a table of cases. The departure functions take
 * the tags by reference and rewrite them, so most cases check the returned Departure and also an
 * expected "after" set of tags.
 */
#include <gtest/gtest.h>

#include "entry/EntryRules.h"
#include "store/OperationTags.h"

namespace varnholt {
namespace {

// Expected messages join their lines with CR LF, and most breaks are doubled to leave a blank line
// between lines.
const QString kCrLf = QStringLiteral("\r\n");

// The fields are in the order menA, menB, menE, menX, addMarker, so a case can brace-initialize
// only the leading ones and the rest stay empty strings.
struct Tags {
  const char* menA = "";
  const char* menB = "";
  const char* menE = "";
  const char* menX = "";
  const char* addMarker = "";  // of the form's table

  // Only one addMarker slot is filled, the one for the given table letter, so a test sees the
  // marker only when it uses the same letter it built the tags with.
  OperationTags make(QChar letter) const {
    OperationTags tags;
    tags.menA = QString::fromLatin1(menA);
    tags.menB = QString::fromLatin1(menB);
    tags.menE = QString::fromLatin1(menE);
    tags.menX = QString::fromLatin1(menX);
    // The menu number is one-based and the array is zero-based; the tests below treat 'B' as slot
    // 0.
    tags.addMarker[static_cast<size_t>(OperationTags::menuNumberOfLetter(letter) - 1)] =
        QString::fromLatin1(addMarker);
    return tags;
  }
};

// The braces follow EntryContext's field order: letter, agency, upper, row. Upper defaults to
// false and only the upper-agency cases set it.
EntryContext contextOf(char letter, const char* agency, const QString& row, bool upper = false) {
  return {QLatin1Char(letter), QString::fromLatin1(agency), upper, row};
}

// The caller's title gets " － <row>資料" appended. A chosen agency in menX adds the session agency's
// code, and an addMarker equal to the row adds "新增 ". When the caller already ends with " － 37001
// 年資料", the last case shows that suffix removed and the code moved after the first segment
// instead.
TEST(EntryRules, TitleOfEachSituation) {
  struct Case {
    Tags tags;
    const char* agency;
    char letter;
    const char16_t* row;
    const char16_t* caller;
    const char16_t* title;
  };
  for (const Case& c : {
           Case{{"A1"},
                "37001",
                'B',
                u"5月",
                u"登錄資料 － 當年度經常門",
                u"登錄資料 － 當年度經常門 － 5月資料"},
           Case{{"A1", "", "E1"},
                "37001",
                'B',
                u"應付數",
                u"查詢資料 － 當年度經常門",
                u"查詢資料 － 當年度經常門 － 應付數資料"},
           Case{{"A1", "", "", "37009"},
                "37001",
                'B',
                u"5月",
                u"登錄資料 － 當年度經常門",
                u"登錄資料 － 當年度經常門 － 37001 － 5月資料"},
           Case{{"", "3B21"},
                "37000",
                'B',
                u"37005",
                u"彙整資料 － 3 月份 － 當年度經常門",
                u"彙整資料 － 3 月份 － 當年度經常門 － 37005資料"},
           Case{{"", "3B21", "", "", "37009"},
                "37000",
                'B',
                u"37009",
                u"彙整資料 － 3 月份 － 當年度經常門",
                u"彙整資料 － 3 月份 － 當年度經常門 － 新增 37009資料"},
           Case{{"A2", "B22", "E2", "37001"},
                "37000",
                'A',
                u"3月",
                u"查詢資料 － 當年度資本門 － 37001 年資料",
                u"查詢資料 － 37001 － 當年度資本門 － 3月資料"},
       }) {
    // The tags are built with the case's own letter so that the addMarker of the fifth case lands
    // in the slot EntryRules looks at.
    const OperationTags tags = c.tags.make(QLatin1Char(c.letter));
    const EntryRules rules(tags, contextOf(c.letter, c.agency, QString::fromUtf16(c.row)));
    EXPECT_EQ(rules.title(QString::fromUtf16(c.caller)), QString::fromUtf16(c.title));
  }
}

// Boxes are disabled on the 累計 row, in query mode (menE set), and on the consolidating agency's
// own row, where the row equals the agency code. They stay enabled on a subordinate's row and on a
// row being added.
TEST(EntryRules, SumRowsAndQueryModeCannotBeTyped) {
  struct Case {
    Tags tags;
    const char* agency;
    const char16_t* row;
    bool enabled;
  };
  for (const Case& c :
       {Case{{"A1"}, "37001", u"5月", true}, Case{{"A1"}, "37001", u"累計", false},
        Case{{"A1", "", "E1"}, "37001", u"5月", false}, Case{{"", "3B21"}, "37000", u"37005", true},
        Case{{"", "3B21"}, "37000", u"37000", false},
        Case{{"", "3B21", "", "", "37009"}, "37000", u"37009", true},
        Case{{"", "3B21", "E1"}, "37000", u"37005", false}}) {
    const OperationTags tags = c.tags.make(QLatin1Char('B'));
    const EntryRules rules(tags, contextOf('B', c.agency, QString::fromUtf16(c.row)));
    // The row label is streamed out so that a failing case can be told apart inside the loop.
    EXPECT_EQ(rules.boxesEnabled(), c.enabled) << QString::fromUtf16(c.row).toStdString();
  }
}

// With menB "13B22" and row 37005 the key is the row code, then the period digits before 'B', then
// the table letter in lower case: "37005" + "13" + "a".
TEST(EntryRules, MessageKeyIsCodePeriodAndKeyLetterAndNeverForTheOwnRowOrAQuery) {
  OperationTags tags = Tags{"", "13B22"}.make(QLatin1Char('A'));
  EntryRules subordinate(tags, contextOf('A', "37000", QStringLiteral("37005")));
  EXPECT_TRUE(subordinate.recordsMessage());
  EXPECT_EQ(subordinate.messageKey(), QStringLiteral("3700513a"));
  EXPECT_FALSE(EntryRules(tags, contextOf('A', "37000", QStringLiteral("37000"))).recordsMessage());
  // The tags are changed after construction on purpose: subordinate must then report no message,
  // so EntryRules has to read the same OperationTags object rather than a copy taken when it was
  // built.
  tags.menE = QStringLiteral("E2");
  EXPECT_FALSE(subordinate.recordsMessage());
}

// Step by step where a wrong total that cannot be stored sends the user.
TEST(EntryRules, WrongTotalSendsTheUserWhereTheRowIsCorrected) {
  // These lines lead into consolidated editing; each case appends the row it names, such as "修改 3月
  // 37001 機關資料。".
  const QString editingLines =
      QStringLiteral("合計錯誤！！　按〔確定〕後，直接進入") + kCrLf + kCrLf +
      QStringLiteral("主畫面　彙整資料[B]　2.編修資料[2]　1.當年度經常門[1]　") + kCrLf + kCrLf;
  // The full message for every case whose destination is ConsolidationMessages.
  const QString messagesRoute =
      QStringLiteral("合計錯誤！！　按〔確定〕後，直接進入　") + kCrLf + kCrLf +
      QStringLiteral("主畫面　彙整資料[B]　3.彙整訊息[3]　查詢相關訊息，並至") + kCrLf + kCrLf +
      QStringLiteral("主畫面　彙整資料[B]　2.編修資料[2]　1.當年度經常門[1]　修改資料。");
  // after holds the tags expected once wrongTotalDeparture has rewritten them.
  struct Case {
    const char* name;
    Tags tags;
    const char* agency;
    bool upper;
    const char16_t* row;
    QString message;
    Destination destination;
    const char16_t* title;
    bool hideMain;
    bool closeRecordset;
    Tags after;
  };
  const Case cases[] = {
      {"agency of the own group in a month table",
       {"", "3B21", "E1"},
       "37000",
       false,
       u"37005",
       editingLines + QStringLiteral("修改 37005 機關資料。"),
       Destination::ConsolidatedEditing,
       u"",
       true,
       true,
       {"", "3B21", ""}},
      {"period of a chosen subordinate agency",
       {"A1", "B21", "E1", "37001"},
       "37000",
       false,
       u"3月",
       editingLines + QStringLiteral("修改 3月 37001 機關資料。"),
       Destination::ConsolidatedEditing,
       u"彙整資料 － 3 月份 － 當年度經常門",
       false,
       true,
       {"", "3B21", "", ""}},
      {"payables of a chosen subordinate agency",
       {"A1", "B21", "E1", "37001"},
       "37000",
       false,
       u"13月",
       editingLines + QStringLiteral("修改 13月 37001 機關資料。"),
       Destination::ConsolidatedEditing,
       u"彙整資料 － 應付數 － 當年度經常門",
       false,
       true,
       {"", "13B21", "", ""}},
      {"period of a chosen consolidating agency",
       {"A1", "B21", "E1", "38000"},
       "37000",
       false,
       u"5月",
       messagesRoute,
       Destination::ConsolidationMessages,
       u"彙整資料 － 彙整訊息 － 應付數",
       false,
       true,
       {"", "13e", "", ""}},
      {"individual agency in query mode",
       {"A1", "", "E1"},
       "37001",
       false,
       u"5月",
       QStringLiteral("合計錯誤！！　按〔確定〕後，直接進入　") + kCrLf + kCrLf +
           QStringLiteral("主畫面　登錄資料[A]　1.當年度經常門[1]　") + kCrLf + kCrLf +
           QStringLiteral("修改 5月  月資料。"),
       Destination::Caller,
       u"",
       false,
       false,
       {"A1", "", ""}},
      {"own row of a month table",
       {"", "7B21"},
       "37000",
       false,
       u"37000",
       messagesRoute,
       Destination::ConsolidationMessages,
       u"彙整資料 － 彙整訊息 － 7 月份",
       false,
       true,
       {"", "7e", ""}},
      {"own row of the payables table",
       {"", "13B21", "E1"},
       "37000",
       false,
       u"37000",
       messagesRoute,
       Destination::ConsolidationMessages,
       u"彙整資料 － 彙整訊息 － 應付數",
       false,
       true,
       {"", "13e", ""}},
      {"累計 of a chosen agency's periods",
       {"A1", "B21", "E1", "37001"},
       "37000",
       false,
       u"累計",
       messagesRoute,
       Destination::ConsolidationMessages,
       u"彙整資料 － 彙整訊息 － 應付數",
       false,
       true,
       {"", "13e", "", ""}},
      {"累計 of an individual agency",
       {"A1"},
       "37001",
       false,
       u"累計",
       QStringLiteral("合計錯誤！！　請檢查月資料。"),
       Destination::Caller,
       u"",
       false,
       false,
       {"A1", "", ""}},
      {"累計 of an individual agency in query mode",
       {"", "", "E1"},
       "37001",
       false,
       u"累計",
       QStringLiteral("合計錯誤！！　請至") + kCrLf + kCrLf +
           QStringLiteral("主畫面　登錄資料[A]　1.當年度經常門[1]　檢查月資料。"),
       Destination::Caller,
       u"",
       false,
       false,
       {"A1", "", ""}},
      {"another group's agency in an upper agency's month table",
       {"", "4B21", "E1"},
       "63000",
       true,
       u"37000",
       messagesRoute,
       Destination::ConsolidationMessages,
       u"彙整資料 － 彙整訊息 － 4 月份",
       false,
       true,
       {"", "4e", ""}},
  };
  // For example, "period of a chosen subordinate agency" turns menB "B21" with row "3月" into
  // "3B21", clears menA, menE and menX, and keeps the main window shown. Row "13月" gives "13B21"
  // and the 應付數 title instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OperationTags tags = c.tags.make(QLatin1Char('B'));
    // menC is filled so that the messages destination can be seen to clear it.
    tags.menC = QStringLiteral("C3");
    const Departure d =
        wrongTotalDeparture(tags, contextOf('B', c.agency, QString::fromUtf16(c.row), c.upper));
    EXPECT_EQ(d.message, c.message);
    EXPECT_EQ(d.destination, c.destination);
    EXPECT_EQ(d.title, QString::fromUtf16(c.title));
    EXPECT_EQ(d.hideMainWindow, c.hideMain);
    EXPECT_EQ(d.closeSharedRecordset, c.closeRecordset);
    EXPECT_EQ(tags.menA, QString::fromLatin1(c.after.menA));
    EXPECT_EQ(tags.menB, QString::fromLatin1(c.after.menB));
    EXPECT_EQ(tags.menE, QString::fromLatin1(c.after.menE));
    EXPECT_EQ(tags.menX, QString::fromLatin1(c.after.menX));
    // On the messages route menB becomes the period followed by "e" (for example "7B21" becomes
    // "7e"), and the messages tag must equal that new menB.
    if (c.destination == Destination::ConsolidationMessages) {
      EXPECT_TRUE(tags.menC.isEmpty());
      EXPECT_EQ(tags.messages, tags.menB);
    }
  }
}

// Table D is menu item 3 and table C item 4, and menA keeps its "A3". For table A, a chosen
// agency's "12月" row puts the period before menB ("B22" becomes "12B22") and names "12 月份" in the
// title.
TEST(EntryRules, OtherTablesNameTheirOwnMenuItems) {
  OperationTags tags = Tags{"A3", "", "E3"}.make(QLatin1Char('D'));
  const Departure d = wrongTotalDeparture(tags, contextOf('D', "37001", QStringLiteral("2月")));
  EXPECT_TRUE(d.message.contains(QStringLiteral("主畫面　登錄資料[A]　3.以前年度經常門[3]　")));
  EXPECT_EQ(tags.menA, QStringLiteral("A3"));
  EXPECT_EQ(tableMenuItem(QLatin1Char('C')), QStringLiteral("4.以前年度資本門[4]"));

  tags = Tags{"", "B22", "E2", "37001"}.make(QLatin1Char('A'));
  EXPECT_EQ(wrongTotalDeparture(tags, contextOf('A', "37000", QStringLiteral("12月"))).title,
            QStringLiteral("彙整資料 － 12 月份 － 當年度資本門"));
  EXPECT_EQ(tags.menB, QStringLiteral("12B22"));
}

// Leaving never shows a message and always returns to the caller. Only a subordinate's row of a
// month table outside query mode records a message, and only the upper agency's own row keeps the
// shared recordset open.
TEST(EntryRules, LeavingWithoutStoring) {
  struct Case {
    const char* name;
    Tags tags;
    const char* agency;
    bool upper;
    const char* row;
    bool recordMessage;
    bool closeRecordset;
    Tags after;
  };
  const Case cases[] = {
      {"individual agency", {"A1"}, "37001", false, "5月", false, true, {"A1"}},
      {"individual agency in query mode",
       {"", "", "E1"},
       "37001",
       false,
       "5月",
       false,
       true,
       {"A1", "", "E1"}},
      {"subordinate row of a month table",
       {"", "3B21"},
       "37000",
       false,
       "37005",
       true,
       true,
       {"", "3B21"}},
      {"own row of a month table",
       {"", "3B21"},
       "37000",
       false,
       "37000",
       false,
       true,
       {"", "3B21"}},
      {"row being added",
       {"", "3B21", "", "", "37009"},
       "37000",
       false,
       "37009",
       false,
       true,
       {"", "3B21"}},
      {"query of a month table",
       {"", "3B21", "E1"},
       "37000",
       false,
       "37005",
       false,
       true,
       {"", "3B21", "E1"}},
      {"upper agency, own row",
       {"", "3B21", "E1"},
       "63000",
       true,
       "63000",
       false,
       false,
       {"", "3B21", "E1"}},
      {"upper agency, a group row",
       {"", "3B21", "E1"},
       "63000",
       true,
       "37000",
       false,
       true,
       {"", "3B21", "E1"}},
      {"consolidating agency's period list",
       {"A1", "B21", "E1", "37001"},
       "37000",
       false,
       "3月",
       false,
       true,
       {"", "B21", "E1", "37001"}},
      {"individual agency with a chosen agency",
       {"A1", "", "E1", "37002"},
       "37001",
       false,
       "3月",
       false,
       true,
       {"", "", "E1", ""}},
  };
  // The "after" tags show the rewrites: query mode for an individual agency restores menA "A1", a
  // consolidating agency's period list drops menA, and an individual agency with a chosen agency
  // loses menA and menX. Each case clears addMarker.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OperationTags tags = c.tags.make(QLatin1Char('B'));
    const Departure d =
        leavingDeparture(tags, contextOf('B', c.agency, QString::fromUtf8(c.row), c.upper));
    EXPECT_EQ(d.destination, Destination::Caller);
    EXPECT_TRUE(d.message.isEmpty());
    EXPECT_EQ(d.recordMessage, c.recordMessage);
    EXPECT_EQ(d.closeSharedRecordset, c.closeRecordset);
    EXPECT_EQ(tags.menA, QString::fromLatin1(c.after.menA));
    EXPECT_EQ(tags.menB, QString::fromLatin1(c.after.menB));
    EXPECT_EQ(tags.menE, QString::fromLatin1(c.after.menE));
    EXPECT_EQ(tags.menX, QString::fromLatin1(c.after.menX));
    EXPECT_TRUE(tags.addMarker[0].isEmpty());
  }
}

// Storing the row that was being added clears its add marker and records a message, but menB keeps
// its period "3B21".
TEST(EntryRules, AStoredRowOfAMonthTableIsRecordedAsCorrect) {
  OperationTags tags = Tags{"", "3B21", "", "", "37009"}.make(QLatin1Char('B'));
  Departure d = storedDeparture(tags, contextOf('B', "37000", QStringLiteral("37009")));
  EXPECT_TRUE(d.recordMessage);
  EXPECT_TRUE(d.closeSharedRecordset);
  EXPECT_TRUE(tags.addMarker[0].isEmpty());
  EXPECT_EQ(tags.menB, QStringLiteral("3B21"));

  tags = Tags{"A1"}.make(QLatin1Char('B'));
  d = storedDeparture(tags, contextOf('B', "37001", QStringLiteral("5月")));
  EXPECT_FALSE(d.recordMessage);
  EXPECT_FALSE(d.closeSharedRecordset);  // the list goes on with it
  EXPECT_EQ(tags.menA, QStringLiteral("A1"));
}

}  // namespace
}  // namespace varnholt
