/*
 * Tests for PasswordHash. Each call to hash gives a different stored text for the same password,
 * and matches compares case, length and trailing spaces exactly. An empty password is stored as an
 * empty text that only an empty answer matches. A stored text that is not a hash is compared as
 * clear text.
 */
#include <gtest/gtest.h>

#include "store/PasswordHash.h"

namespace varnholt {
namespace {

TEST(PasswordHash, StoredFormIsASaltedHashThatOnlyTheSamePasswordMatches) {
  const QString stored = PasswordHash::hash(QStringLiteral("ab1C"));
  EXPECT_FALSE(stored.contains(QStringLiteral("ab1C")));
  EXPECT_NE(PasswordHash::hash(QStringLiteral("ab1C")), stored);  // a new salt every time

  struct Case {
    const char* typed;
    bool matches;
  };
  // Each near miss differs from the password in one way: letter case, a dropped character, a
  // trailing space, or nothing typed at all.
  for (const Case& c : {Case{"ab1C", true}, Case{"ab1c", false}, Case{"AB1C", false},
                        Case{"ab1", false}, Case{"ab1C ", false}, Case{"", false}}) {
    EXPECT_EQ(PasswordHash::matches(stored, QString::fromLatin1(c.typed)), c.matches) << c.typed;
  }
}

TEST(PasswordHash, TheEmptyPasswordIsStoredEmptyAndMatchedOnlyByAnEmptyAnswer) {
  EXPECT_TRUE(PasswordHash::hash(QString()).isEmpty());
  EXPECT_TRUE(PasswordHash::matches(QString(), QString()));
  EXPECT_FALSE(PasswordHash::matches(QString(), QStringLiteral("*****")));
  EXPECT_FALSE(PasswordHash::matches(QString(), QStringLiteral(" ")));
}

TEST(PasswordHash, AStoredTextThatIsNoHashIsAPasswordInClearMatchedExactly) {
  EXPECT_TRUE(PasswordHash::matches(QStringLiteral("12345"), QStringLiteral("12345")));
  EXPECT_FALSE(PasswordHash::matches(QStringLiteral("aB1"), QStringLiteral("ab1")));
  // A stored text that starts like a hash but does not complete one is not matched by the answer
  // "x".
  EXPECT_FALSE(PasswordHash::matches(QStringLiteral("$argon2id$broken"), QStringLiteral("x")));
}

TEST(PasswordHash, ChineseCharactersAreHashedAsTheyWereTyped) {
  const QString stored = PasswordHash::hash(QStringLiteral("臺北"));
  EXPECT_TRUE(PasswordHash::matches(stored, QStringLiteral("臺北")));
  // Characters are compared as they were typed, so a variant form of the same character does not
  // match.
  EXPECT_FALSE(PasswordHash::matches(stored, QStringLiteral("台北")));
}

}  // namespace
}  // namespace varnholt
