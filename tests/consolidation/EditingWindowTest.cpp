/*
 * Drives the consolidated editing window for a month and table of agency data through a fixture
 * agency with imported, missing and messaged members. Windows are opened after the session tags
 * are set as the month chooser leaves them, then clicked through with QTest while the recording
 * prompter, navigator and desktop stand in for the rest of the program. Assertions read the grids,
 * the buttons, the tags and the stored tables and message log, so each test checks both what is
 * shown and what is kept. A derived fixture runs the same window as an upper agency with groups
 * and members in two grids.
 */
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ImportFixture.h"
#include "consolidation/ConsolidatedEditing.h"
#include "consolidation/windows/frmB21.h"
#include "consolidation/windows/frmUno.h"
#include "entry/windows/AmountBox.h"
#include "entry/windows/frmA11.h"
#include "exchange/AgencyLists.h"
#include "exchange/ConsolidationLog.h"
#include "navigation/ChooserDispatch.h"
#include "store/Database.h"

namespace varnholt {
namespace {

using testing::child;
using testing::whenModal;

class EditingWindowTest : public testing::AgencyFixture {
 protected:
  // 37000 with 37001 and 37002 imported in month 3 of table B (in that stored order: 37002
  // first), and 37003 due but missing.
  void SetUp() override {
    // The agency is 37000; its month tables are named from the code, month and letter, such as
    // "370003B".
    startAs(QStringLiteral("37000"));
    for (const char* code : {"37001", "37002", "37003"}) {
      addUnit(QString::fromLatin1(code), QStringLiteral("所屬機關"));
    }
    addMonthRow(3, QLatin1Char('B'), QStringLiteral("37002"), {{"TOTAL", 20}, {"A1", 20}});
    addMonthRow(3, QLatin1Char('B'), QStringLiteral("37001"), {{"TOTAL", 10}, {"A1", 10}});
    // Message keys follow code, month and lower-case letter; 37003 has none, as it has no data
    // yet.
    addErr(db(), QStringLiteral("0"), QStringLiteral("370013b"));
    addErr(db(), QStringLiteral("0"), QStringLiteral("370023b"));
    // open() reads these tags, so they must be set before any window is made.
    editMonth(QStringLiteral("3"));
  }
  // The tags the month chooser leaves for "B21" and a month.
  void editMonth(const QString& month) {
    // For month 3 this gives menB "3B21" and editing[0] "3B"; slot 0 is table B, as slot 1 holds
    // table A in the switching test.
    session->tags.menB = month + QStringLiteral("B21");
    session->tags.editing[0] = month + QStringLiteral("B");
  }
  std::unique_ptr<frmB21> open(QChar letter = QLatin1Char('B')) {
    auto window = std::make_unique<frmB21>(letter, QString(), seams());
    // Showing the window active and then settling lets it finish loading its grids before a test
    // reads them.
    showActive(*window);
    settle();
    return window;
  }
  static QTableWidget* grid(frmB21& window, int index) {
    // The grids are named "spd(0)" and "spd(1)"; the second is only visible for an upper agency.
    return child<QTableWidget>(window, QStringLiteral("spd(%1)").arg(index));
  }
  static QStringList codes(QTableWidget* grid) {
    QStringList result;
    // Column 0 of each row holds the agency code.
    for (int r = 0; r < grid->rowCount(); ++r) result.append(grid->item(r, 0)->text());
    return result;
  }
  static QPushButton* button(frmB21& window, const char* name) {
    return child<QPushButton>(window, QLatin1String(name));
  }
  static void clickRow(QTableWidget* grid, int row, bool twice = false) {
    const QPoint at = grid->visualItemRect(grid->item(row, 0)).center();
    // The click lands in the centre of the row's first cell, as a user's would.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    // A real double click: press and release, then the second press as a double click.
    if (twice) QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    // Settling lets the work the click queues run before the test asserts anything.
    settle();
  }
  QStringList messageKeys() {
    QStringList keys;
    for (const QVariantList& row :
         db().rows(QStringLiteral("SELECT Errtable FROM ErrLog ORDER BY Errtable"))) {
      keys.append(row[0].toString());
    }
    return keys;
  }
};

TEST_F(EditingWindowTest, TitlesByMonthModeAndTable) {
  struct Case {
    const char* menB;
    const char* menE;
    char letter;
    const char16_t* title;
  };
  const Case cases[] = {
      {"3B21", "", 'B', u"彙整資料 － 3 月份 － 當年度經常門"},
      {"13B22", "", 'A', u"彙整資料 － 應付數 － 當年度資本門"},
      {"10B23", "E3", 'D', u"查詢資料 － 10 月份 － 以前年度經常門"},
      {"13B24", "E4", 'C', u"查詢資料 － 應付數 － 以前年度資本門"},
  };
  // A non-empty menE turns 彙整資料 into 查詢資料, and month 13 is shown as 應付數 rather than a month
  // number.
  for (const Case& c : cases) {
    session->tags.menB = QString::fromLatin1(c.menB);
    session->tags.menE = QString::fromLatin1(c.menE);
    EXPECT_EQ(ConsolidatedEditing(*session, QLatin1Char(c.letter)).title(),
              QString::fromUtf16(c.title))
        << c.menB;
  }
}

TEST_F(EditingWindowTest, ShowsTheMonthTableInCodeOrderWithItsTotalRow) {
  auto window = open();
  EXPECT_EQ(window->objectName(), QStringLiteral("frmB21"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("彙整資料 － 3 月份 － 當年度經常門"));
  QTableWidget* rows = grid(*window, 0);
  EXPECT_EQ(rows->horizontalHeaderItem(0)->text(), QStringLiteral("機關代碼"));
  EXPECT_EQ(rows->toolTip(), QStringLiteral("請雙擊滑鼠進入全螢幕編輯畫面"));
  // The rows come sorted by code although 37002 was stored first, with the own row 37000 on top.
  EXPECT_EQ(codes(rows), (QStringList{QStringLiteral("37000"), QStringLiteral("37001"),
                                      QStringLiteral("37002")}));
  // The own row is the sum of the others, shown and stored.
  EXPECT_EQ(rows->item(0, 1)->text(), QStringLiteral("30"));
  // The stored own total is 10 + 20 = 30, the same as shown.
  EXPECT_EQ(amount(QStringLiteral("370003B"), QStringLiteral("37000"), "TOTAL"), 30);
  EXPECT_FALSE(grid(*window, 1)->isVisible());

  // The button of the table being shown is disabled; the other table's stays enabled.
  EXPECT_FALSE(button(*window, "cmdB")->isEnabled());
  EXPECT_TRUE(button(*window, "cmdA")->isEnabled());
  EXPECT_EQ(button(*window, "cmdB")->text(), QStringLiteral("   當年度　經常門 "));
  EXPECT_TRUE(button(*window, "cmdAdd")->isDefault());
  EXPECT_FALSE(button(*window, "cmdExcel")->isEnabled());
  // The own row can never be deleted.
  EXPECT_FALSE(button(*window, "cmdDele")->isEnabled());
  clickRow(rows, 1);
  EXPECT_TRUE(button(*window, "cmdDele")->isEnabled());
  // Selecting a row also positions the table's shared recordset on that agency.
  EXPECT_EQ(session->sharedRecordset(QLatin1Char('B')).text(0), QStringLiteral("37001"));
  clickRow(rows, 0);
  EXPECT_FALSE(button(*window, "cmdDele")->isEnabled());
  // Nothing in this walk-through asks or warns the user.
  EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(EditingWindowTest, DeletingARowLowersTheTotalAndForgetsItsMessage) {
  auto window = open();
  QTableWidget* rows = grid(*window, 0);
  clickRow(rows, 1);
  // The first answer, No, must leave the row, so the same question is asked again and Yes then
  // deletes it; both times the question beeps ten times first.
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    prompter.clear();
    prompter.queueAnswer(answer);
    QTest::mouseClick(button(*window, "cmdDele"), Qt::LeftButton);
    ASSERT_EQ(prompter.shown().size(), 1u);
    const Message& question = prompter.shown()[0].message;
    EXPECT_EQ(question.text, QStringLiteral("確定刪除 機關：37001 月資料 ?"));
    EXPECT_EQ(question.title, window->windowTitle());
    EXPECT_EQ(question.buttons, Buttons::YesNo);
    EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);
  }
  EXPECT_EQ(codes(rows), (QStringList{QStringLiteral("37000"), QStringLiteral("37002")}));
  // The own total drops by the deleted 10, from 30 to 20.
  EXPECT_EQ(amount(QStringLiteral("370003B"), QStringLiteral("37000"), "TOTAL"), 20);
  // Only 37001's message is removed; 37002's stays.
  EXPECT_EQ(messageKeys(), QStringList{QStringLiteral("370023b")});
  ExpectedAgencies(db(), 3);
  MissingAgencies(db(), QStringLiteral("37000"), 3, QLatin1Char('B'));
  // The deleted agency is now recorded once in NOTIN.
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM NOTIN WHERE U_NO = '37001'")), 1);
}

// The whole road of a row added by hand: the picker, the entry form, the refreshed window.
TEST_F(EditingWindowTest, AddingTakesAMissingAgencyThroughThePickerAndTheEntryForm) {
  auto window = open();
  QString formTitle;
  // The navigator's call is "openEntryForm B " followed by the window title; mid(16) cuts off that
  // 16-character prefix.
  navigator.onCall = [&](const QString& call) {
    if (!call.startsWith(QStringLiteral("openEntryForm B "))) return;
    frmA11 form(QLatin1Char('B'), call.mid(16), seams());
    // Once the entry form is modal, 500 is typed into box 1 and then box 0, and the form is quit,
    // which stores the row.
    whenModal<frmA11>([&](frmA11& shown) {
      formTitle = shown.windowTitle();
      for (const auto& [box, keys] : {std::pair{1, "500"}, std::pair{0, "500"}}) {
        auto* target = child<AmountBox>(shown, QStringLiteral("Text1(%1)").arg(box));
        target->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(target, QLatin1String(keys));
      }
      QTest::mouseClick(child<QPushButton>(shown, QStringLiteral("cmdQuit")), Qt::LeftButton);
    });
    form.exec();
  };
  // The picker's first offer is taken; 37003 is the only agency without month 3 data.
  whenModal<frmUno>([](frmUno& picker) {
    QTest::mouseClick(child<QPushButton>(picker, QStringLiteral("cmdNext")), Qt::LeftButton);
  });
  QTest::mouseClick(button(*window, "cmdAdd"), Qt::LeftButton);
  settle();

  // The entry form's title is the window's title with the added agency appended.
  EXPECT_EQ(formTitle, QStringLiteral("彙整資料 － 3 月份 － 當年度經常門 － 新增 37003資料"));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(codes(grid(*window, 0)),
            (QStringList{QStringLiteral("37000"), QStringLiteral("37001"), QStringLiteral("37002"),
                         QStringLiteral("37003")}));
  EXPECT_EQ(amount(QStringLiteral("370003B"), QStringLiteral("37003"), "TOTAL"), 500);
  // The own total now covers all three: 10 + 20 + 500 = 530.
  EXPECT_EQ(amount(QStringLiteral("370003B"), QStringLiteral("37000"), "TOTAL"), 530);
  // Adding 37003 also writes its message, with the key "370033b".
  EXPECT_EQ(messageKeys(), (QStringList{QStringLiteral("370013b"), QStringLiteral("370023b"),
                                        QStringLiteral("370033b")}));
  EXPECT_TRUE(session->tags.addMarker[0].isEmpty());

  // Nobody is missing any more: the window says so and closes.
  prompter.clear();
  navigator.calls.clear();
  // Every agency now has data, so a second add cannot pick anyone.
  QTest::mouseClick(button(*window, "cmdAdd"), Qt::LeftButton);
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].message.text,
            QStringLiteral("所屬機關資料已全部匯入\r\n\r不能再新增！"));
  EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);
  EXPECT_FALSE(window->isVisible());
  // The main window is shown again and the month tag cleared as the window closes.
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("showMainWindow")});
  EXPECT_TRUE(session->tags.menB.isEmpty());
  EXPECT_TRUE(session->tags.addMarker[0].isEmpty());
}

