#include <gtest/gtest.h>

#include <random>

#include "AgencyFixture.h"
#include "entry/TotalRows.h"
#include "exchange/AgencyLists.h"
#include "reporting/CumulativeBuild.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"

namespace varnholt {
namespace {

class CumulativeBuildTest : public testing::AgencyFixture {
 protected:
  // U_NO, TOTAL, A1 of a cumulative table in stored order.
  std::vector<QVariantList> cumulative(QChar letter) {
    return db().rows(QStringLiteral("SELECT U_NO, TOTAL, A1 FROM ") +
                     TableName::cumulative(session->agency.code, letter).quoted() +
                     QStringLiteral(" ORDER BY rowid"));
  }

  // The cumulative rows as gathering each agency's periods and summing them gives them, agency by
  // agency in list order, sorted by code at the end.
  std::vector<QVariantList> byAgency(QChar letter, int month, const TableName& list) {
    std::vector<QVariantList> rows;
    for (const QVariantList& agency : db().rows(QStringLiteral("SELECT U_NO FROM ") +
                                                list.quoted() + QStringLiteral(" ORDER BY U_NO"))) {
      session->tags.menX = agency[0].toString();
      Recordset periods;
      BuildAgencyPeriods(*session, letter, periods, month);
      SumTotalRow(periods, *session);
      periods.moveFirst();
      QVariantList row{agency[0].toString()};
      for (int c = 1; c < periods.fieldCount(); ++c) row.append(periods.number(c));
      rows.push_back(row);
    }
    session->tags.menX.clear();
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) {
      return a[0].toString() < b[0].toString();
    });
    return rows;
  }

  std::vector<QVariantList> built(QChar letter) {
    std::vector<QVariantList> rows;
    for (QVariantList row : db().rows(QStringLiteral("SELECT * FROM ") +
                                      TableName::cumulative(session->agency.code, letter).quoted() +
                                      QStringLiteral(" ORDER BY rowid"))) {
      for (int c = 1; c < row.size(); ++c) row[c] = row[c].toDouble();
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(CumulativeBuildTest, SumsThePeriodsUpToTheMonthForEveryAgencyInCodeOrder) {
  startAs(QStringLiteral("37000"));
  addUnit(QStringLiteral("37003"), QStringLiteral("丙"), QStringLiteral("1"), QStringLiteral("13"));
  addUnit(QStringLiteral("37001"), QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("13"));
  addUnit(QStringLiteral("37002"), QStringLiteral("乙 (no data)"), QStringLiteral("1"),
          QStringLiteral("13"));
  for (int period = 1; period <= 13; ++period) {
    addMonthRow(period, QLatin1Char('B'), QStringLiteral("37001"),
                {{"TOTAL", period}, {"A1", period}});
    addMonthRow(period, QLatin1Char('B'), QStringLiteral("37003"), {{"TOTAL", 100}, {"A1", 100}});
  }
  // A second row of the same agency in one month table: the period list takes the first.
  addMonthRow(2, QLatin1Char('B'), QStringLiteral("37001"), {{"TOTAL", 1000}, {"A1", 1000}});
  addMonthRow(1, QLatin1Char('D'), QStringLiteral("37003"), {{"TOTAL", 8}, {"A1", 8}});

  struct Case {
    int month;
    double first, third;  // TOTAL of 37001 and 37003 in table B
  };
  for (const Case& c : {Case{3, 1 + 2 + 3, 300}, Case{12, 78, 1200}, Case{13, 91, 1300}}) {
    SCOPED_TRACE(c.month);
    BuildCumulativeTables(*session, c.month);
    const std::vector<QVariantList> b = cumulative(QLatin1Char('B'));
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0][0].toString(), QStringLiteral("37001"));
    EXPECT_EQ(b[0][1].toDouble(), c.first);
    EXPECT_EQ(b[0][2].toDouble(), c.first);
    EXPECT_EQ(b[1][0].toString(), QStringLiteral("37002"));
    EXPECT_EQ(b[1][1].toDouble(), 0);
    EXPECT_FALSE(b[1][1].isNull());
    EXPECT_EQ(b[2][0].toString(), QStringLiteral("37003"));
    EXPECT_EQ(b[2][1].toDouble(), c.third);
    // Every letter has a row per agency; the agency's own data only where it has some.
    const std::vector<QVariantList> d = cumulative(QLatin1Char('D'));
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[2][1].toDouble(), 8);
    EXPECT_EQ(cumulative(QLatin1Char('C')).size(), 3u);
    EXPECT_EQ(cumulative(QLatin1Char('A')).size(), 3u);
  }
  // The template keeps a copy of the sorted rows, as the re-sort leaves it.
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM B")).toInt(), 3);
}

