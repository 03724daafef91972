/*
 * Tests Statement on the AgencyFixture's database through "SELECT typeof(?1), ?1", which hands
 * back the storage type SQLite gave the bound value and the value itself. The first test compares
 * each typed bind with the same value bound through a QVariant; the second checks which of
 * restart() and reset() keeps the bindings.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AgencyFixture.h"
#include "store/Database.h"

namespace varnholt {
namespace {

class StatementTest : public testing::AgencyFixture {};

// The typed binds store what the same value bound through a QVariant stores: the engine's type
// and the value read back.
TEST_F(StatementTest, TypedBindsStoreWhatAVariantStores) {
  struct Case {
    const char* what;
    std::function<void(Statement&)> typed;
    QVariant variant;
    const char* type;
  };
  const QString longText(100, QLatin1Char('x'));
  const QString chinese = QStringLiteral("37001-3月-當年度經常門");
  // The expected types show that a whole double (12.0, and -0.0 too) is stored as an integer,
  // while 12.5 and 1e16 stay real; the qint64 case is an odd number above 2^53, which no double
  // holds exactly, so it must stay an integer.
  const Case cases[] = {
      {"a code", [](Statement& s) { s.bind(1, QStringLiteral("37001")); }, QStringLiteral("37001"),
       "text"},
      {"a null text is empty text", [](Statement& s) { s.bind(1, QString()); }, QString(), "text"},
      {"Chinese text", [&](Statement& s) { s.bind(1, chinese); }, chinese, "text"},
      {"a long text", [&](Statement& s) { s.bind(1, QStringView(longText)); }, longText, "text"},
      {"a whole double", [](Statement& s) { s.bind(1, 12.0); }, 12.0, "integer"},
      {"a negative zero", [](Statement& s) { s.bind(1, -0.0); }, -0.0, "integer"},
      {"a fraction", [](Statement& s) { s.bind(1, 12.5); }, 12.5, "real"},
      {"a double too large to be exact", [](Statement& s) { s.bind(1, 1e16); }, 1e16, "real"},
      {"a large whole number", [](Statement& s) { s.bind(1, qint64{9007199254740993}); },
       QVariant::fromValue(qint64{9007199254740993}), "integer"},
      {"an int", [](Statement& s) { s.bind(1, 7); }, 7, "integer"},
      {"null", [](Statement& s) { s.bindNull(1); }, QVariant(), "null"},
  };
  Statement select = db().prepare(QStringLiteral("SELECT typeof(?1), ?1"));
  for (const Case& c : cases) {
    // reset() clears the bindings (see the second test), so nothing bound by the previous case can
    // reach this one.
    select.reset();
    c.typed(select);
    ASSERT_TRUE(select.step()) << c.what;
    // The typed results are copied out before the statement is reset and run again with the
    // QVariant bind.
    const QVariant typedType = select.value(0);
    const QVariant typedValue = select.value(1);
    select.reset();
    select.bind(1, c.variant);
    ASSERT_TRUE(select.step()) << c.what;
    EXPECT_EQ(typedType.toString(), QString::fromLatin1(c.type)) << c.what;
    EXPECT_EQ(select.value(0).toString(), QString::fromLatin1(c.type)) << c.what;
    // Comparing whole QVariants also checks the value's type, not only its text.
    EXPECT_EQ(typedValue, select.value(1)) << c.what;
  }
}

// The first step binds 5; after restart() ?1 still reads 5, and after reset() it reads as NULL.
TEST_F(StatementTest, RestartKeepsTheBindingsAndResetClearsThem) {
  Statement select = db().prepare(QStringLiteral("SELECT ?1"));
  select.bind(1, 5);
  ASSERT_TRUE(select.step());
  select.restart();
  ASSERT_TRUE(select.step());
  EXPECT_EQ(select.value(0).toLongLong(), 5);
  select.reset();
  ASSERT_TRUE(select.step());
  EXPECT_TRUE(select.value(0).isNull());
}

}  // namespace
}  // namespace varnholt
