/*
 * Checks MainMenuCommands.run for each menu entry: which operation tags it writes and which
 * navigator call it makes. It also checks whether the entry asks for the month chooser or for the
 * exit, counted through two callbacks. Each case starts from marked tags, so untouched tags show.
 * The agency code chooses between an individual agency (37001) and a consolidating one (37000).
 */
#include <gtest/gtest.h>

#include "AgencyFixture.h"
#include "navigation/MainMenuCommands.h"

namespace varnholt {
namespace {

class MainMenuCommandsTest : public testing::AgencyFixture {
 protected:
  MainMenuCommands commands() {
    // A fresh object for each run. The first callback counts chooser requests, the second exit
    // requests.
    return MainMenuCommands(seams(), {[this] { ++choosers; }, [this] { ++exits; }});
  }

  // Marks in every tag, so that what an entry leaves alone shows.
  void markTags() {
    OperationTags& tags = session->tags;
    tags.menA = QStringLiteral("a");
    tags.menB = QStringLiteral("b");
    tags.menC = QStringLiteral("c");
    tags.menE = QStringLiteral("e");
    tags.menE5 = QStringLiteral("e5");
    tags.menX = QStringLiteral("x");
    // monthlyList is marked as well, so the menE2 test can see which slot it writes.
    tags.monthlyList.fill(QStringLiteral("m"));
  }