// Stored values the period list reads through val(), a row without a code and an agency listed
// twice: the build gives what gathering each agency gives.
TEST_F(CumulativeBuildTest, ReadsOddStoredValuesAsThePeriodListDoes) {
  startAs(QStringLiteral("37000"));
  addUnits({QStringLiteral("37001"), QStringLiteral("37002"), QStringLiteral("37002")});
  addMonthRow(1, QLatin1Char('B'), QStringLiteral("37001"), {{"TOTAL", 100}, {"A1", 100}});
  addMonthRow(1, QLatin1Char('B'), QStringLiteral("37002"), {{"TOTAL", 7}, {"A1", 7}});
  db().execute(
      QStringLiteral("INSERT INTO \"370002B\" (U_NO, TOTAL, A1, A3) VALUES "
                     "('37001', '12abc', ' 1 5', NULL), (NULL, 1000, 1000, 0)"));
  BuildCumulativeTables(*session, 2);
  const std::vector<QVariantList> b = cumulative(QLatin1Char('B'));
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0][0].toString(), QStringLiteral("37001"));
  EXPECT_EQ(b[0][1].toDouble(), 112);  // 100 + val("12abc")
  EXPECT_EQ(b[0][2].toDouble(), 115);  // 100 + val(" 1 5")
  EXPECT_EQ(b[1][1].toDouble(), 7);
  EXPECT_EQ(b[2][1].toDouble(), 7);  // the second row of the agency listed twice
  EXPECT_EQ(built(QLatin1Char('B')), byAgency(QLatin1Char('B'), 2, TableName::unit()));
}

TEST_F(CumulativeBuildTest, GivesWhatGatheringEachAgencyGives) {
  for (const auto& [code, upper] : {std::pair{"37000", false}, std::pair{"63000", true}}) {
    SCOPED_TRACE(code);
    startAs(QString::fromLatin1(code), upper);
    std::mt19937 random(7);
    auto amount = [&random] {
      return static_cast<double>(static_cast<int>(random() % 2001) - 1000);
    };
    const QStringList codes{QStringLiteral("38000"), QStringLiteral("37001"),
                            QStringLiteral("37000"), QStringLiteral("37005"),
                            QStringLiteral("01234"), QStringLiteral("39000")};
    for (const QString& unit : codes.mid(0, 4)) {
      addUnit(unit, QStringLiteral("名"), QStringLiteral("1"), QStringLiteral("13"));
    }
    for (int period = 1; period <= 13; ++period) {
      for (char c : kMenuOrder) {
        for (const QString& agency : codes) {
          if (random() % 3 == 0) continue;  // some agencies miss some months
          addMonthRow(period, QLatin1Char(c), agency,
                      {{"TOTAL", amount()}, {"A1", amount()}, {"A9", amount()}, {"B1", amount()}});
          if (random() % 7 == 0) addMonthRow(period, QLatin1Char(c), agency, {{"TOTAL", amount()}});
        }
      }
    }
    for (int month : {1, 5, 12, 13}) {
      SCOPED_TRACE(month);
      BuildCumulativeTables(*session, month);
      const TableName list = upper ? TableName::unitTemp() : TableName::unit();
      for (char c : kMenuOrder) {
        EXPECT_EQ(built(QLatin1Char(c)), byAgency(QLatin1Char(c), month, list)) << c;
      }
    }
    if (upper) {
      // The working list of an upper agency adds the codes of its table-B month tables, its
      // own code among them.
      EXPECT_EQ(cumulative(QLatin1Char('A')).size(), 7u);
    }
    startOver();
  }
}

}  // namespace
}  // namespace varnholt
