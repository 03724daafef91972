/*
 * Checks the pure rules in monthly_list that need no window. They build the list's title from the
 * table letter and tags, decide entry or query mode, word the message for a row that does not add
 * up, label rows, and rewrite the tags when the list moves to another table.
 */
#include <gtest/gtest.h>

#include "entry/MonthlyListRules.h"
#include "store/OperationTags.h"

namespace varnholt {
namespace {

using namespace monthly_list;

// menE set means query mode and a "查詢資料" title even when menA is also set. Entry mode needs menA
// with menE empty, and menX adds " － <code> 年資料". With no tags the title is the bare table name
// and neither mode holds.
TEST(MonthlyListRules, TitleAndModeFollowTheTags) {
  struct Case {
    char letter;
    const char* menA;
    const char* menE;
    const char* menX;
    const char16_t* title;
    bool entry;
  };
  for (const Case& c : {
           Case{'B', "A1", "", "", u"登錄資料 － 當年度經常門", true},
           Case{'A', "A2", "", "", u"登錄資料 － 當年度資本門", true},
           Case{'B', "", "E1", "", u"查詢資料 － 當年度經常門", false},
           Case{'B', "A1", "E1", "", u"查詢資料 － 當年度經常門", false},
           Case{'C', "", "E4", "37001", u"查詢資料 － 以前年度資本門 － 37001 年資料", false},
           Case{'D', "", "", "", u"以前年度經常門", false},
       }) {
    OperationTags tags;
    tags.menA = QString::fromLatin1(c.menA);
    tags.menE = QString::fromLatin1(c.menE);
    tags.menX = QString::fromLatin1(c.menX);
    EXPECT_EQ(title(QLatin1Char(c.letter), tags), QString::fromUtf16(c.title));
    EXPECT_EQ(entryMode(tags), c.entry) << c.menA << "/" << c.menE;
    // Dereferencing the C string tests that menE is non-empty, which is the whole of queryMode's
    // rule here.
    EXPECT_EQ(queryMode(tags), *c.menE != '\0');
  }
}

// The row numbers are one-based with 累計 first, so 6 is 5月 and 14 the payables row. The payables
// message also drops "畫面" before "更正". rowLabel replaces only row 14's label and passes other
// labels through.
TEST(MonthlyListRules, BadRowMessageNamesTheMonthOrThePayables) {
  EXPECT_EQ(
      badRowMessage(QLatin1Char('B'), 6),
      QStringLiteral("【當年度經常門】5月 資料加總有誤，請按【確定】回【登錄資料】畫面更正。"));
  EXPECT_EQ(
      badRowMessage(QLatin1Char('D'), 14),
      QStringLiteral("【以前年度經常門】應付數 資料加總有誤，請按【確定】回【登錄資料】更正。"));
  EXPECT_EQ(rowLabel(14, QStringLiteral("13月")), QStringLiteral("應付數"));
  EXPECT_EQ(rowLabel(4, QStringLiteral("3月")), QStringLiteral("3月"));
}

// menE and the last digit of menB take the target's menu number; for C, "B21" becomes "B24" and
// "E1" becomes "E4". In these cases menA changes only when menB and menE are both empty, and the
// target's own monthlyList slot gets "A<n>" only when menA is set and menE empty.
TEST(MonthlyListRules, SwitchingTableMovesTheTagsAlong) {
  struct Case {
    const char* menA;
    const char* menB;
    const char* menE;
    char to;
    const char* wantA;
    const char* wantB;
    const char* wantE;
    const char* wantOwnTag;  // the target list's own tag
  };
  for (const Case& c :
       {Case{"A1", "", "", 'A', "A2", "", "", "A2"}, Case{"A1", "", "E1", 'D', "A1", "", "E3", ""},
        Case{"", "B21", "E1", 'C', "", "B24", "E4", ""},
        Case{"A3", "B23", "", 'B', "A3", "B21", "", "A1"}}) {
    OperationTags tags;
    tags.menA = QString::fromLatin1(c.menA);
    tags.menB = QString::fromLatin1(c.menB);
    tags.menE = QString::fromLatin1(c.menE);
    const QChar to = QLatin1Char(c.to);
    switchTable(tags, to);
    SCOPED_TRACE(c.to);
    EXPECT_EQ(tags.menA, QString::fromLatin1(c.wantA));
    EXPECT_EQ(tags.menB, QString::fromLatin1(c.wantB));
    EXPECT_EQ(tags.menE, QString::fromLatin1(c.wantE));
    EXPECT_EQ(tags.monthlyList[static_cast<size_t>(OperationTags::menuNumberOfLetter(to) - 1)],
              QString::fromLatin1(c.wantOwnTag));
  }
}

}  // namespace
}  // namespace varnholt
