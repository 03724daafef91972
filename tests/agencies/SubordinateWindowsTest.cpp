/*
 * Drives the agency windows through real Qt widgets: frmD1 lists UNIT in a grid, frmUnitAdd takes
 * a new code, name and periods, and frmUnitEdit changes one listed row. The windows are built on
 * the fixture's seams. Message boxes go to prompter, which records each text, icon, title, button
 * set and beep count and answers from a queue; opened files go to desktop. Each test shows a
 * window as active and lets the event loop settle. It then types, clicks and tabs with QTest and
 * checks widgets, prompts, UNIT rows and focus. A window opened modally by a click is handled by a
 * whenModal body registered before that click.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "AgencyDataFixture.h"
#include "agencies/windows/frmD1.h"
#include "agencies/windows/frmUnitAdd.h"
#include "agencies/windows/frmUnitEdit.h"
#include "navigation/MainWindowRules.h"
#include "store/Database.h"

namespace varnholt {
namespace {

using testing::child;
using testing::whenModal;

// The text a last period of 13 shows in grids and combo boxes; typed 12 also turns into it, and it
// is stored as 13.
const QString kThrough = u"12月及應付數"_s;

class SubordinateWindowsTest : public AgencyDataFixture {
 protected:
  // The list window, shown and refreshed as on activation.
  void openList() {
    // A new list window is built on each call, so the grid reflects the rows added before it;
    // settle lets the refresh done on activation finish before the grid is read.
    list = std::make_unique<frmD1>(seams());
    showActive(*list);
    settle();
    grid = child<QTableWidget>(*list, u"spd"_s);
  }
  // Joins each grid row's cells with "|", e.g. "37001|甲所|1|9".
  QStringList gridRows() const {
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid->columnCount(); ++c) cells.append(grid->item(r, c)->text());
      rows.append(cells.join(u'|'));
    }
    return rows;
  }
  QPushButton* button(QWidget& window, const char* name) {
    return child<QPushButton>(window, QString::fromLatin1(name));
  }
  // Clicks the centre of the row's column-1 cell (the name), which selects that row.
  void clickRow(int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, 1)).center());
  }
  // The ASSERT guards the index and prints every prompt text when too few came. Every prompt
  // checked here is preceded by exactly 10 beeps.
  void expectShown(size_t index, const QString& text, Icon icon, const QString& title) {
    ASSERT_GT(prompter.shown().size(), index) << prompter.texts().join(u'|').toStdString();
    const auto& shown = prompter.shown()[index];
    EXPECT_EQ(shown.message.text, text);
    EXPECT_EQ(shown.message.icon, icon);
    EXPECT_EQ(shown.message.title, title);
    EXPECT_EQ(shown.beepsBefore, 10);
  }

  std::unique_ptr<frmD1> list;
  QTableWidget* grid = nullptr;
};

// Codes are added out of order, yet the grid lists them by code with 13 shown as kThrough. For
// each selected row the test then checks which buttons are on, with cmdAdd staying the default
// button.
TEST_F(SubordinateWindowsTest, ListShowsTheAgenciesAndSetsTheButtonsForEachSelection) {
  startAs(u"37000"_s);
  addUnit(u"37002"_s, u"乙所"_s, u"4"_s, u"12"_s);
  addUnit(u"37000"_s, u"測試機關"_s);
  addUnit(u"37001"_s, u"甲所"_s, u"1"_s, u"9"_s);
  openList();
  EXPECT_EQ(list->windowTitle(), u"所屬機關資料維護"_s);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), u"代碼"_s);
  EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), u"截止月份"_s);
  EXPECT_EQ(gridRows(), (QStringList{u"37000|測試機關|1|"_s + kThrough, u"37001|甲所|1|9"_s,
                                     u"37002|乙所|4|12"_s}));
  struct Case {
    int row;
    bool dele;
    bool excel;
  };
  // Row 0 is the own agency 37000, which cannot be deleted but can still be exported; rows 1 and 2
  // allow both.
  for (const Case& c : {Case{1, true, true}, Case{0, false, true}, Case{2, true, true}}) {
    SCOPED_TRACE(c.row);
    clickRow(c.row);
    EXPECT_EQ(button(*list, "cmdDele")->isEnabled(), c.dele);
    EXPECT_EQ(button(*list, "cmdExcel")->isEnabled(), c.excel);
    EXPECT_TRUE(button(*list, "cmdAdd")->isDefault());
  }
  EXPECT_FALSE(button(*list, "cmdAllShow")->isVisible());

  // Exporting opens exactly one file through the desktop seam.
  button(*list, "cmdExcel")->click();
  EXPECT_EQ(desktop.openedFiles.size(), 1);
}

// With only the placeholder row, delete and export are off. One click plus a double-click on the
// row bring a single warning that points to adding or importing, and the list stays open.
TEST_F(SubordinateWindowsTest, ThePlaceholderOnlyHintsAtAddingOrImporting) {
  startAs(u"37000"_s);
  addUnit(u"00000"_s, u"初始"_s);
  openList();
  EXPECT_FALSE(button(*list, "cmdDele")->isEnabled());
  EXPECT_FALSE(button(*list, "cmdExcel")->isEnabled());
  EXPECT_TRUE(button(*list, "cmdAdd")->isEnabled());
  const QPoint cell = grid->visualItemRect(grid->item(0, 1)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
  settle();
  ASSERT_EQ(prompter.shown().size(), 1u);
  expectShown(0,
              u"環境初始設定，請選擇【新增】作業\r\n\r\n或　主畫面　基本資料[D]\r\n\r\n"
              "由　2.匯入所屬機關資料[2]　進入作業"_s,
              Icon::Warning, u"訊息"_s);
  EXPECT_TRUE(list->isVisible());
}

// Deleting asks a Yes/No question naming the agency. No leaves the grid at three rows; Yes removes
// 37002 and refreshes the grid to two rows.
TEST_F(SubordinateWindowsTest, DeletingAsksFirst) {
  startWithData();
  openList();
  clickRow(2);  // 37002
  // The answer is queued before the click because the question is asked during it.
  prompter.queueAnswer(Answer::No);
  button(*list, "cmdDele")->click();
  expectShown(0, u"確定刪除 機關：乙所 ?"_s, Icon::None, u"所屬機關資料維護"_s);
  EXPECT_EQ(prompter.shown()[0].message.buttons, Buttons::YesNo);
  EXPECT_EQ(gridRows().size(), 3);

  prompter.queueAnswer(Answer::Yes);
  button(*list, "cmdDele")->click();
  EXPECT_EQ(unitRows(), (QStringList{u"37000 測試機關 1 13"_s, u"37001 甲所 1 13"_s}));
  EXPECT_EQ(gridRows().size(), 2);
  // After a delete, menu C keeps only the period-13 row of 37002, as in SubordinateList's own
  // delete test.
  EXPECT_EQ(monthsWithRow(QLatin1Char('C'), u"37002"_s), QList<int>{13});
}

// The road of a new consolidating agency: its first subordinate typed in the add window, and
// the main window's menus follow.
TEST_F(SubordinateWindowsTest, AddingTheFirstAgencyThroughTheWindows) {
  startAs(u"37000"_s);
  addUnit(u"00000"_s, u"初始"_s);
  openList();
  // The prefix box is filled with the own agency's first two digits and locked. The suffix box
  // accepts only digits, so typing "0a0-1" leaves "001". The periods default to 1 and kThrough.
  whenModal<frmUnitAdd>([this](frmUnitAdd& add) {
    QLineEdit* prefix = child<QLineEdit>(add, u"txtU_no(0)"_s);
    QLineEdit* suffix = child<QLineEdit>(add, u"txtU_no(1)"_s);
    EXPECT_EQ(prefix->text(), u"37"_s);
    EXPECT_FALSE(prefix->isEnabled());
    QTest::keyClicks(suffix, u"0a0-1"_s);
    EXPECT_EQ(suffix->text(), u"001"_s);
    child<QLineEdit>(add, u"txtU_name"_s)->setText(u"甲所"_s);
    EXPECT_EQ(child<QComboBox>(add, u"Combo1"_s)->currentText(), u"1"_s);
    EXPECT_EQ(child<QComboBox>(add, u"Combo2"_s)->currentText(), kThrough);
    button(add, "cmdOk")->click();
  });
  button(*list, "cmdAdd")->click();
  settle();
  EXPECT_TRUE(list->isVisible());
  // UNIT stores the new row before the own row, while the grid still shows them sorted by code.
  EXPECT_EQ(unitRows(), (QStringList{u"37001 甲所 1 13"_s, u"37000 測試機關 1 13"_s}));
  EXPECT_EQ(gridRows(),
            (QStringList{u"37000|測試機關|1|"_s + kThrough, u"37001|甲所|1|"_s + kThrough}));
  EXPECT_EQ(folder.read(u"UNIT.TXT"_s).size(), 2 * unittxt::kRecordLength);
  MainWindowRules rules(*session);
  rules.activate();
  EXPECT_EQ(rules.role(), AgencyRole::OrdinaryConsolidating);
}

class UnitAddTest : public AgencyDataFixture {
 protected:
  // prompter is cleared after opening, so each test counts only the prompts caused by its own
  // actions.
  void open() {
    add = std::make_unique<frmUnitAdd>(seams());
    showActive(*add);
    settle();
    prompter.clear();
  }
  QLineEdit* box(const char* name) { return child<QLineEdit>(*add, QString::fromLatin1(name)); }
  QComboBox* combo(const char* name) { return child<QComboBox>(*add, QString::fromLatin1(name)); }
  std::unique_ptr<frmUnitAdd> add;
};

// The code boxes depend on the working agency's code and on upperConsolidator. 63000 as an upper
// consolidator gets a free prefix and a locked "000" suffix. 99000 gets both boxes free. 37000
// gets a locked "37" prefix. Focus starts in the prefix whenever it is enabled, otherwise in the
// suffix.
TEST_F(UnitAddTest, CodeBoxesFollowTheKindOfAgency) {
  struct Case {
    QString own;
    bool upper;
    QString prefix;
    bool prefixEnabled;
    QString suffix;
    bool suffixEnabled;
  };
  const Case cases[] = {
      {u"63000"_s, true, QString(), true, u"000"_s, false},
      {u"99000"_s, false, QString(), true, QString(), true},
      {u"37000"_s, false, u"37"_s, false, QString(), true},
  };
  startAs(u"37000"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own.toStdString());
    // Session values are changed before each open, and each open replaces the previous window.
    session->agency.code = c.own;
    session->upperConsolidator = c.upper;
    open();
    EXPECT_EQ(box("txtU_no(0)")->text(), c.prefix);
    EXPECT_EQ(box("txtU_no(0)")->isEnabled(), c.prefixEnabled);
    EXPECT_EQ(box("txtU_no(1)")->text(), c.suffix);
    EXPECT_EQ(box("txtU_no(1)")->isEnabled(), c.suffixEnabled);
    EXPECT_EQ(QApplication::focusWidget(), c.prefixEnabled ? box("txtU_no(0)") : box("txtU_no(1)"));
  }
}

// "000", a two-digit suffix, and the prefix "63" for the upper consolidator 63000 are refused on
// Tab. The box keeps the focus with its text selected, so the next keys replace it.
TEST_F(UnitAddTest, ABadCodePartKeepsTheFocus) {
  struct Case {
    QString own;
    bool upper;
    const char* box;
    QString typed;
    QString message;
  };
  const Case cases[] = {
      {u"37000"_s, false, "txtU_no(1)", u"000"_s, u"機關代碼後三碼錯誤"_s},
      {u"37000"_s, false, "txtU_no(1)", u"12"_s, u"機關代碼後三碼錯誤"_s},
      {u"63000"_s, true, "txtU_no(0)", u"63"_s, u"機關代碼前二碼錯誤"_s},
  };
  startAs(u"37000"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    session->agency.code = c.own;
    session->upperConsolidator = c.upper;
    open();
    QLineEdit* edit = box(c.box);
    QTest::keyClicks(edit, c.typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    settle();
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown()[0].message.text, c.message);
    EXPECT_EQ(prompter.shown()[0].message.title, u"Varnholt"_s);
    EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), c.typed);
  }
}

// A typed last period of 12 shows as kThrough and is stored as 13; 13 and 7 are shown and stored
// as typed.
TEST_F(UnitAddTest, TheLastPeriodTwelveMeansThroughPayablesAndThirteenStays) {
  startAs(u"37000"_s);
  addUnit(u"37000"_s, u"測試機關"_s);
  struct Case {
    QString typed;
    QString shown;
    QString stored;
  };
  // Each case saves a new code: number gives the suffixes 001, 002 and 003, so no save clashes
  // with an earlier one.
  int number = 1;
  for (const Case& c : {Case{u"12"_s, kThrough, u"13"_s}, Case{u"13"_s, u"13"_s, u"13"_s},
                        Case{u"7"_s, u"7"_s, u"7"_s}}) {
    SCOPED_TRACE(c.typed.toStdString());
    open();
    // Zero-pads to three digits, e.g. 1 becomes "001".
    const QString suffix = QStringLiteral("%1").arg(number++, 3, 10, QLatin1Char('0'));
    box("txtU_no(1)")->setText(suffix);
    box("txtU_name")->setText(u"所"_s + suffix);
    QComboBox* last = combo("Combo2");
    last->setFocus();
    last->lineEdit()->selectAll();
    // The "x" and "-" are dropped as they are typed; only the digits reach the box.
    QTest::keyClicks(last, u"x"_s + c.typed + u"-"_s);
    // Only digits are typed in (the list may complete them).
    EXPECT_TRUE(last->currentText().startsWith(c.typed)) << last->currentText().toStdString();
    EXPECT_FALSE(last->currentText().contains(u'x') || last->currentText().contains(u'-'));
    QTest::keyClick(last, Qt::Key_Tab);
    settle();
    EXPECT_EQ(last->currentText(), c.shown);
    child<QPushButton>(*add, u"cmdOk"_s)->click();
    EXPECT_EQ(db().scalar(u"SELECT E_MON FROM UNIT WHERE U_NO = ?1"_s, {QString(u"37"_s + suffix)})
                  .toString(),
              c.stored);
    // None of the three saves raised any prompt.
    EXPECT_TRUE(prompter.shown().empty()) << prompter.texts().join(u'|').toStdString();
  }
}

// Suffix 002 with the fixed prefix 37 makes the existing code 37002. Saving shows a warning, moves
// the focus to the suffix and keeps the window open, and UNIT still has three rows.
TEST_F(UnitAddTest, SaveRefusesAnExistingCode) {
  startWithData();
  open();
  box("txtU_no(1)")->setText(u"002"_s);
  box("txtU_name")->setText(u"新所"_s);
  child<QPushButton>(*add, u"cmdOk"_s)->click();
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].message.text, u"機關代碼已存在，請重新設定或放棄。"_s);
  EXPECT_EQ(prompter.shown()[0].message.icon, Icon::Warning);
  EXPECT_EQ(QApplication::focusWidget(), box("txtU_no(1)"));
  EXPECT_TRUE(add->isVisible());
  EXPECT_EQ(unitRows().size(), 3);
}

class UnitEditTest : public AgencyDataFixture {
 protected:
  // The window is built from the agency's entry in readAgencyList, found by code, rather than from
  // the code alone.
  void open(const QString& code) {
    const auto listed = readAgencyList(db());
    const auto it = std::find_if(listed.begin(), listed.end(),
                                 [&](const ListedAgency& a) { return a.row.code == code; });
    ASSERT_NE(it, listed.end());
    edit = std::make_unique<frmUnitEdit>(*it, seams());
    showActive(*edit);
    settle();
    prompter.clear();
  }
  QComboBox* combo(const char* name) { return child<QComboBox>(*edit, QString::fromLatin1(name)); }
  std::unique_ptr<frmUnitEdit> edit;
};

// The edit window shows the row's code as a label, so the code cannot be changed, and shows 13 as
// kThrough.
TEST_F(UnitEditTest, ShowsTheRowAndStoresNarrowedPeriods) {
  startWithData();
  open(u"37001"_s);
  EXPECT_EQ(child<QLabel>(*edit, u"labU_no"_s)->text(), u"37001"_s);
  EXPECT_EQ(child<QLineEdit>(*edit, u"txtU_name"_s)->text(), u"甲所"_s);
  EXPECT_EQ(combo("Combo2")->currentText(), kThrough);

  // 13 is not a period of this box: back to "12月及應付數", and the focus stays.
  QComboBox* last = combo("Combo2");
  last->setFocus();
  last->setCurrentText(u"13"_s);
  QTest::keyClick(last, Qt::Key_Tab);
  settle();
  EXPECT_EQ(last->currentText(), kThrough);
  EXPECT_EQ(QApplication::focusWidget(), last);

  // Saving 4 to 9 closes the window and narrows 37001's data, so menu A keeps months 4 to 9 plus
  // 13.
  combo("Combo1")->setCurrentText(u"4"_s);
  last->setCurrentText(u"9"_s);
  child<QPushButton>(*edit, u"cmdOk"_s)->click();
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(unitRows()[1], u"37001 甲所 4 9"_s);
  EXPECT_EQ(monthsWithRow(QLatin1Char('A'), u"37001"_s), range(4, 9) << 13);
}

// A first period of 8 after a last period of 3 is refused. Both boxes go back to the stored 1 and
// kThrough, the focus moves to the first box, and UNIT is unchanged.
TEST_F(UnitEditTest, ReversedPeriodsAreRefusedAndTheStoredOnesComeBack) {
  startWithData();
  open(u"37002"_s);
  combo("Combo1")->setCurrentText(u"8"_s);
  combo("Combo2")->setCurrentText(u"3"_s);
  child<QPushButton>(*edit, u"cmdOk"_s)->click();
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].message.text, u"起始月份大於截止月份，請重設定。"_s);
  EXPECT_EQ(combo("Combo1")->currentText(), u"1"_s);
  EXPECT_EQ(combo("Combo2")->currentText(), kThrough);
  EXPECT_EQ(QApplication::focusWidget(), combo("Combo1"));
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(unitRows()[2], u"37002 乙所 1 13"_s);
}

// For the own row both period boxes are disabled; the new name reaches UNIT, the session and WHO.
TEST_F(UnitEditTest, TheOwnRowChangesOnlyItsName) {
  startWithData();
  open(u"37000"_s);
  EXPECT_FALSE(combo("Combo1")->isEnabled());
  EXPECT_FALSE(combo("Combo2")->isEnabled());
  child<QLineEdit>(*edit, u"txtU_name"_s)->setText(u"新總處"_s);
  child<QPushButton>(*edit, u"cmdOk"_s)->click();
  EXPECT_EQ(unitRows()[0], u"37000 新總處 1 13"_s);
  EXPECT_EQ(session->agency.name, u"新總處"_s);
  EXPECT_EQ(db().scalar(u"SELECT U_NAME FROM WHO"_s).toString(), u"新總處"_s);
}

}  // namespace
}  // namespace varnholt