  int choosers = 0;
  int exits = 0;
};

TEST_F(MainMenuCommandsTest, EachEntryWritesItsTagsAndStartsItsOperation) {
  struct Case {
    const char* item;
    const char* code;
    const char* menA;
    const char* menB;
    const char* menC;
    const char* menE;
    QStringList calls;
    int choosers;
    int exits;
  };
  const QString hide = QStringLiteral("hideMainWindow");
  // A entries set menA, clear the rest and open the list with tables B, A, D and C. B and C
  // entries clear menA and go through the chooser, except C3 of an individual agency, which prints
  // all tables. C23, C5 and the D entries keep every mark. E entries keep menA. For 37001, E1 and
  // E4 open the list directly. For 37000, E1 and E3 set menB to B21 or B23 and go through the
  // chooser. E6 opens the workbook and exits.
  const Case cases[] = {
      {"menA1", "37001", "A1", "", "", "", {hide, QStringLiteral("openMonthlyList B")}, 0, 0},
      {"menA2", "37001", "A2", "", "", "", {hide, QStringLiteral("openMonthlyList A")}, 0, 0},
      {"menA3", "37001", "A3", "", "", "", {hide, QStringLiteral("openMonthlyList D")}, 0, 0},
      {"menA4", "37001", "A4", "", "", "", {hide, QStringLiteral("openMonthlyList C")}, 0, 0},
      {"menB1", "37000", "", "B1", "", "", {}, 1, 0},
      {"menB21", "37000", "", "B21", "", "", {}, 1, 0},
      {"menB24", "37000", "", "B24", "", "", {}, 1, 0},
      {"menB3", "37000", "", "B3", "", "", {}, 1, 0},
      {"menB4", "37000", "", "B4", "", "", {}, 1, 0},
      {"menC1", "37001", "", "", "C1", "", {}, 1, 0},
      {"menC21", "37001", "", "", "C21", "", {}, 1, 0},
      {"menC22", "37001", "", "", "C22", "", {}, 1, 0},
      {"menC3", "37001", "", "", "C3", "", {QStringLiteral("printAllTables")}, 0, 0},
      {"menC3", "37000", "", "", "C3", "", {}, 1, 0},
      {"menC4", "37000", "", "", "C4", "", {}, 1, 0},
      {"menC23", "37001", "a", "b", "c", "e", {QStringLiteral("showOtherMailProgramsHint")}, 0, 0},
      {"menC5", "37000", "a", "b", "c", "e", {hide, QStringLiteral("openSubordinateFile")}, 0, 0},
      {"menD1", "37000", "a", "b", "c", "e", {hide, QStringLiteral("openSubordinateList")}, 0, 0},
      {"menD2", "37000", "a", "b", "c", "e", {hide, QStringLiteral("openAgencyListImport")}, 0, 0},
      {"menD3", "37001", "a", "b", "c", "e", {hide, QStringLiteral("openWorkingAgency")}, 0, 0},
      {"menE1", "37001", "a", "", "", "E1", {hide, QStringLiteral("openMonthlyList B")}, 0, 0},
      {"menE4", "37001", "a", "", "", "E4", {hide, QStringLiteral("openMonthlyList C")}, 0, 0},
      {"menE1", "37000", "a", "B21", "", "E1", {}, 1, 0},
      {"menE3", "37000", "a", "B23", "", "E3", {}, 1, 0},
      {"menE5", "37000", "a", "", "", "E5", {}, 1, 0},
      {"menE6", "37000", "a", "b", "c", "e", {QStringLiteral("openZeroTotalWorkbook")}, 0, 1},
      {"menX", "37001", "a", "b", "c", "e", {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.code);
    // One fixture session serves every case, so the code, tags, calls and counters are reset
    // before each run.
    session->agency.code = QString::fromLatin1(c.code);
    markTags();
    navigator.calls.clear();
    choosers = exits = 0;
    commands().run(QString::fromLatin1(c.item));
    const OperationTags& tags = session->tags;
    EXPECT_EQ(tags.menA, QString::fromLatin1(c.menA));
    EXPECT_EQ(tags.menB, QString::fromLatin1(c.menB));
    EXPECT_EQ(tags.menC, QString::fromLatin1(c.menC));
    EXPECT_EQ(tags.menE, QString::fromLatin1(c.menE));
    // No entry writes menE5 or menX.
    EXPECT_EQ(tags.menE5, QStringLiteral("e5"));
    EXPECT_EQ(tags.menX, QStringLiteral("x"));
    EXPECT_EQ(navigator.calls, c.calls);
    EXPECT_EQ(choosers, c.choosers);
    EXPECT_EQ(exits, c.exits);
  }
}

TEST_F(MainMenuCommandsTest, AnIndividualAgencysQueryOpensTheListInQueryMode) {
  session->agency.code = QStringLiteral("37001");
  markTags();
  // For an individual agency, menE2 writes A2 into the second slot only and leaves the tags in
  // query mode.
  commands().run(QStringLiteral("menE2"));
  EXPECT_EQ(session->tags.monthlyList[1], QStringLiteral("A2"));  // frmA2: table A
  EXPECT_EQ(session->tags.monthlyList[0], QStringLiteral("m"));
  EXPECT_TRUE(session->tags.queryMode());
}

TEST_F(MainMenuCommandsTest, AboutBoxAndFolderDescription) {
  session->agency.code = QStringLiteral("37001");
  // Only the differently cased folder exists, and the description prints its name as stored.
  folder.remove(QStringLiteral("UPLOAD"));
  folder.makeFolder(QStringLiteral("Upload"));  // the stored spelling is shown
  commands().run(QStringLiteral("menH1"));
  commands().run(QStringLiteral("menH2"));
  // Both entries show an Ok message with the same title and no beep before it.
  ASSERT_EQ(prompter.shown().size(), 2u);
  for (const auto& shown : prompter.shown()) {
    EXPECT_EQ(shown.message.title, QStringLiteral("訊息"));
    EXPECT_EQ(shown.message.buttons, Buttons::Ok);
    EXPECT_EQ(shown.beepsBefore, 0);
  }
  EXPECT_EQ(prompter.shown()[0].message.text,
            QStringLiteral(
                "系統開發：MarlvexTesvane\r\n系統版本：106年版\r\n\r\n支援服務：(02)2700-1234 轉 11"
                "\r\n\r\n電子郵件信箱：service@marlvex.example\r\n　　　　　　　"
                "support@marlvex.example"));
  // Every path in the description starts from the program folder's root.
  const QString root = folder.root();
  EXPECT_EQ(prompter.shown()[1].message.text,
            QStringLiteral("目錄說明：\r\n\r\n　1.系統安裝目錄　：") + root +
                QStringLiteral("\r\n\r\n　2.報送檔存放目錄：") + root +
                QStringLiteral("/Upload\r\n\r\n　3.系統備份目錄　：") + root +
                QStringLiteral("/BACKUP\r\n\r\n\r\n　4.匯入檔存放目錄：") + root +
                QStringLiteral("/DOWNLOAD（註：只提供彙整機關使用）\r\n\r\n　5.所屬檔存放目錄：") +
                root + QStringLiteral("/BACKUP　（註：只提供彙整機關使用）"));
  // Neither help entry goes through the navigator.
  EXPECT_TRUE(navigator.calls.isEmpty());
}

TEST_F(MainMenuCommandsTest, TheWebSiteOpensInTheBrowser) {
  commands().run(QStringLiteral("menH3"));
  // menH3 opens exactly one address through the desktop seam.
  EXPECT_EQ(desktop.openedUrls, QStringList{QStringLiteral("https://www.marlvex.example/")});
}

}  // namespace
}  // namespace varnholt
