/*
 * Checks addErr, which keeps one ErrLog row per file key, made of agency code, month and letter.
 * Each row holds a readable file label, a message chosen by the result code, the key in lower
 * case, the code and the month.
 */
#include <gtest/gtest.h>

#include "AgencyFixture.h"
#include "exchange/ConsolidationLog.h"
#include "store/Database.h"

namespace varnholt {
namespace {

class ConsolidationLogTest : public testing::AgencyFixture {
 protected:
  std::vector<QVariantList> log() {
    return db().rows(QStringLiteral(
        "SELECT Errfname, ErrMsg, Errtable, Errcode, Errmon FROM ErrLog ORDER BY rowid"));
  }
};

TEST_F(ConsolidationLogTest, WritesOneReadableMessagePerKey) {
  struct Case {
    const char* code;
    const char* key;
    QVariantList row;
  };
  // For example, "3700113a" reads as 37001, month 13 (the payables row) and letter a (當年度資本門).
  // Code 1 gives "imported, total wrong", and code 2 gives "not imported". An unknown letter such
  // as x leaves the label NULL but still yields the message and month.
  const Case cases[] = {
      {"0",
       "370013B",
       {QStringLiteral("37001-3月-當年度經常門"), QStringLiteral("資料正確。"),
        QStringLiteral("370013b"), QStringLiteral("0"), QStringLiteral("3")}},
      {"1",
       "3700113a",
       {QStringLiteral("37001-應付數-當年度資本門"),
        QStringLiteral("資料已匯入：合計數錯誤。請向所屬機關 37001 查證。"),
        QStringLiteral("3700113a"), QStringLiteral("1"), QStringLiteral("13")}},
      {"2",
       "3800012d",
       {QStringLiteral("38000-12月-以前年度經常門"),
        QStringLiteral("資料不能匯入：內含機關代碼錯誤。請向所屬機關 38000 查證。"),
        QStringLiteral("3800012d"), QStringLiteral("2"), QStringLiteral("12")}},
      {"0",
       "370015x",
       {QVariant(), QStringLiteral("資料正確。"), QStringLiteral("370015x"), QStringLiteral("0"),
        QStringLiteral("5")}},
  };
  for (const Case& c : cases) {
    db().execute(QStringLiteral("DELETE FROM ErrLog"));
    addErr(db(), QString::fromLatin1(c.code), QString::fromLatin1(c.key));
    ASSERT_EQ(log().size(), 1u) << c.key;
    EXPECT_EQ(log()[0], c.row) << c.key;
  }
}

TEST_F(ConsolidationLogTest, ANewMessageReplacesTheOldOneAndOtherCodesOnlyDelete) {
  // Keys are matched without regard to case, so "370013B" replaces the "370013b" message. The
  // replacement is written as a new row at the end, which is why it is second in rowid order.
  addErr(db(), QStringLiteral("1"), QStringLiteral("370013b"));
  addErr(db(), QStringLiteral("0"), QStringLiteral("370014b"));
  addErr(db(), QStringLiteral("0"), QStringLiteral("370013B"));
  auto rows = log();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][3], QVariant(QStringLiteral("0")));
  // Code 3 only deletes the key's row, leaving 370014b alone.
  addErr(db(), QStringLiteral("3"), QStringLiteral("370013b"));
  rows = log();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][2], QVariant(QStringLiteral("370014b")));
}

}  // namespace
}  // namespace varnholt
