/*
 * Drives the frmA1 monthly list window through AgencyFixture. Each test starts a session as an
 * agency, sets the tags, seeds amounts and opens the list. It then checks the prompts shown, the
 * grid cells, the buttons, the navigator calls and how the session's tags end up. Entry forms
 * (frmA11) open modally on a double click, so their handling is registered with whenModal before
 * the click that opens them.
 */
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "AgencyFixture.h"
#include "entry/windows/AmountBox.h"
#include "entry/windows/frmA1.h"
#include "entry/windows/frmA11.h"

namespace varnholt {
namespace {

using testing::child;
using testing::whenModal;

class MonthlyListTest : public testing::AgencyFixture {
 protected:
  std::unique_ptr<frmA1> openList(QChar letter) {
    auto list = std::make_unique<frmA1>(letter, seams());
    showActive(*list);  // the refresh runs once the window is shown
    return list;
  }
  // The grid is found by its object name "spd".
  QTableWidget* grid(frmA1& list) { return child<QTableWidget>(list, QStringLiteral("spd")); }
  QPushButton* button(frmA1& list, const char* name) {
    return child<QPushButton>(list, QString::fromLatin1(name));
  }
  // An empty string stands for a cell that has no item.
  QString cell(frmA1& list, int row, int column) {
    const QTableWidgetItem* item = grid(list)->item(row, column);
    return item ? item->text() : QString();
  }
  void doubleClickRow(frmA1& list, int row) {
    QTableWidget* g = grid(list);
    const QRect rect = g->visualItemRect(g->item(row, 1));
    // A real double click: press and release, then the second press as a double click.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, rect.center());
  }
};

// Rows are checked from the top, so with 應付數, 8月 and 5月 all wrong only 5月 is named, and only one
// prompt appears whatever the number of wrong rows.
TEST_F(MonthlyListTest, OnlyTheFirstRowThatDoesNotAddUpIsReported) {
  struct Case {
    const char* name;
    std::vector<const char16_t*> wrongRows;
    const char16_t* message;
  };
  const Case cases[] = {
      {"May", {u"5月"}, u"【當年度經常門】5月 資料加總有誤，請按【確定】回【登錄資料】畫面更正。"},
      {"payables",
       {u"應付數"},
       u"【當年度經常門】應付數 資料加總有誤，請按【確定】回【登錄資料】更正。"},
      {"May, August and payables",
       {u"應付數", u"8月", u"5月"},
       u"【當年度經常門】5月 資料加總有誤，請按【確定】回【登錄資料】畫面更正。"},
      {"none", {}, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh store and prompt record, otherwise amounts and prompts from the
    // previous case would leak in.
    startOver();
    prompter.clear();
    startAs(QStringLiteral("37001"));
    session->tags.menA = QStringLiteral("A1");
    // March uses an "of which" figure and adds up.
    setAmounts(QStringLiteral("B"), QStringLiteral("3月"),
               {{"TOTAL", 100}, {"A1", 100}, {"A2", 40}});
    for (const char16_t* row : c.wrongRows) {
      // A TOTAL of 10 against a single item of 9 is what makes a row fail the total check.
      setAmounts(QStringLiteral("B"), QString::fromUtf16(row), {{"TOTAL", 10}, {"A1", 9}});
    }
    auto list = openList(QLatin1Char('B'));
    const QString message = QString::fromUtf16(c.message);
    if (message.isEmpty()) {
      EXPECT_TRUE(prompter.shown().empty());
    } else {
      ASSERT_EQ(prompter.shown().size(), 1u);
      EXPECT_EQ(prompter.shown()[0].message.text, message);
      EXPECT_EQ(prompter.shown()[0].message.title, QStringLiteral("訊息"));
      EXPECT_EQ(prompter.shown()[0].message.icon, Icon::Warning);
      EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);
    }
    // The session flag is false exactly when a wrong row was reported.
    EXPECT_EQ(session->totalsConsistent, message.isEmpty());
    // The grid is shown all the same.
    EXPECT_EQ(grid(*list)->rowCount(), 14);
  }
}

// Query mode enables Excel and makes it the default button; entry mode makes Quit the default
// instead. In both modes the list's own table button, cmdB, is disabled while the other tables'
// buttons stay enabled.
TEST_F(MonthlyListTest, EntryModeAndQueryMode) {
  struct Case {
    const char* menA;
    const char* menE;
    const char16_t* title;
    bool excelEnabled;
    bool quitDefault;
  };
  for (const Case& c : {Case{"A1", "", u"登錄資料 － 當年度經常門", false, true},
                        Case{"", "E1", u"查詢資料 － 當年度經常門", true, false}}) {
    SCOPED_TRACE(c.menE);
    startOver();
    startAs(QStringLiteral("37001"));
    session->tags.menA = QString::fromLatin1(c.menA);
    session->tags.menE = QString::fromLatin1(c.menE);
    auto list = openList(QLatin1Char('B'));
    EXPECT_EQ(list->objectName(), QStringLiteral("frmA1"));
    EXPECT_EQ(list->windowTitle(), QString::fromUtf16(c.title));
    EXPECT_EQ(button(*list, "cmdExcel")->isEnabled(), c.excelEnabled);
    EXPECT_EQ(button(*list, "cmdExcel")->isDefault(), c.excelEnabled);
    EXPECT_EQ(button(*list, "cmdQuit")->isDefault(), c.quitDefault);
    EXPECT_FALSE(button(*list, "cmdB")->isEnabled());
    EXPECT_TRUE(button(*list, "cmdA")->isEnabled());
    EXPECT_TRUE(button(*list, "cmdD")->isEnabled());
    EXPECT_TRUE(button(*list, "cmdC")->isEnabled());
    EXPECT_EQ(grid(*list)->horizontalHeaderItem(0)->text(), QStringLiteral("　　"));
    EXPECT_EQ(cell(*list, 0, 0), QStringLiteral("累計"));
    EXPECT_EQ(cell(*list, 5, 0), QStringLiteral("5月"));
    EXPECT_EQ(cell(*list, 13, 0), QStringLiteral("應付數"));
    if (c.excelEnabled) {
      QTest::mouseClick(button(*list, "cmdExcel"), Qt::LeftButton);
      // Excel goes through the navigator, which records the call together with the table letter.
      EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("printMonthlyList B")});
    }
  }
}