TEST_F(EditingWindowTest, ADoubleClickEditsTheRowAndACorrectionElsewhereClosesTheWindow) {
  auto window = open();
  QString positioned;
  // Elsewhere makes the entry form report a correction made in another place, which the window
  // answers by closing.
  navigator.entryOutcome = Navigator::EntryOutcome::Elsewhere;
  navigator.onCall = [&](const QString&) {
    positioned = session->sharedRecordset(QLatin1Char('B')).text(0);
  };
  // Row 2 in code order is 37002, so the double click must position the shared recordset there
  // before the form opens.
  clickRow(grid(*window, 0), 2, true);
  EXPECT_EQ(navigator.calls,
            QStringList{QStringLiteral("openEntryForm B 彙整資料 － 3 月份 － 當年度經常門")});
  EXPECT_EQ(positioned, QStringLiteral("37002"));
  EXPECT_FALSE(window->isVisible());
}

TEST_F(EditingWindowTest, SwitchingTableKeepsTheMonth) {
  editMonth(QStringLiteral("10"));
  auto window = open();
  QTest::mouseClick(button(*window, "cmdA"), Qt::LeftButton);
  EXPECT_EQ(window->objectName(), QStringLiteral("frmB22"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("彙整資料 － 10 月份 － 當年度資本門"));
  // Switching swaps the suffix from 21 to 22 and moves the month from editing slot 0 to slot 1 as
  // "10A".
  EXPECT_EQ(session->tags.menB, QStringLiteral("10B22"));
  EXPECT_EQ(session->tags.editing[1], QStringLiteral("10A"));
  EXPECT_TRUE(session->tags.editing[0].isEmpty());
  EXPECT_FALSE(button(*window, "cmdA")->isEnabled());
  EXPECT_TRUE(button(*window, "cmdB")->isEnabled());
  // The button of the table on show carries three leading spaces; the other one does not.
  EXPECT_EQ(button(*window, "cmdB")->text(), QStringLiteral("當年度　經常門 "));
  // No member has month 10 data, so only the own row is listed.
  EXPECT_EQ(codes(grid(*window, 0)), QStringList{QStringLiteral("37000")});

  QTest::mouseClick(button(*window, "cmdQuit"), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(session->tags.menB.isEmpty());
  // Quitting also closes the shared recordset of the table last shown.
  EXPECT_FALSE(session->sharedRecordset(QLatin1Char('A')).isOpen());
}

// The query menu of a consolidating agency: 資料查詢 1 and a month in the chooser.
TEST_F(EditingWindowTest, TheQueryRouteOpensItReadOnlyAndPrintsInCodeOrder) {
  // The tags are reset so only what the query menu leaves is set before the chooser runs.
  session->tags = {};
  session->tags.menE = QStringLiteral("E1");
  session->tags.menB = QStringLiteral("B21");
  ChooserChoice month;
  month.period = 3;
  // Choosing month 3 hides the main window, asks for the B editing window, and prefixes the month
  // to menB.
  ChooserDispatch(session->tags, session->agency.code, false, navigator, navigator).dispatch(month);
  EXPECT_EQ(navigator.calls, (QStringList{QStringLiteral("hideMainWindow"),
                                          QStringLiteral("openConsolidatedEditing B ")}));
  EXPECT_EQ(session->tags.menB, QStringLiteral("3B21"));

  auto window = open();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("查詢資料 － 3 月份 － 當年度經常門"));
  // Opened this way the window is read-only: adding and deleting stay off even with a member row
  // selected.
  EXPECT_FALSE(button(*window, "cmdAdd")->isEnabled());
  EXPECT_FALSE(button(*window, "cmdDele")->isEnabled());
  clickRow(grid(*window, 0), 1);
  EXPECT_FALSE(button(*window, "cmdDele")->isEnabled());
  EXPECT_TRUE(button(*window, "cmdExcel")->isEnabled());
  EXPECT_TRUE(button(*window, "cmdExcel")->isDefault());

  QTest::mouseClick(button(*window, "cmdExcel"), Qt::LeftButton);
  // Printing asks twice: once before the data is prepared and once before the sheet is opened.
  EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("請按〔確定〕開始整理資料，請耐心等候。"),
                                           QStringLiteral("整理完成，請按〔確定〕進入 EXCEL。")}));
  EXPECT_EQ(desktop.openedFiles.size(), 1);
  QStringList stored;
  for (const QVariantList& row :
       db().rows(QStringLiteral("SELECT U_NO FROM \"370003B\" ORDER BY rowid"))) {
    stored.append(row[0].toString());
  }
  // After printing, the stored rows follow code order in rowid order, although 37002 was added
  // before 37001.
  EXPECT_EQ(stored, (QStringList{QStringLiteral("37000"), QStringLiteral("37001"),
                                 QStringLiteral("37002")}));
  EXPECT_EQ(codes(grid(*window, 0)), stored);
}

