/*
 * Tests the window that imports the subordinate agencies' downloaded archives, using the fixture's
 * seams: a prompter that records messages and beeps, a navigator that records which window comes
 * next, and a session whose tags hold menu state. Each test puts archives in the download folder
 * and opens the window with open(). It then checks the state the window reached while preparing,
 * its labels and the button caption, and finally what pressing the button or a key does. The three
 * tests cover a valid archive, an unreadable one, and an archive whose table does not add up.
 */
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ImportFixture.h"
#include "consolidation/windows/frmB1.h"

namespace varnholt {
namespace {

using testing::child;

class ImportWindowTest : public testing::ImportFixture {
 protected:
  // The session starts as the consolidating agency 37000 with one subordinate, 37001. menB is
  // filled beforehand because the tests check that leaving the window clears or replaces it.
  void SetUp() override {
    startAs(QStringLiteral("37000"));
    addUnit(QStringLiteral("37001"), QStringLiteral("甲機關"));
    session->tags.menB = QStringLiteral("1B1");
  }
  // Shows the window and lets it prepare.
  std::unique_ptr<frmB1> open() {
    auto window = std::make_unique<frmB1>(seams());
    showActive(*window);
    // settle() runs after the window is shown, so the preparation done on showing has finished
    // before state() and the labels are read.
    settle();
    return window;
  }
  static QString text(frmB1& window, const char* label) {
    return child<QLabel>(window, QLatin1String(label))->text();
  }
  static QPushButton* button(frmB1& window) {
    return child<QPushButton>(window, QStringLiteral("cmdQuit"));
  }
};

TEST_F(ImportWindowTest, ImportsWhatItFoundAndLeavesToTheMainWindow) {
  // One archive for agency 37001 and month 1; Label3 then reports 4, both before and after the
  // import.
  archives.individual(QStringLiteral("37001"), 1, download());
  auto window = open();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("彙整資料－各機關電傳檔匯入作業"));
  EXPECT_EQ(window->state(), frmB1::State::Ready);
  EXPECT_EQ(text(*window, "Label1"), QStringLiteral("本次可匯入"));
  EXPECT_EQ(text(*window, "Label2"), QStringLiteral("0%"));
  EXPECT_EQ(text(*window, "Label3"), QStringLiteral("4"));
  EXPECT_EQ(text(*window, "Label5"), QStringLiteral("筆資料表"));
  EXPECT_EQ(button(*window)->text(), QStringLiteral("開始匯入"));

  QTest::mouseClick(button(*window), Qt::LeftButton);
  EXPECT_EQ(window->state(), frmB1::State::Finished);
  EXPECT_EQ(text(*window, "Label1"), QStringLiteral("本次共匯入"));
  EXPECT_EQ(text(*window, "Label2"), QStringLiteral("100%"));
  EXPECT_EQ(text(*window, "Label3"), QStringLiteral("4"));
  EXPECT_TRUE(child<QLabel>(*window, QStringLiteral("Label6"))->isVisible());
  EXPECT_EQ(text(*window, "Label6"), QStringLiteral("資料整理完畢..."));
  EXPECT_EQ(button(*window)->text(), QStringLiteral("回主畫面"));
  EXPECT_TRUE(button(*window)->isEnabled());
  // A successful run ends with ten beeps and shows no message.
  EXPECT_EQ(prompter.totalBeeps(), 10);
  EXPECT_TRUE(prompter.shown().empty());
  // The imported TOTAL of table 370001B for 37001 must equal the figure the archive helper wrote
  // for month 1, table B.
  EXPECT_EQ(amount(QStringLiteral("370001B"), QStringLiteral("37001"), "TOTAL"),
            testing::SubordinateArchives::amountOf(QStringLiteral("37001"), 1, QLatin1Char('B')));

  // Enter presses the button that has the focus.
  EXPECT_TRUE(button(*window)->hasFocus());
  QTest::keyClick(button(*window), Qt::Key_Return);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("showMainWindow")});
  // Returning to the main window clears menB.
  EXPECT_TRUE(session->tags.menB.isEmpty());
}

TEST_F(ImportWindowTest, SaysWhyNothingCanBeImportedAndLeavesOnEscape) {
  // The file has an archive name but not archive content, so the archiver's complaint names it and
  // the window ends in NothingToImport.
  folder.write(QStringLiteral("DOWNLOAD/370011u106.zip"), "not a zip file");
  auto window = open();
  EXPECT_EQ(window->state(), frmB1::State::NothingToImport);
  ASSERT_EQ(prompter.shown().size(), 1u);  // the archiver's message
  EXPECT_TRUE(prompter.shown()[0].message.text.contains(QStringLiteral("370011u106.zip")));
  // The label embeds the fixture's folder root, so the expected text is built around
  // folder.root().
  EXPECT_EQ(text(*window, "Label1"), QStringLiteral("　　查無可匯入的壓縮檔\n\r\n請檢查　") +
                                         folder.root() +
                                         QStringLiteral("\r\n\r\n　　　　/DOWNLOAD 下檔案"));
  for (const char* hidden : {"Label2", "Label3", "Label4", "Label5"}) {
    EXPECT_FALSE(child<QLabel>(*window, QLatin1String(hidden))->isVisible()) << hidden;
  }
  EXPECT_EQ(button(*window)->text(), QStringLiteral("回主畫面"));

  QTest::keyPress(window.get(), Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible());  // Escape leaves when it is released
  QTest::keyRelease(window.get(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("showMainWindow")});
}

TEST_F(ImportWindowTest, ARunWithErrorsOpensTheMessagesOfTheMonth) {
  // A hand-made archive holding table D for 37001 with the figures 10 and 9, which the run records
  // as an error.
  testing::SubordinateArchives::custom(
      download() + QStringLiteral("/370011u106.zip"),
      {{QStringLiteral("370011D.TXT"),
        tableFile(QLatin1Char('D'), {{QStringLiteral("37001"), 10, 9}})}});
  auto window = open();
  ASSERT_EQ(window->state(), frmB1::State::Ready);
  QTest::mouseClick(button(*window), Qt::LeftButton);

  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].message.text,
            QStringLiteral("匯入資料有誤！！　　 請至 \r\n\r\n主畫面　彙整資料[B]　3.彙整訊息[3]　"
                           "\r\n\r\n查詢詳細資料。"));
  EXPECT_EQ(prompter.shown()[0].message.icon, Icon::Warning);
  // beepsBefore counts every beep since the previous message: ten for the end of the run plus ten
  // for the warning.
  EXPECT_EQ(prompter.shown()[0].beepsBefore, 20);  // the end of the run, then the warning
  EXPECT_FALSE(window->isVisible());
  // After a run with errors, menB holds "1e", the main window is hidden, and the messages window
  // is opened with an empty caller title.
  EXPECT_EQ(session->tags.menB, QStringLiteral("1e"));
  EXPECT_EQ(navigator.calls, (QStringList{QStringLiteral("hideMainWindow"),
                                          QStringLiteral("openConsolidationMessages ")}));
}

}  // namespace
}  // namespace varnholt