// The rows come from tables keyed by agency code, period and letter (such as "370003A"), where a
// row is the chosen agency's code. The 37002 row belongs to another agency and is left out. The 累計
// row sums the periods: 10 + 999,999,999,999,999 = 1,000,000,000,000,009 in column 1, and 9 + the
// same = …008 in column 2.
TEST_F(MonthlyListTest, ConsolidatingAgencyListsOneAgencysPeriodsWithoutTotalCheck) {
  startAs(QStringLiteral("37000"));
  OperationTags& tags = session->tags;
  tags.menB = QStringLiteral("B22");
  tags.menE = QStringLiteral("E2");
  tags.menX = QStringLiteral("37001");
  // March does not add up; nobody is told here.
  setAmounts(QStringLiteral("370003A"), QStringLiteral("37001"), {{"TOTAL", 10}, {"A1", 9}});
  setAmounts(QStringLiteral("3700013A"), QStringLiteral("37001"),
             {{"TOTAL", 999999999999999.0}, {"A1", 999999999999999.0}});
  setAmounts(QStringLiteral("370003A"), QStringLiteral("37002"), {{"TOTAL", 5}, {"A1", 5}});
  auto list = openList(QLatin1Char('A'));
  EXPECT_TRUE(prompter.shown().empty());
  EXPECT_EQ(list->objectName(), QStringLiteral("frmA2"));
  EXPECT_EQ(list->windowTitle(), QStringLiteral("查詢資料 － 當年度資本門 － 37001 年資料"));
  EXPECT_EQ(grid(*list)->horizontalHeaderItem(0)->text(), QStringLiteral("機關代碼"));
  ASSERT_EQ(grid(*list)->rowCount(), 14);
  EXPECT_EQ(cell(*list, 3, 0), QStringLiteral("3月"));
  EXPECT_EQ(cell(*list, 3, 1), QStringLiteral("10"));
  EXPECT_EQ(cell(*list, 13, 0), QStringLiteral("應付數"));
  EXPECT_EQ(cell(*list, 13, 1), QStringLiteral("999,999,999,999,999"));
  EXPECT_EQ(cell(*list, 0, 1), QStringLiteral("1,000,000,000,000,009"));
  EXPECT_EQ(cell(*list, 0, 2), QStringLiteral("1,000,000,000,000,008"));
}

