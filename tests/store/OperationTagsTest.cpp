/*
 * Tests for OperationTags. They check how the menB tag text yields a consolidated period, letter
 * and mode, and how menu numbers 1 to 4 map to letters and tag texts. They also check that
 * clearTopMenus empties menA, menB, menC and menE but leaves menX as it was.
 */
#include <gtest/gtest.h>

#include "store/OperationTags.h"

namespace varnholt {
namespace {

TEST(OperationTags, ReadTheMeaningOfTheTagTexts) {
  struct Case {
    const char* menB;
    std::optional<int> period;
    QChar letter;
  };
  // In these cases the digit after "B2" follows the menu order tested below. "13B22" reads period
  // 13 and letter A. "B23" has no period but still gives D. "13B4" keeps period 13 with no letter.
  // "14B21" gives letter B, but period 14 is not accepted.
  for (const Case& c :
       {Case{"3B21", 3, QLatin1Char('B')}, Case{"13B22", 13, QLatin1Char('A')},
        Case{"B23", std::nullopt, QLatin1Char('D')}, Case{"7B24", 7, QLatin1Char('C')},
        Case{"13B4", 13, QChar()}, Case{"3b", 3, QChar()}, Case{"", std::nullopt, QChar()},
        Case{"14B21", std::nullopt, QLatin1Char('B')}}) {
    OperationTags tags;
    tags.menB = QString::fromLatin1(c.menB);
    EXPECT_EQ(tags.consolidatedPeriod(), c.period) << c.menB;
    EXPECT_EQ(tags.consolidatedLetter(), c.letter) << c.menB;
    // Consolidated mode depends only on menB being non-empty, even when neither period nor letter
    // can be read, as with "3b".
    EXPECT_EQ(tags.consolidatedMode(), !tags.menB.isEmpty());
  }
}

TEST(OperationTags, LettersAndTagTextsFollowTheMenuOrder) {
  // Menu numbers 1 to 4 map to B, A, D, C, not to alphabetical order. The tag texts carry the
  // number, so letter D gives "A3" and edit operation "B23".
  const QChar letters[] = {QLatin1Char('B'), QLatin1Char('A'), QLatin1Char('D'), QLatin1Char('C')};
  for (int number = 1; number <= 4; ++number) {
    const QChar letter = letters[number - 1];
    EXPECT_EQ(OperationTags::letterOfMenuNumber(number), letter);
    OperationTags tags;
    tags.menA = OperationTags::dataEntryTag(letter);
    tags.menE = OperationTags::queryOperation(letter);
    EXPECT_EQ(tags.menA, QStringLiteral("A") + QString::number(number));
    EXPECT_EQ(tags.dataEntryLetter(), letter);
    EXPECT_EQ(tags.queryLetter(), letter);
    EXPECT_TRUE(tags.queryMode());
    EXPECT_EQ(OperationTags::editOperation(letter), QStringLiteral("B2") + QString::number(number));
  }
  OperationTags tags;
  tags.menE = QStringLiteral("E5");
  // A query tag whose number is outside 1 to 4, such as "E5", yields a null letter.
  EXPECT_TRUE(tags.queryLetter().isNull());
}

TEST(OperationTags, ClearingTheTopMenusKeepsTheOthers) {
  OperationTags tags;
  tags.menA = QStringLiteral("A1");
  tags.menB = QStringLiteral("3B21");
  tags.menC = QStringLiteral("C1");
  tags.menE = QStringLiteral("E1");
  tags.menX = QStringLiteral("37001");
  tags.clearTopMenus();
  EXPECT_TRUE(tags.menA.isEmpty() && tags.menB.isEmpty() && tags.menC.isEmpty() &&
              tags.menE.isEmpty());
  EXPECT_EQ(tags.menX, QStringLiteral("37001"));
  // periodDisplay shows period 13 as a fixed text label instead of the number; period 3 shows as
  // its plain digits.
  EXPECT_EQ(periodDisplay(13), QStringLiteral("應付數"));
  EXPECT_EQ(periodDisplay(3), QStringLiteral("3"));
}

}  // namespace
}  // namespace varnholt
