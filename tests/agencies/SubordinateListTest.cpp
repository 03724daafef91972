/*
 * Checks SubordinateList, which adds, edits and removes rows of the UNIT agency list. The fixture
 * seeds the working agency 37000 and the subordinates 37001 and 37002. Each test makes one
 * SubordinateList call and then reads back the UNIT rows, each menu's data rows, the cumulative
 * rows and the message periods through fixture helpers, and checks that UNIT.TXT follows UNIT. A
 * call that succeeds returns nothing. A failed statement throws and changes nothing. A failed file
 * write is returned as a Failure after the change is already stored.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "AgencyDataFixture.h"
#include "agencies/SubordinateList.h"
#include "agencies/UnitTxt.h"
#include "navigation/MainWindowRules.h"
#include "spreadsheet/Workbook.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/WhoTxt.h"

namespace varnholt {
namespace {

using namespace Qt::Literals::StringLiterals;

using SubordinateListTest = AgencyDataFixture;

// One narrowing of 37001's periods: the first and last periods handed to edit, the months each
// menu must still hold rows for, and the periods whose messages must survive.
struct PeriodEdit {
  const char* first;
  const char* last;  // as stored
  QList<int> months;
  QList<int> messages;
};

class EditingPeriods : public SubordinateListTest,
                       public ::testing::WithParamInterface<PeriodEdit> {};

TEST_P(EditingPeriods, RemoveExactlyTheDataOutsideThem) {
  const PeriodEdit& c = GetParam();
  const QString first = QString::fromLatin1(c.first);
  const QString last = QString::fromLatin1(c.last);
  startWithData();
  SubordinateList list(*session);
  // edit finds the row by its rowid, not its code, and takes the new code, name and periods;
  // EXPECT_FALSE means no Failure came back.
  EXPECT_FALSE(list.edit(rowidOf(u"37001"_s), {u"37001"_s, u"甲所新"_s, first, last}));

  EXPECT_EQ(unitRows(),
            (QStringList{u"37000 測試機關 1 13"_s, u"37001 甲所新 "_s + first + u" "_s + last,
                         u"37002 乙所 1 13"_s}));
  // Every menu letter is checked so that no table keeps 37001 rows outside the new periods; the
  // unchanged neighbours 37000 and 37002 show that only 37001's rows went.
  for (char letter : kMenuOrder) {
    EXPECT_EQ(monthsWithRow(QLatin1Char(letter), u"37001"_s), c.months) << letter;
    EXPECT_EQ(monthsWithRow(QLatin1Char(letter), u"37002"_s), range(1, 13)) << letter;
    EXPECT_EQ(monthsWithRow(QLatin1Char(letter), u"37000"_s), range(1, 13)) << letter;
  }
  // Whatever the new periods are, even the full 1 to 13, the edited agency loses its cumulative
  // rows while 37002 keeps them.
  EXPECT_FALSE(anyCumulativeRow(u"37001"_s));
  EXPECT_TRUE(anyCumulativeRow(u"37002"_s));
  EXPECT_EQ(messagePeriods(u"37001"_s), c.messages);
  EXPECT_EQ(messagePeriods(u"37002"_s), range(1, 13));
  expectUnitTxtFollowsUnit();
}

// In the first case, periods 4 to 9 keep data months range(4, 9) plus 13 but messages only
// range(4, 9), so the period-13 messages go while the period-13 rows stay.
INSTANTIATE_TEST_SUITE_P(Periods, EditingPeriods,
                         ::testing::Values(PeriodEdit{"4", "9", range(4, 9) << 13, range(4, 9)},
                                           // Through the payables period: the period-13 messages
                                           // stay with the period-13 rows.
                                           PeriodEdit{"3", "13", range(3, 13), range(3, 13)},
                                           PeriodEdit{"1", "13", range(1, 13), range(1, 13)}));

// Removing 37001 deletes its UNIT row, its cumulative rows and all its messages. In every menu
// only its period-13 row is left, as in the edit cases.
TEST_F(SubordinateListTest, DeletingAnAgencyTakesItsDataAndMessages) {
  startWithData();
  SubordinateList list(*session);
  EXPECT_FALSE(list.remove(u"37001"_s));

  EXPECT_EQ(unitRows(), (QStringList{u"37000 測試機關 1 13"_s, u"37002 乙所 1 13"_s}));
  for (char letter : kMenuOrder) {
    EXPECT_EQ(monthsWithRow(QLatin1Char(letter), u"37001"_s), QList<int>{13}) << letter;
    EXPECT_EQ(monthsWithRow(QLatin1Char(letter), u"37002"_s), range(1, 13)) << letter;
  }
  EXPECT_FALSE(anyCumulativeRow(u"37001"_s));
  EXPECT_TRUE(messagePeriods(u"37001"_s).isEmpty());
  EXPECT_EQ(messagePeriods(u"37002"_s), range(1, 13));
  expectUnitTxtFollowsUnit();

  // The own row stays whatever the caller asks.
  EXPECT_FALSE(list.remove(u"37000"_s));
  // Still two rows: asking to remove the working agency's own code returns no Failure, yet leaves
  // its row and its menu B data.
  EXPECT_EQ(unitRows().size(), 2);
  EXPECT_EQ(monthsWithRow(QLatin1Char('B'), u"37000"_s), range(1, 13));
}

// The first agency of a list never entered: the placeholder row, or an empty UNIT.
class FirstAgency : public SubordinateListTest, public ::testing::WithParamInterface<bool> {};

// The agency starts in the WithoutSubordinates role, with either the placeholder 00000 or an empty
// UNIT, plus a stale UNITTEMP row. After the first add, UNIT holds the new row followed by the own
// row, UNITTEMP is empty, and UNIT.TXT holds exactly two fixed-length records.
TEST_P(FirstAgency, ReplacesThePlaceholderByTheOwnRow) {
  startAs(u"37000"_s);
  if (GetParam()) addUnit(u"00000"_s, u"尚未設定"_s);
  // A leftover working-copy row that add must clear.
  db().execute(u"INSERT INTO UNITTEMP (U_NO, U_NAME) VALUES ('00000', 'x')"_s);
  MainWindowRules rules(*session);
  ASSERT_EQ(rules.role(), AgencyRole::WithoutSubordinates);

  SubordinateList list(*session);
  EXPECT_FALSE(list.add({u"37001"_s, u"甲所"_s, u"1"_s, u"13"_s}));

  EXPECT_EQ(unitRows(), (QStringList{u"37001 甲所 1 13"_s, u"37000 測試機關 1 13"_s}));
  EXPECT_EQ(db().scalar(u"SELECT count(*) FROM UNITTEMP"_s).toInt(), 0);
  EXPECT_EQ(folder.read(u"UNIT.TXT"_s).size(), 2 * unittxt::kRecordLength);
  expectUnitTxtFollowsUnit();
  // The main window offers its full menus when it is shown again.
  rules.activate();
  // The role is read after activate; once a subordinate exists the agency counts as consolidating
  // and menus menB and menD3 turn on.
  EXPECT_EQ(rules.role(), AgencyRole::OrdinaryConsolidating);
  EXPECT_TRUE(rules.isEnabled(u"menB"_s));
  EXPECT_TRUE(rules.isEnabled(u"menD3"_s));
}

// Bool runs the test with false (UNIT left empty) and then true (the placeholder row added first).
INSTANTIATE_TEST_SUITE_P(PlaceholderOrEmpty, FirstAgency, ::testing::Bool());

TEST_F(SubordinateListTest, LaterAgenciesAreAddedAsTyped) {
  startWithData();
  SubordinateList list(*session);
  // A name with an apostrophe and the periods 2 to 11 are stored exactly as typed, and the row is
  // appended after the existing ones.
  EXPECT_FALSE(list.add({u"37003"_s, u"丙's 所"_s, u"2"_s, u"11"_s}));
  EXPECT_EQ(unitRows(), (QStringList{u"37000 測試機關 1 13"_s, u"37001 甲所 1 13"_s,
                                     u"37002 乙所 1 13"_s, u"37003 丙's 所 2 11"_s}));
  expectUnitTxtFollowsUnit();
}

TEST_F(SubordinateListTest, EditingTheOwnRowRenamesTheWorkingAgencyOnly) {
  startWithData();
  SubordinateList list(*session);
  // Periods 4 and 9 are passed but the own row keeps 1 and 13; only the name changes, and it
  // reaches WHO, the session and BACKUP/WHO.TXT.
  EXPECT_FALSE(list.edit(rowidOf(u"37000"_s), {u"37000"_s, u"新名稱"_s, u"4"_s, u"9"_s}));

  EXPECT_EQ(unitRows().first(), u"37000 新名稱 1 13"_s);
  EXPECT_EQ(db().scalar(u"SELECT U_NAME FROM WHO"_s).toString(), u"新名稱"_s);
  EXPECT_EQ(session->agency.name, u"新名稱"_s);
  const auto who = whotxt::read(folder.path(u"BACKUP/WHO.TXT"_s));
  ASSERT_TRUE(who);
  EXPECT_EQ(who->name, u"新名稱"_s);
  EXPECT_EQ(monthsWithRow(QLatin1Char('B'), u"37000"_s), range(1, 13));
  EXPECT_TRUE(anyCumulativeRow(u"37000"_s));
  expectUnitTxtFollowsUnit();
}

// Only the first case restores: UNIT holds just the placeholder and UNITTEMP starts with it. UNIT
// then takes UNITTEMP's rows. In every other case UNIT must come back untouched.
TEST_F(SubordinateListTest, CancelledAddRestoresOnlyAListNeverEntered) {
  struct Case {
    const char* what;
    QStringList unit;      // codes in UNIT before
    QStringList unitTemp;  // codes in UNITTEMP
    bool restored;
  };
  const Case cases[] = {
      {"placeholder list", {u"00000"_s}, {u"00000"_s, u"63100"_s}, true},
      {"entered list", {u"37001"_s, u"37000"_s}, {u"00000"_s, u"63100"_s}, false},
      {"working copy of an entered list", {u"00000"_s}, {u"37001"_s, u"00000"_s}, false},
      {"empty working copy", {u"00000"_s}, {}, false},
  };
  startAs(u"37000"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both tables are emptied for each case so that rows from one case never leak into the next.
    db().execute(u"DELETE FROM UNIT"_s);
    db().execute(u"DELETE FROM UNITTEMP"_s);
    for (const QString& code : c.unit) addUnit(code, u"機關"_s + code);
    for (const QString& code : c.unitTemp) {
      // Every UNITTEMP row carries the same name, so restored rows are easy to tell from UNIT's
      // own rows, which are named after their codes.
      db().execute(u"INSERT INTO UNITTEMP VALUES (?1, ?2, '1', '13')"_s, {code, u"副本"_s});
    }
    const QStringList before = unitRows();
    EXPECT_EQ(SubordinateList(*session).restoreAfterCancelledAdd(), c.restored);
    if (c.restored) {
      EXPECT_EQ(unitRows(), (QStringList{u"00000 副本 1 13"_s, u"63100 副本 1 13"_s}));
    } else {
      EXPECT_EQ(unitRows(), before);
    }
  }
}

// Dropping a table the edit must touch makes a statement fail partway. edit throws, and the UNIT
// row, the menu B months and the messages of 37001 all read as before. UNIT.TXT is never written.
TEST_F(SubordinateListTest, AFailingStatementChangesNothing) {
  startWithData();
  const QStringList before = unitRows();
  db().execute(u"DROP TABLE \"3700011D\""_s);
  SubordinateList list(*session);
  EXPECT_THROW(list.edit(rowidOf(u"37001"_s), {u"37001"_s, u"甲所新"_s, u"4"_s, u"9"_s}), Failure);
  EXPECT_EQ(unitRows(), before);
  EXPECT_EQ(monthsWithRow(QLatin1Char('B'), u"37001"_s), range(1, 13));
  EXPECT_EQ(messagePeriods(u"37001"_s), range(1, 13));
  EXPECT_FALSE(folder.exists(u"UNIT.TXT"_s));
}

// A folder named UNIT.TXT blocks the file write. remove returns the Failure instead of throwing,
// and the removal of 37002 from UNIT is still kept.
TEST_F(SubordinateListTest, AFailingFileIsReportedAfterTheChangeIsStored) {
  startWithData();
  folder.makeFolder(u"UNIT.TXT"_s);  // a folder where the file should go
  SubordinateList list(*session);
  const std::optional<Failure> failure = list.remove(u"37002"_s);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), 75);
  EXPECT_EQ(unitRows(), (QStringList{u"37000 測試機關 1 13"_s, u"37001 甲所 1 13"_s}));
}

// Rows are added out of code order, yet the sheet lists them by code. A last period of 13 prints
// as the through-payables text, while 9 prints as is.
TEST_F(SubordinateListTest, PrintedListInCodeOrder) {
  startAs(u"37000"_s);
  addUnit(u"37002"_s, u"乙所"_s, u"4"_s, u"12"_s);
  addUnit(u"37000"_s, u"測試機關"_s);
  addUnit(u"37001"_s, u"甲所"_s, u"2"_s, u"9"_s);
  const Workbook workbook = agencyListWorkbook(*session, QDate(2017, 4, 5));
  ASSERT_EQ(workbook.sheets().size(), 1u);
  const Worksheet& sheet = workbook.sheets().front();
  EXPECT_EQ(sheet.name(), u"機關清單"_s);
  // Reads columns 1 to 4 of sheet row r as text, so header and data rows compare as plain lists.
  const auto row = [&](int r) {
    QStringList cells;
    for (int c = 1; c <= 4; ++c) cells.append(sheet.cell(r, c).toString());
    return cells;
  };
  EXPECT_EQ(sheet.cell(1, 1).toString(), u"列印內容：機關清單"_s);
  EXPECT_EQ(sheet.cell(2, 1).toString(), u"列印日期：2017/4/5"_s);
  EXPECT_EQ(sheet.cell(3, 1).toString(), u"列印機關：測試機關"_s);
  EXPECT_EQ(row(5), (QStringList{u"代碼"_s, u"機關名稱"_s, u"起始月份"_s, u"截止月份"_s}));
  EXPECT_EQ(row(6), (QStringList{u"37000"_s, u"測試機關"_s, u"1"_s, u"12月及應付數"_s}));
  EXPECT_EQ(row(7), (QStringList{u"37001"_s, u"甲所"_s, u"2"_s, u"9"_s}));
  EXPECT_EQ(row(8), (QStringList{u"37002"_s, u"乙所"_s, u"4"_s, u"12月及應付數"_s}));
  // Row 9 is blank: the sheet ends right after the three agencies.
  EXPECT_TRUE(row(9).join(QString()).isEmpty());
}

}  // namespace
}  // namespace varnholt