// The list hides while the form is modal and comes back after Quit. The 累計 row is recomputed: 5
// from 1月 plus 1,234,567 from 5月 gives 1,234,572.
TEST_F(MonthlyListTest, AStoredRowComesBackWithTheCumulativeRowRecomputed) {
  startAs(QStringLiteral("37001"));
  session->tags.menA = QStringLiteral("A1");
  setAmounts(QStringLiteral("B"), QStringLiteral("1月"), {{"TOTAL", 5}, {"B8", 5}});
  auto list = openList(QLatin1Char('B'));
  ASSERT_EQ(cell(*list, 0, 1), QStringLiteral("5"));
  bool listHidden = false;
  whenModal<frmA11>([&](frmA11& form) {
    listHidden = !list->isVisible();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("登錄資料 － 當年度經常門 － 5月資料"));
    QTest::keyClicks(form.findChild<AmountBox*>(QStringLiteral("Text1(1)")),
                     QStringLiteral("1234567"));
    QTest::keyClicks(form.findChild<AmountBox*>(QStringLiteral("Text1(0)")),
                     QStringLiteral("1234567"));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdQuit")), Qt::LeftButton);
  });
  doubleClickRow(*list, 5);
  QCoreApplication::processEvents();
  EXPECT_TRUE(listHidden);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(session->tags.menA, QStringLiteral("A1"));
  EXPECT_EQ(cell(*list, 5, 1), QStringLiteral("1,234,567"));
  EXPECT_EQ(cell(*list, 0, 1), QStringLiteral("1,234,572"));
  EXPECT_EQ(cell(*list, 0, 2), QStringLiteral("1,234,567"));
  EXPECT_EQ(session->sharedRecordset(QLatin1Char('B')).absolutePosition(), 6);
}

// Quitting the form after a wrong row in query mode shows the departure message second. The list
// returns in entry mode, and its refresh shows the first prompt again as the third.
TEST_F(MonthlyListTest, AWrongRowFoundInQueryModeBringsTheListBackInEntryMode) {
  startAs(QStringLiteral("37001"));
  session->tags.menE = QStringLiteral("E1");
  setAmounts(QStringLiteral("B"), QStringLiteral("2月"), {{"TOTAL", 10}, {"A1", 9}});
  auto list = openList(QLatin1Char('B'));
  ASSERT_EQ(prompter.shown().size(), 1u);
  whenModal<frmA11>([](frmA11& form) {
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdQuit")), Qt::LeftButton);
  });
  doubleClickRow(*list, 2);
  QCoreApplication::processEvents();
  ASSERT_GE(prompter.shown().size(), 3u);
  EXPECT_TRUE(prompter.shown()[1].message.text.endsWith(QStringLiteral("修改 2月  月資料。")));
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->windowTitle(), QStringLiteral("登錄資料 － 當年度經常門"));
  EXPECT_FALSE(button(*list, "cmdExcel")->isEnabled());
  // The refresh tells again of the row that is still wrong.
  EXPECT_EQ(prompter.shown()[2].message.text, prompter.shown()[0].message.text);
}