class UpperEditingWindowTest : public EditingWindowTest {
 protected:
  // This SetUp replaces the base one, so none of the 37000 rows, units or messages exist here.
  void SetUp() override { startAs(QStringLiteral("63000"), true); }
};

TEST_F(UpperEditingWindowTest, GroupsAboveAndMembersBelow) {
  // For month 2, 37000 and 38000 are groups while 37001 and 37002 are members, added out of code
  // order.
  for (const auto& [code, total] : {std::pair{"37001", 1}, std::pair{"37000", 10},
                                    std::pair{"38000", 5}, std::pair{"37002", 2}}) {
    addMonthRow(2, QLatin1Char('B'), QString::fromLatin1(code),
                {{"TOTAL", double(total)}, {"A1", double(total)}});
  }
  session->tags.menE = QStringLiteral("E1");
  editMonth(QStringLiteral("2"));
  auto window = open();
  QTableWidget* groups = grid(*window, 0);
  QTableWidget* members = grid(*window, 1);
  EXPECT_TRUE(members->isVisible());
  EXPECT_EQ(groups->horizontalHeaderItem(0)->text(), QStringLiteral("機關代碼\n　彙整　"));
  EXPECT_EQ(members->horizontalHeaderItem(0)->text(), QStringLiteral("機關代碼\n　所屬　"));
  // The groups are sorted by code with the upper agency's own row 63000 among them.
  EXPECT_EQ(codes(groups), (QStringList{QStringLiteral("37000"), QStringLiteral("38000"),
                                        QStringLiteral("63000")}));
  EXPECT_EQ(codes(members), (QStringList{QStringLiteral("37001"), QStringLiteral("37002")}));
  // The upper agency's own row is left as the import made it.
  EXPECT_EQ(amount(QStringLiteral("630002B"), QStringLiteral("63000"), "TOTAL"), 0);

  clickRow(groups, 2);  // the own row: every group's row
  EXPECT_EQ(codes(members), (QStringList{QStringLiteral("37000"), QStringLiteral("38000")}));
  EXPECT_TRUE(prompter.shown().empty());
  // 38000 has no members, so the member grid empties and the user is told once.
  clickRow(groups, 1);  // a group without members
  EXPECT_TRUE(codes(members).isEmpty());
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].message.text, QStringLiteral("尚無所屬機關資料匯入"));

  // A member is edited through the table's shared recordset.
  clickRow(groups, 0);
  QString positioned;
  navigator.onCall = [&](const QString&) {
    positioned = session->sharedRecordset(QLatin1Char('B')).text(0);
  };
  // Group 37000's members are 37001 and 37002, so row 1 of the member grid is 37002.
  clickRow(members, 1, true);
  EXPECT_EQ(positioned, QStringLiteral("37002"));
  EXPECT_EQ(navigator.calls.last(),
            QStringLiteral("openEntryForm B 查詢資料 － 2 月份 － 當年度經常門"));
}

}  // namespace
}  // namespace varnholt
