/*
 * Tests the missing-agencies list window frmB4, the four-sheet workbook from
 * missingAgenciesWorkbook, and the picker frmUno that hands a missing agency to the entry form.
 * setUpMonth3 builds the data all of them read: the agencies due in month 3, and the tables where
 * each has a row. An agency counts as missing from a table when it is expected but has no row
 * there. frmB4 takes the month and table from menB and switches tables with its cmdShow buttons.
 * frmUno lists the missing agencies and writes the chosen code into the session's addMarker slots
 * before asking the navigator for the entry form.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "AgencyFixture.h"
#include "consolidation/windows/MissingAgenciesSheets.h"
#include "consolidation/windows/frmB4.h"
#include "consolidation/windows/frmUno.h"
#include "exchange/AgencyLists.h"
#include "spreadsheet/Workbook.h"
#include "store/Database.h"

namespace varnholt {
namespace {

class MissingAgenciesWindowsTest : public testing::AgencyFixture {
 protected:
  // 37000 with three subordinates due in month 3 (37003 only from April) and rows in month 3:
  // B 37001; A 37001, 37002; D none; C 37002.
  void setUpMonth3() {
    startAs(QStringLiteral("37000"));
    // 37002 is added before 37001, yet every list below comes out in code order.
    addUnit(QStringLiteral("37002"), QStringLiteral("乙機關"), QStringLiteral("1"),
            QStringLiteral("13"));
    addUnit(QStringLiteral("37001"), QStringLiteral("甲機關"), QStringLiteral("1"),
            QStringLiteral("13"));
    addUnit(QStringLiteral("37003"), QStringLiteral("丙機關"), QStringLiteral("4"),
            QStringLiteral("13"));
    addMonthRow(3, QLatin1Char('B'), QStringLiteral("37001"));
    addMonthRow(3, QLatin1Char('A'), QStringLiteral("37001"));
    addMonthRow(3, QLatin1Char('A'), QStringLiteral("37002"));
    addMonthRow(3, QLatin1Char('C'), QStringLiteral("37002"));
  }
  // Joins the code and name columns of each grid row with a space, for comparing whole rows at
  // once.
  static QStringList gridRows(const QTableWidget* grid) {
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
      rows.append(grid->item(r, 0)->text() + QLatin1Char(' ') + grid->item(r, 1)->text());
    }
    return rows;
  }
  static void click(QWidget* window, const char* name) {
    // ASSERT_NE inside a void helper only returns from the helper, so a missing button fails the
    // test without stopping it.
    auto* button = window->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
};

TEST_F(MissingAgenciesWindowsTest, ListWindowShowsOneTableAfterTheOther) {
  setUpMonth3();
  session->tags.menB = QStringLiteral("3B4");
  frmB4 window(seams());
  auto* grid = window.findChild<QTableWidget*>(QStringLiteral("spd"));
  ASSERT_NE(grid, nullptr);

  EXPECT_EQ(window.windowTitle(), QStringLiteral("彙整資料 － 未匯入機關 － 3 月份 當年度經常門"));
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("機關代碼"));
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("機關名稱"));
  // Table B: 37001 has a row, 37002 has none, and 37003 is not yet due.
  EXPECT_EQ(gridRows(grid), QStringList{QStringLiteral("37002 乙機關")});
  EXPECT_TRUE(prompter.shown().empty());
  EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("cmdShowB"))->text(),
            QStringLiteral(" 當年度  經常門"));
  // cmdShowB is the default button, so Enter in the window shows table B.
  EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("cmdShowB"))->isDefault());

  // The expected agencies stay as computed at load; only the missing ones follow the table.
  addUnit(QStringLiteral("37004"), QStringLiteral("丁機關"), QStringLiteral("1"),
          QStringLiteral("13"));

  struct Step {
    const char* button;
    QString title;
    QStringList rows;
    QString message;
  };
  const Step steps[] = {
      {"cmdShowA",
       QStringLiteral("彙整資料 － 未匯入機關 － 3 月份 當年度資本門"),
       {},
       QStringLiteral("當年度資本門資料已全部匯入")},
      {"cmdShowD",
       QStringLiteral("彙整資料 － 未匯入機關 － 3 月份 以前年度經常門"),
       {QStringLiteral("37001 甲機關"), QStringLiteral("37002 乙機關")},
       {}},
      {"cmdShowC",
       QStringLiteral("彙整資料 － 未匯入機關 － 3 月份 以前年度資本門"),
       {QStringLiteral("37001 甲機關")},
       {}},
      {"cmdShowB",
       QStringLiteral("彙整資料 － 未匯入機關 － 3 月份 當年度經常門"),
       {QStringLiteral("37002 乙機關")},
       {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.button);
    // Clearing first makes any message counted here the step's own.
    prompter.clear();
    click(&window, step.button);
    EXPECT_EQ(window.windowTitle(), step.title);
    EXPECT_EQ(gridRows(grid), step.rows);
    // A table where nobody is missing leaves the grid empty and shows a warning after ten beeps.
    if (step.message.isEmpty()) {
      EXPECT_TRUE(prompter.shown().empty());
    } else {
      ASSERT_EQ(prompter.shown().size(), 1u);
      EXPECT_EQ(prompter.texts().front(), step.message);
      EXPECT_EQ(prompter.shown().front().beepsBefore, 10);
      EXPECT_EQ(prompter.shown().front().message.icon, Icon::Warning);
    }
  }
}

TEST_F(MissingAgenciesWindowsTest, PayablesWithNothingMissingAndLeaving) {
  startAs(QStringLiteral("37000"));
  // 37001 is added with "12" as its last argument and has no row, yet for month 13 table B nobody
  // is missing.
  addUnit(QStringLiteral("37001"), QStringLiteral("甲機關"), QStringLiteral("1"),
          QStringLiteral("12"));
  session->tags.menB = QStringLiteral("13B4");
  frmB4 window(seams());
  window.show();

  EXPECT_EQ(window.windowTitle(), QStringLiteral("彙整資料 － 未匯入機關 － 應付數 當年度經常門"));
  EXPECT_EQ(window.findChild<QTableWidget*>(QStringLiteral("spd"))->rowCount(), 0);
  // With nothing missing, the message appears while the window is being constructed.
  EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("當年度經常門資料已全部匯入")});

  // Escape hides the window, clears menB and brings back the main window.
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(session->tags.menB.isEmpty());
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("showMainWindow")});
}

TEST_F(MissingAgenciesWindowsTest, ListWindowPrintsAllFourTables) {
  setUpMonth3();
  session->tags.menB = QStringLiteral("3B4");
  frmB4 window(seams());
  // The export writes one .xlsx file and opens it through the desktop seam.
  click(&window, "cmdExcel");
  ASSERT_EQ(desktop.openedFiles.size(), 1);
  EXPECT_TRUE(desktop.openedFiles.front().endsWith(QLatin1String(".xlsx")));

  // Without the database file: the message, and nothing else.
  ASSERT_TRUE(
      QFile::rename(folder.path(QStringLiteral("tavo.mdb")), folder.path(QStringLiteral("x.mdb"))));
  prompter.clear();
  click(&window, "cmdExcel");
  EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("無法找到 TAVO.MDB 資料庫")});
  // The failed export opens no second file.
  EXPECT_EQ(desktop.openedFiles.size(), 1);
}

TEST_F(MissingAgenciesWindowsTest, WorkbookOfTheFourLists) {
  setUpMonth3();
  // The month is passed directly. The sheets come in the order B, A, D, C, as their names show.
  const Workbook workbook = missingAgenciesWorkbook(*session, clock, 3);
  ASSERT_EQ(workbook.sheets().size(), 4u);
  struct Sheet {
    QString name;
    QStringList codes;
  };
  const Sheet expected[] = {
      {QStringLiteral("當年度經常門"), {QStringLiteral("37002")}},
      {QStringLiteral("當年度資本門"), {}},
      {QStringLiteral("以前年度經常門"), {QStringLiteral("37001"), QStringLiteral("37002")}},
      {QStringLiteral("以前年度資本門"), {QStringLiteral("37001")}},
  };
  for (size_t i = 0; i < 4; ++i) {
    const Worksheet& sheet = workbook.sheets()[i];
    EXPECT_EQ(sheet.name(), expected[i].name);
    EXPECT_EQ(sheet.cell(1, 1).toString(),
              QStringLiteral("列印內容：3 月份 未匯入資料的所屬機關清單 － ") + expected[i].name);
    QStringList codes;
    // Agency codes start at row 7 and run until the first empty cell.
    for (int row = 7; sheet.cell(row, 1).isValid(); ++row)
      codes.append(sheet.cell(row, 1).toString());
    EXPECT_EQ(codes, expected[i].codes) << i;
    if (expected[i].codes.isEmpty()) {
      // A sheet with nobody missing carries the notice in row 6 instead.
      EXPECT_EQ(sheet.cell(6, 1).toString(), QStringLiteral("沒有資料：所有資料皆已匯入完成"));
    }
  }
}

class PickerTest : public MissingAgenciesWindowsTest {
 protected:
  void SetUp() override {
    setUpMonth3();
    // ExpectedAgencies and MissingAgencies fill the list the picker reads. For table D it holds
    // 37001 and 37002.
    ExpectedAgencies(db(), 3);
    MissingAgencies(db(), QStringLiteral("37000"), 3, QLatin1Char('D'));  // 37001 and 37002
    session->tags.menB = QStringLiteral("3B23");
    // "3D" makes the picker show table D of month 3, as the entry-form call below shows.
    session->tags.picker = QStringLiteral("3D");
    // Every slot starts as "Add", so the tests can see which slots are overwritten or cleared.
    for (QString& marker : session->tags.addMarker) marker = QStringLiteral("Add");
  }
  // The picker's parent window; handing over to the entry form hides it along with the picker.
  QWidget editingWindow;
};

TEST_F(PickerTest, NextHandsTheChosenAgencyToTheEntryForm) {
  editingWindow.show();
  // The navigator reports that the entry form led elsewhere. The picker passes this on through
  // entryOutcome().
  navigator.entryOutcome = Navigator::EntryOutcome::Elsewhere;
  frmUno picker(seams(), QStringLiteral("彙整資料 － 3 月份 － 以前年度經常門"), &editingWindow);
  picker.show();
  auto* list = picker.findChild<QComboBox*>(QStringLiteral("comboNotIn"));
  auto* chosen = picker.findChild<QLabel*>(QStringLiteral("Label2"));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("彙整資料－尚未匯入資料的機關清單"));
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(0), QStringLiteral("37001 甲機關"));
  EXPECT_EQ(list->itemText(1), QStringLiteral("37002 乙機關"));
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_EQ(chosen->text(), QStringLiteral("37001"));
  // Label2 already holds the first item's code but stays hidden until the selection changes.
  EXPECT_FALSE(chosen->isVisible());

  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(chosen->text(), QStringLiteral("37002"));
  EXPECT_TRUE(chosen->isVisible());

  click(&picker, "cmdNext");
  // Table D is slot 2 of addMarker.
  EXPECT_EQ(session->tags.addMarker[2], QStringLiteral("37002"));  // table D
  EXPECT_EQ(navigator.calls,
            QStringList{QStringLiteral("openEntryForm D 彙整資料 － 3 月份 － 以前年度經常門")});
  EXPECT_EQ(picker.entryOutcome(), Navigator::EntryOutcome::Elsewhere);
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_FALSE(picker.isVisible());
  EXPECT_FALSE(editingWindow.isVisible());
}

TEST_F(PickerTest, LeavingClearsEveryAddMarker) {
  for (const char* way : {"cmdQuit", "Escape"}) {
    SCOPED_TRACE(way);
    for (QString& marker : session->tags.addMarker) marker = QStringLiteral("Add");
    // Leaving either way rejects the dialog, empties every slot and calls no navigator method.
    frmUno picker(seams(), {}, &editingWindow);
    picker.show();
    if (QLatin1String(way) == QLatin1String("Escape")) {
      QTest::keyPress(&picker, Qt::Key_Escape);
      EXPECT_TRUE(picker.isVisible());  // it closes when the key is released
      QTest::keyRelease(&picker, Qt::Key_Escape);
    } else {
      click(&picker, way);
    }
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    for (const QString& marker : session->tags.addMarker) EXPECT_TRUE(marker.isEmpty());
    EXPECT_TRUE(navigator.calls.isEmpty());
  }
}

TEST_F(PickerTest, SpreadsheetButtonPrintsTheListAndCloses) {
  struct Case {
    const char* tag;
    int files;
  };
  // With "3D" the list is exported and one file opened. With "3", which names no table, nothing is
  // opened. Both times the picker closes and slot 2 is cleared.
  for (const Case& c : {Case{"3D", 1}, Case{"3", 0}}) {
    SCOPED_TRACE(c.tag);
    session->tags.picker = QString::fromLatin1(c.tag);
    session->tags.addMarker[2] = QStringLiteral("Add");
    desktop.openedFiles.clear();
    frmUno picker(seams(), {});
    picker.show();
    click(&picker, "cmdExcel");
    EXPECT_EQ(desktop.openedFiles.size(), c.files);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(session->tags.addMarker[2].isEmpty());
  }
}

TEST_F(PickerTest, NextWithAnEmptyListAddsNothing) {
  // Emptying NOTIN leaves the combo box empty. Next then keeps the picker open, calls nothing and
  // leaves the slot as it was.
  db().execute(QStringLiteral("DELETE FROM NOTIN"));
  frmUno picker(seams(), {});
  picker.show();
  click(&picker, "cmdNext");
  EXPECT_TRUE(picker.isVisible());
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_EQ(session->tags.addMarker[2], QStringLiteral("Add"));
}

}  // namespace
}  // namespace varnholt
