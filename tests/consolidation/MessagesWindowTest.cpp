/*
 * Tests the window that lists consolidation messages from the ErrLog table, and the helper that
 * exports the unfinished ones to a workbook. SetUp writes messages through addErr as a code and a
 * key. The grid shows each key as agency, month and table: "370011b" becomes 37001, 1月, 當年度經常門,
 * and month 13 shows as 應付數. MessageList turns the session's menB tag into the window title.
 * cmdAll, cmdNotIn and cmdIn filter the rows by code, and the export goes through the fixture's
 * desktop seam.
 */
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ImportFixture.h"
#include "consolidation/MessageList.h"
#include "consolidation/windows/frmB3.h"
#include "exchange/ConsolidationLog.h"
#include "spreadsheet/Workbook.h"

namespace varnholt {
namespace {

using testing::child;

class MessagesWindowTest : public testing::AgencyFixture {
 protected:
  void SetUp() override {
    startAs(QStringLiteral("37000"));
    // Messages of agency 37001 in months 1, 2, 3, 10 and 13, codes 0 and 1.
    for (const auto& [code, key] :
         std::vector<std::pair<const char*, const char*>>{{"0", "370011b"},
                                                          {"1", "370012b"},
                                                          {"0", "3700110b"},
                                                          {"1", "3700113a"},
                                                          {"0", "370013d"},
                                                          {"0", "370011a"}}) {
      // The codes are stored as text; in the tests below, code 0 is listed under cmdIn, and code 1
      // is listed as unfinished.
      addErr(db(), QString::fromLatin1(code), QString::fromLatin1(key));
    }
  }
  // Reads column 0 of the spd grid, one text per row, in display order.
  static QStringList listed(frmB3& window) {
    auto* grid = child<QTableWidget>(window, QStringLiteral("spd"));
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) rows.append(grid->item(r, 0)->text());
    return rows;
  }
  static void click(frmB3& window, const char* name) {
    QTest::mouseClick(child<QPushButton>(window, QLatin1String(name)), Qt::LeftButton);
  }
};

TEST_F(MessagesWindowTest, TitlesFollowTheMonthAndTable) {
  const std::pair<const char*, const char16_t*> cases[] = {
      {"3e", u"彙整資料 － 彙整訊息 － 3 月份"},
      {"12b", u"彙整資料 － 彙整訊息 － 12 月份 當年度經常門"},
      {"3d", u"彙整資料 － 彙整訊息 － 3 月份 以前年度經常門"},
      {"13e", u"彙整資料 － 彙整訊息 － 應付數"},
      {"13a", u"彙整資料 － 彙整訊息 － 應付數 當年度資本門"},
      {"13c", u"彙整資料 － 彙整訊息 － 應付數 以前年度資本門"},
      {"13", u"彙整訊息查詢"},  // a table text that named no table
  };
  for (const auto& [tag, title] : cases) {
    // The title depends only on the tag. A leading number gives the month, and 13 gives 應付數. A
    // following letter names the table, except e, which adds no table name. A tag with no letter
    // at all falls back to the generic query title.
    EXPECT_EQ(MessageList(QString::fromLatin1(tag)).baseTitle(), QString::fromUtf16(title)) << tag;
  }
}

TEST_F(MessagesWindowTest, ListsByKeyWithMonthsTenToThirteenAfterMonthOne) {
  session->tags.menB = QStringLiteral("13e");
  // The constructor builds the title from menB and copies menB into tags.messages.
  frmB3 window({}, seams());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("彙整資料 － 彙整訊息 － 應付數"));
  EXPECT_EQ(session->tags.messages, QStringLiteral("13e"));
  // Rows follow the key compared as text. "3700110b" and "3700113a" sort before "370011a", which
  // puts months ten and thirteen ahead of month one.
  EXPECT_EQ(
      listed(window),
      (QStringList{
          QStringLiteral("37001-10月-當年度經常門"), QStringLiteral("37001-應付數-當年度資本門"),
          QStringLiteral("37001-1月-當年度資本門"), QStringLiteral("37001-1月-當年度經常門"),
          QStringLiteral("37001-2月-當年度經常門"), QStringLiteral("37001-3月-以前年度經常門")}));
  auto* grid = child<QTableWidget>(window, QStringLiteral("spd"));
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("資料表"));
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("訊息"));
  // Row 4 holds key 370012b, a code-1 message; its text names the agency to check with.
  EXPECT_EQ(grid->item(4, 1)->text(),
            QStringLiteral("資料已匯入：合計數錯誤。請向所屬機關 37001 查證。"));

  // A code-1 message is unfinished although its row was imported.
  click(window, "cmdNotIn");
  EXPECT_EQ(window.windowTitle(), QStringLiteral("彙整資料 － 彙整訊息 － 應付數 － 未完成訊息"));
  EXPECT_EQ(listed(window), (QStringList{QStringLiteral("37001-應付數-當年度資本門"),
                                         QStringLiteral("37001-2月-當年度經常門")}));
  click(window, "cmdIn");
  EXPECT_EQ(window.windowTitle(), QStringLiteral("彙整資料 － 彙整訊息 － 應付數 － 已完成訊息"));
  // cmdIn lists the four code-0 messages.
  EXPECT_EQ(listed(window).size(), 4);
  EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(MessagesWindowTest, OneTableOfTheFirstMonthsAndEmptyLists) {
  // A code-2 message in table c. With "3b", only table-b messages up to month three appear, so
  // both it and 3700110b are left out.
  addErr(db(), QStringLiteral("2"), QStringLiteral("370012c"));
  session->tags.menB = QStringLiteral("3b");
  frmB3 window({}, seams());
  EXPECT_EQ(listed(window), (QStringList{QStringLiteral("37001-1月-當年度經常門"),
                                         QStringLiteral("37001-2月-當年度經常門")}));
  struct Case {
    const char* tag;
    const char* button;
    const char16_t* message;
  };
  // Each tag has nothing for its filter. No messages exist for 1d. The only 1b message has code 0,
  // so none is unfinished. The only 2c message has code 2, which cmdIn does not list.
  for (const Case& c :
       {Case{"1d", "cmdAll", u"無任何彙整記錄"}, Case{"1b", "cmdNotIn", u"無任何未完成彙整記錄"},
        Case{"2c", "cmdIn", u"無任何已完成彙整記錄"}}) {
    session->tags.menB = QString::fromLatin1(c.tag);
    prompter.clear();
    frmB3 other({}, seams());
    // For cmdAll, the empty notice comes from the constructor itself. For the other buttons the
    // prompter is cleared again, so only the click's notice is counted.
    if (QLatin1String(c.button) != QLatin1String("cmdAll")) {
      prompter.clear();
      click(other, c.button);
    }
    ASSERT_EQ(prompter.shown().size(), 1u) << c.tag;
    EXPECT_EQ(prompter.shown()[0].message.text, QString::fromUtf16(c.message)) << c.tag;
    EXPECT_EQ(prompter.shown()[0].beepsBefore, 10) << c.tag;
    EXPECT_EQ(prompter.shown()[0].message.title, QStringLiteral("訊息")) << c.tag;
    EXPECT_TRUE(listed(other).isEmpty()) << c.tag;
  }
}

