/*
 * Tests the text rules of amount_entry behind the amount boxes. formatted regroups typed text with
 * commas, and tooLong limits its length by box kind. signAccepted checks where the minus sign
 * stands. keptCharacters filters keystrokes, withoutLastCharacter handles Backspace, and value
 * parses grouped text into a number.
 */
#include <gtest/gtest.h>

#include "entry/AmountEntry.h"

namespace varnholt {
namespace {

using namespace amount_entry;

TEST(AmountEntry, ChangedTextIsRegroupedUnlessItIsNoNumber) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  // Empty text shows as 0, leading zeros drop, and "-0" becomes 0. A lone "-" stays, so typing can
  // go on. Text with a minus anywhere but in front is left exactly as typed.
  for (const Case& c :
       {Case{"", "0"}, Case{"1234", "1,234"}, Case{"1,2345", "12,345"}, Case{"05", "5"},
        Case{"-", "-"}, Case{"-1234567", "-1,234,567"}, Case{"-0", "0"}, Case{"5-", "5-"},
        Case{"--5", "--5"}, Case{"1-2", "1-2"}, Case{"999999999999", "999,999,999,999"}}) {
    EXPECT_EQ(formatted(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
  }
}

TEST(AmountEntry, AmountBoxesTakeTwelveDigitsAndTheTotalThirteen) {
  struct Case {
    const char* typed;
    bool totalBox;
    bool tooLong;
  };
  // The limit counts characters, minus sign included. In an amount box, "-99999999999" (eleven
  // digits plus sign) fits while "-999999999999" does not, and the seventeen characters of
  // "1-1-1-…" are too long.
  for (const Case& c : {Case{"999999999999", false, false}, Case{"1000000000000", false, true},
                        Case{"-99999999999", false, false}, Case{"-999999999999", false, true},
                        Case{"9999999999999", true, false}, Case{"10000000000000", true, true},
                        Case{"-999999999999", true, false}, Case{"-9999999999999", true, true},
                        Case{"1-1-1-1-1-1-1-1-1", false, true}}) {
    EXPECT_EQ(tooLong(formatted(QString::fromLatin1(c.typed)), c.totalBox), c.tooLong)
        << c.typed << (c.totalBox ? " total" : " amount");
  }
}

TEST(AmountEntry, MinusSignOnlyInFrontOfSomething) {
  struct Case {
    const char* text;
    bool accepted;
  };
  for (const Case& c : {Case{"0", true}, Case{"12,345", true}, Case{"-5", true},
                        Case{"-12,345", true}, Case{"-", false}, Case{"5-", false},
                        Case{"--5", false}, Case{"-5-", false}, Case{"1-2", false}}) {
    EXPECT_EQ(signAccepted(QString::fromLatin1(c.text)), c.accepted) << c.text;
  }
}

TEST(AmountEntry, KeysAndValues) {
  // Only ASCII digits and the minus survive; the letter, full-width digit, space and dot are
  // dropped.
  EXPECT_EQ(keptCharacters(QStringLiteral("1a-２ .9")), QStringLiteral("1-9"));
  EXPECT_EQ(withoutLastCharacter(QStringLiteral("12,345")), QStringLiteral("12,34"));
  // Removing from empty text gives empty text rather than failing.
  EXPECT_EQ(withoutLastCharacter(QString()), QString());
  // Fifteen grouped digits parse exactly into a double. Text that signAccepted rejects has no
  // value.
  EXPECT_EQ(value(QStringLiteral("-123,456,789,012,345")), -123456789012345.0);
  EXPECT_EQ(value(QStringLiteral("9,999,999,999,999")), 9999999999999.0);
  EXPECT_FALSE(value(QStringLiteral("-")).has_value());
  EXPECT_FALSE(value(QStringLiteral("5-")).has_value());
}

}  // namespace
}  // namespace varnholt
