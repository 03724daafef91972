/*
 * Checks the rules for a subordinate agency's code, name and periods, used when one is added or
 * edited. The code is split into a two-character prefix and a three-character suffix; codeBoxes
 * decides which part is fixed and which is typed, from the working agency's code and whether it is
 * an upper consolidator. The leaving checks return an error text, or none, when a box is left; the
 * period checks also normalise the text and say whether the focus must stay. confirmingAdd, which
 * reads the database for duplicates, and confirmingEdit each return the first refusal in a fixed
 * order.
 */
#include <gtest/gtest.h>

#include "AgencyFixture.h"
#include "agencies/SubordinateChecks.h"

namespace varnholt {
namespace {

using namespace Qt::Literals::StringLiterals;
namespace checks = subordinatechecks;

TEST(SubordinateChecks, CodeBoxesByKindOfWorkingAgency) {
  struct Case {
    QString own;
    bool upper;
    checks::CodeBoxes boxes;
  };
  const Case cases[] = {
      {u"63000"_s, true, {QString(), u"000"_s, true, false}},
      {u"99000"_s, false, {QString(), QString(), true, true}},
      {u"37000"_s, false, {u"37"_s, QString(), false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own.toStdString());
    const checks::CodeBoxes boxes = checks::codeBoxes(c.own, c.upper);
    EXPECT_EQ(boxes.prefix, c.boxes.prefix);
    EXPECT_EQ(boxes.suffix, c.boxes.suffix);
    EXPECT_EQ(boxes.prefixTyped, c.boxes.prefixTyped);
    EXPECT_EQ(boxes.suffixTyped, c.boxes.suffixTyped);
  }
}

TEST(SubordinateChecks, LeavingTheBoxes) {
  const QString prefixError = u"機關代碼前二碼錯誤"_s;
  const QString suffixError = u"機關代碼後三碼錯誤"_s;
  // The working agency's own prefix is refused (63 for 63000, 99 for 99000), and so is a single
  // digit.
  EXPECT_EQ(checks::leavingPrefix(u"63000"_s, u"63"_s), prefixError);
  EXPECT_EQ(checks::leavingPrefix(u"99000"_s, u"99"_s), prefixError);
  EXPECT_EQ(checks::leavingPrefix(u"63000"_s, u"6"_s), prefixError);
  EXPECT_FALSE(checks::leavingPrefix(u"63000"_s, u"37"_s));
  // 000 and a two-digit suffix are both refused.
  EXPECT_EQ(checks::leavingSuffix(u"000"_s), suffixError);
  EXPECT_EQ(checks::leavingSuffix(u"01"_s), suffixError);
  EXPECT_FALSE(checks::leavingSuffix(u"001"_s));

  EXPECT_EQ(checks::leavingName(QString()), u"機關名稱不可為空白"_s);
  EXPECT_EQ(checks::leavingName(u"機關😀"_s), u"機關名稱不可含有Big5碼以外的文字"_s);
  EXPECT_EQ(checks::leavingName(u"甲,乙"_s), u"機關名稱不可含有半形逗號「,」"_s);
  // An apostrophe and a space are accepted in a name.
  EXPECT_FALSE(checks::leavingName(u"O'Brien 所"_s));
}

TEST(SubordinateChecks, PeriodBoxesOnceLeft) {
  const QString through = u"12月及應付數"_s;
  struct Case {
    const char* box;  // "first", "last add", "last edit"
    QString typed;
    QString text;
    bool keepFocus;
  };
  const Case cases[] = {
      {"first", u"5"_s, u"5"_s, false},       {"first", u"05"_s, u"5"_s, false},
      {"first", u"12"_s, u"12"_s, false},     {"first", u"13"_s, u"1"_s, true},
      {"first", u"0"_s, u"1"_s, true},        {"first", QString(), u"1"_s, true},
      {"last add", u"12"_s, through, false},  {"last add", u"13"_s, u"13"_s, false},
      {"last add", u"11"_s, u"11"_s, false},  {"last add", u"14"_s, through, true},
      {"last add", through, through, false},  {"last add", u"0"_s, through, true},
      {"last edit", u"12"_s, through, false}, {"last edit", u"13"_s, through, true},
      {"last edit", through, through, false}, {"last edit", u"3"_s, u"3"_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed.toStdString());
    const std::string box = c.box;
    const checks::PeriodBox left = box == "first"      ? checks::leavingFirstPeriod(c.typed)
                                   : box == "last add" ? checks::leavingLastPeriod(c.typed, 13)
                                                       : checks::leavingLastPeriod(c.typed, 12);
    EXPECT_EQ(left.text, c.text);
    EXPECT_EQ(left.keepFocus, c.keepFocus);
  }
  // 12月及應付數 and 12 are both stored as 13; other periods are stored as typed.
  EXPECT_EQ(checks::storedLastPeriod(through), u"13"_s);
  EXPECT_EQ(checks::storedLastPeriod(u"12"_s), u"13"_s);
  EXPECT_EQ(checks::storedLastPeriod(u"13"_s), u"13"_s);
  EXPECT_EQ(checks::storedLastPeriod(u"9"_s), u"9"_s);
}

using AddChecks = testing::AgencyFixture;

TEST_F(AddChecks, RefusalsInTheirOrder) {
  using Kind = checks::AddRefusal::Kind;
  startAs(u"37000"_s);
  addUnit(u"37000"_s, u"測試機關"_s);
  addUnit(u"37001"_s, u"甲所"_s);
  const QString through = u"12月及應付數"_s;
  struct Case {
    checks::NewAgencyTexts texts;
    std::optional<Kind> kind;
    QString message;
  };
  // Each case passes the checks before the one it targets, so the order shows. The first case has
  // an empty name, an existing code and reversed periods, yet EmptyName is reported; a two-digit
  // suffix is reported ahead of a name that already exists.
  const Case cases[] = {
      {{u"37"_s, u"001"_s, QString(), u"5"_s, u"4"_s}, Kind::EmptyName, u"機關名稱不可為空白"_s},
      {{u"37"_s, u"001"_s, u"甲,所"_s, u"5"_s, u"4"_s},
       Kind::NameForm,
       u"機關名稱不可含有半形逗號「,」"_s},
      {{u"37"_s, u"00"_s, u"甲所"_s, u"5"_s, u"4"_s}, Kind::Suffix, u"機關代碼後三碼錯誤"_s},
      {{u"37"_s, u"001"_s, u"甲所"_s, u"5"_s, u"4"_s},
       Kind::CodeExists,
       u"機關代碼已存在，請重新設定或放棄。"_s},
      {{u"37"_s, u"002"_s, u"甲所"_s, u"5"_s, u"4"_s},
       Kind::NameExists,
       u"機關名稱已存在，請重新設定或放棄。"_s},
      {{u"37"_s, u"002"_s, u"乙所"_s, u"5"_s, u"4"_s},
       Kind::PeriodsReversed,
       u"起始月份大於截止月份，請重新設定或放棄。"_s},
      {{u"37"_s, u"002"_s, u"乙所"_s, u"12"_s, through}, std::nullopt, QString()},
      {{u"37"_s, u"002"_s, u"乙's所"_s, u"4"_s, u"4"_s}, std::nullopt, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString(c.texts.prefix + c.texts.suffix + u" "_s + c.texts.name).toStdString());
    // The working agency is 37000, which is not an upper consolidator.
    const auto refusal = checks::confirmingAdd(db(), u"37000"_s, false, c.texts);
    ASSERT_EQ(refusal.has_value(), c.kind.has_value());
    if (!refusal) continue;
    EXPECT_EQ(refusal->kind, *c.kind);
    EXPECT_EQ(refusal->message, c.message);
  }
  // The typed prefix of an upper consolidating agency is checked again.
  const auto prefix = checks::confirmingAdd(db(), u"63000"_s, true,
                                            {u"63"_s, u"000"_s, u"丙所"_s, u"1"_s, through});
  ASSERT_TRUE(prefix);
  EXPECT_EQ(prefix->kind, Kind::Prefix);
}

TEST(SubordinateChecks, EditRefusalsInTheirOrder) {
  using Kind = checks::EditRefusal::Kind;
  const QString through = u"12月及應付數"_s;
  // Editing words its refusals for an empty name and for reversed periods differently from adding.
  EXPECT_EQ(checks::confirmingEdit(QString(), u"5"_s, u"4"_s)->message, u"請輸入機關名稱 ! "_s);
  EXPECT_EQ(checks::confirmingEdit(u"甲,所"_s, u"5"_s, u"4"_s)->kind, Kind::NameForm);
  const auto reversed = checks::confirmingEdit(u"甲所"_s, u"5"_s, u"4"_s);
  ASSERT_TRUE(reversed);
  EXPECT_EQ(reversed->kind, Kind::PeriodsReversed);
  EXPECT_EQ(reversed->message, u"起始月份大於截止月份，請重設定。"_s);
  // Passes because the last period counts as 13, so 12 is not after it.
  EXPECT_FALSE(checks::confirmingEdit(u"甲所"_s, u"12"_s, through));
}

}  // namespace
}  // namespace varnholt