TEST_F(MessagesWindowTest, TheWorkbookHoldsEveryUnfinishedMessage) {
  // The fixture's clock fixes the print date shown in row 2.
  Workbook workbook = unfinishedMessagesWorkbook(db(), QStringLiteral("測試機關"), clock);
  const Worksheet& sheet = workbook.sheets().at(0);
  EXPECT_EQ(sheet.name(), QStringLiteral("未完成訊息"));
  EXPECT_EQ(sheet.cell(1, 1), QVariant(QStringLiteral("列印內容：全部未完成匯入作業之彙整訊息")));
  EXPECT_EQ(sheet.cell(2, 1), QVariant(QStringLiteral("列印日期：2017/4/5")));
  EXPECT_EQ(sheet.cell(3, 1), QVariant(QStringLiteral("列印機關：測試機關")));
  EXPECT_EQ(sheet.cell(5, 1), QVariant(QStringLiteral("資料表")));
  EXPECT_EQ(sheet.cell(5, 2), QVariant(QStringLiteral("訊息")));
  // By 資料表 from last to first.
  EXPECT_EQ(sheet.cell(6, 1), QVariant(QStringLiteral("37001-應付數-當年度資本門")));
  EXPECT_EQ(sheet.cell(7, 1), QVariant(QStringLiteral("37001-2月-當年度經常門")));
  // Only the two code-1 messages are unfinished, so the list ends at row 8.
  EXPECT_FALSE(sheet.cell(8, 1).isValid());

  // Deleting every non-zero code leaves nothing unfinished. Row 6 then carries the notice, and the
  // header in row 5 is not written.
  db().execute(QStringLiteral("DELETE FROM ErrLog WHERE Errcode <> '0'"));
  workbook = unfinishedMessagesWorkbook(db(), QStringLiteral("測試機關"), clock);
  EXPECT_EQ(workbook.sheets().at(0).cell(6, 1),
            QVariant(QStringLiteral("沒有任何未完成匯入作業之彙整訊息")));
  EXPECT_FALSE(workbook.sheets().at(0).cell(5, 1).isValid());

  // The window hands it to the spreadsheet program, or says the database is missing.
  session->tags.menB = QStringLiteral("3e");
  frmB3 window({}, seams());
  click(window, "cmdExcel");
  EXPECT_EQ(desktop.openedFiles.size(), 1);
  // With tavo.mdb renamed away, the second export shows the missing-database message and opens no
  // file.
  QFile::rename(folder.path(QStringLiteral("tavo.mdb")), folder.path(QStringLiteral("gone.mdb")));
  prompter.clear();
  click(window, "cmdExcel");
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].message.text, QStringLiteral("無法找到 TAVO.MDB 資料庫"));
  EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);
  EXPECT_EQ(desktop.openedFiles.size(), 1);
}

TEST_F(MessagesWindowTest, LeavingClearsTheTagAndShowsTheMainWindow) {
  session->tags.menB = QStringLiteral("3e");
  frmB3 window(QStringLiteral("彙整資料 － 彙整訊息 － 3 月份"), seams());
  showActive(window);
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(session->tags.menB.isEmpty());
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("showMainWindow")});
}

}  // namespace
}  // namespace varnholt
