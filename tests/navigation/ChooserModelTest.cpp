/*
 * Checks the chooser model helpers: the month entries and which one is preselected for a date, and
 * which layout the operation tags ask for. It also checks the table entries with their key
 * letters. Last comes the agency list, built from UNIT and, for an upper agency, also from its
 * month tables. The agency tests use AgencyFixture's session database.
 */
#include <gtest/gtest.h>

#include "AgencyFixture.h"
#include "navigation/ChooserModel.h"
#include "store/OperationTags.h"

namespace varnholt {
namespace {

TEST(ChooserModel, ThePreviousMonthIsPreselected) {
  struct Case {
    QDate today;
    const char* entry;
  };
  const QStringList entries = chooser::monthEntries();
  // Twelve months, then the payables entry last.
  ASSERT_EQ(entries.size(), 13);
  EXPECT_EQ(entries.back(), QStringLiteral("應付數"));
  // The previous month is chosen. January stays on 1 instead of going back to 12, so January and
  // February both preselect 1.
  for (const Case& c :
       {Case{QDate(2017, 3, 15), "2"}, Case{QDate(2017, 1, 20), "1"}, Case{QDate(2017, 2, 10), "1"},
        Case{QDate(2017, 12, 5), "11"}, Case{QDate(2018, 1, 1), "1"}}) {
    EXPECT_EQ(entries[chooser::preselectedMonthIndex(c.today)], QString::fromLatin1(c.entry))
        << c.today.toString(Qt::ISODate).toStdString();
  }
}

TEST(ChooserModel, TheOperationDecidesTheLayout) {
  struct Case {
    const char* menB;
    const char* menC;
    const char* menE;
    chooser::Layout layout;
  };
  using L = chooser::Layout;
  // menE decides first: E1 and E4 ask for an agency choice even with menB set, while B21 alone is
  // month-only. C3 also asks for agencies, and B3 asks for the messages layout.
  for (const Case& c :
       {Case{"B21", "", "E1", L::AgencyChoice}, Case{"B24", "", "E4", L::AgencyChoice},
        Case{"", "C3", "", L::AgencyChoice}, Case{"B3", "", "", L::Messages},
        Case{"", "", "E5", L::MonthOnly}, Case{"B21", "", "", L::MonthOnly},
        Case{"", "C1", "", L::MonthOnly}, Case{"B4", "", "", L::MonthOnly}}) {
    OperationTags tags;
    tags.menB = QString::fromLatin1(c.menB);
    tags.menC = QString::fromLatin1(c.menC);
    tags.menE = QString::fromLatin1(c.menE);
    EXPECT_EQ(chooser::layoutFor(tags), c.layout) << c.menB << c.menC << c.menE;
  }
}

TEST(ChooserModel, TableEntriesAndTheirKeyLetters) {
  const QStringList entries = chooser::tableEntries();
  EXPECT_EQ(entries,
            (QStringList{QStringLiteral(" 當年度經常門"), QStringLiteral(" 當年度資本門"),
                         QStringLiteral(" 以前年度經常門"), QStringLiteral(" 以前年度資本門")}));
  // The four entries map to b, a, d and c in list order. A letter is found only with the leading
  // space, so the bare name gives a null QChar.
  const QString letters = QStringLiteral("badc");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(chooser::tableKeyLetter(entries[i]), letters[i]);
  EXPECT_TRUE(chooser::tableKeyLetter(QStringLiteral("當年度經常門")).isNull());
}

class AgencyEntriesTest : public testing::AgencyFixture {
 protected:
  QStringList entriesFor(const char* menE, const char* menC = "") {
    OperationTags tags;
    tags.menE = QString::fromLatin1(menE);
    tags.menC = QString::fromLatin1(menC);
    // Passes the session's agency code and upper flag.
    return chooser::agencyEntries(session->db(), tags, session->agency.code,
                                  session->upperConsolidator);
  }
};

TEST_F(AgencyEntriesTest, UnitIsListedInCodeOrder) {
  startAs(QStringLiteral("37000"));
  addUnits({QStringLiteral("37005"), QStringLiteral("37001")});
  // Each entry is the code, a space and the name. They come in code order, not in insertion order.
  EXPECT_EQ(entriesFor("E1"),
            (QStringList{QStringLiteral("37001 機關37001"), QStringLiteral("37005 機關37005")}));
}

TEST_F(AgencyEntriesTest, AnUpperAgencyAlsoListsTheCodesOfItsMonthTables) {
  startAs(QStringLiteral("63000"), true);
  addUnits({QStringLiteral("37000")});
  Database& db = session->db();
  // Month tables are named by agency code, month and table letter, so 630005B is month 5, table B.
  db.execute(QStringLiteral("INSERT INTO \"630005B\" (U_NO) VALUES ('38000'), ('37000')"));
  db.execute(QStringLiteral("INSERT INTO \"6300012B\" (U_NO) VALUES ('38000')"));
  db.execute(QStringLiteral("INSERT INTO \"630006A\" (U_NO) VALUES ('39000')"));  // another table
  db.execute(
      QStringLiteral("INSERT INTO \"6300013B\" (U_NO) VALUES ('40000')"));  // payables: not read
  // First come the unit rows. Then come codes from table B month tables for E1 and C3, or table A
  // for E2, with the agency's own code added. The added codes have blank names, each is listed
  // once, and month 13 is left out.
  const QStringList expected{QStringLiteral("37000 機關37000"), QStringLiteral("38000  "),
                             QStringLiteral("63000  ")};
  EXPECT_EQ(entriesFor("E1"), expected);
  EXPECT_EQ(entriesFor("", "C3"), expected);
  EXPECT_EQ(entriesFor("E2"), (QStringList{QStringLiteral("37000 機關37000"),
                                           QStringLiteral("39000  "), QStringLiteral("63000  ")}));
  // Other operations list UNIT as it is.
  EXPECT_EQ(entriesFor("E5"), QStringList{QStringLiteral("37000 機關37000")});
}

TEST_F(AgencyEntriesTest, OtherAgenciesNeverRebuildTheWorkingCopy) {
  startAs(QStringLiteral("37000"));
  addUnits({QStringLiteral("37001")});
  // For an agency without the upper flag, a row in its own month table is not listed, and UNITTEMP
  // stays empty.
  session->db().execute(QStringLiteral("INSERT INTO \"370005B\" (U_NO) VALUES ('37009')"));
  EXPECT_EQ(entriesFor("E1"), QStringList{QStringLiteral("37001 機關37001")});
  EXPECT_EQ(session->db().scalar(QStringLiteral("SELECT count(*) FROM UNITTEMP")).toInt(), 0);
}

}  // namespace
}  // namespace varnholt