// Row 4 of a chosen subordinate's list does not add up. Leaving the form hides the list, opens
// consolidated editing with the period's title, and puts the period into menB.
TEST_F(MonthlyListTest, CorrectingASubordinatesPeriodClosesTheListQuietly) {
  startAs(QStringLiteral("37000"));
  OperationTags& tags = session->tags;
  tags.menB = QStringLiteral("B21");
  tags.menE = QStringLiteral("E1");
  tags.menX = QStringLiteral("37001");
  setAmounts(QStringLiteral("370004B"), QStringLiteral("37001"), {{"TOTAL", 10}, {"A1", 9}});
  auto list = openList(QLatin1Char('B'));
  whenModal<frmA11>([](frmA11& form) {
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdQuit")), Qt::LeftButton);
  });
  doubleClickRow(*list, 4);
  QCoreApplication::processEvents();
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(
      navigator.calls,
      QStringList{QStringLiteral("openConsolidatedEditing B 彙整資料 － 4 月份 － 當年度經常門")});
  EXPECT_EQ(tags.menB, QStringLiteral("4B21"));
}

// Table A's list is named frmA2 and has 15 columns. The 6月 row adds up, so switching shows no
// prompt, and it closes table B's shared recordset.
TEST_F(MonthlyListTest, TableButtonsSwitchTheListToAnotherTable) {
  startAs(QStringLiteral("37001"));
  session->tags.menA = QStringLiteral("A1");
  setAmounts(QStringLiteral("A"), QStringLiteral("6月"), {{"TOTAL", 3}, {"B4", 3}});
  auto list = openList(QLatin1Char('B'));
  QTest::mouseClick(button(*list, "cmdA"), Qt::LeftButton);
  EXPECT_EQ(list->objectName(), QStringLiteral("frmA2"));
  EXPECT_EQ(list->windowTitle(), QStringLiteral("登錄資料 － 當年度資本門"));
  EXPECT_FALSE(button(*list, "cmdA")->isEnabled());
  EXPECT_TRUE(button(*list, "cmdB")->isEnabled());
  EXPECT_EQ(session->tags.menA, QStringLiteral("A2"));
  EXPECT_EQ(grid(*list)->columnCount(), 15);
  EXPECT_EQ(grid(*list)->horizontalHeaderItem(14)->text(), QStringLiteral("獎補助及損失－\n其他"));
  EXPECT_EQ(cell(*list, 6, 14), QStringLiteral("3"));
  EXPECT_EQ(cell(*list, 0, 1), QStringLiteral("3"));
  EXPECT_FALSE(session->sharedRecordset(QLatin1Char('B')).isOpen());
  EXPECT_TRUE(prompter.shown().empty());
}

// Both the Quit button and Escape on the grid must hide the list, clear menA, menE and menX, close
// the recordset and ask the navigator for the main window. The tags are set again and the list
// shown again before each try.
TEST_F(MonthlyListTest, BackToTheMainWindowClearsTheTags) {
  startAs(QStringLiteral("37001"));
  OperationTags& tags = session->tags;
  tags.menA = QStringLiteral("A1");
  auto list = openList(QLatin1Char('B'));
  for (bool escape : {false, true}) {
    navigator.calls.clear();
    tags.menA = QStringLiteral("A1");
    tags.menE = QStringLiteral("E1");
    tags.menX = QStringLiteral("37009");
    showActive(*list);
    if (escape) {
      QTest::keyClick(grid(*list), Qt::Key_Escape);
    } else {
      QTest::mouseClick(button(*list, "cmdQuit"), Qt::LeftButton);
    }
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(tags.menA.isEmpty());
    EXPECT_TRUE(tags.menE.isEmpty());
    EXPECT_TRUE(tags.menX.isEmpty());
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("showMainWindow")});
    EXPECT_FALSE(session->sharedRecordset(QLatin1Char('B')).isOpen());
  }
}

}  // namespace
}  // namespace varnholt
