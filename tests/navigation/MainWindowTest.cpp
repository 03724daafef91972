/*
 * Checks frmMain on real widgets: which menu entries each kind of agency can reach, and the
 * captions, access keys and menu order. It also covers the month chooser that an entry opens
 * modally. The rest is the exit path, which runs the backup callback and emits programEnds only as
 * the cases show. The fixture clock is fixed, so the preselected month is known.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "AgencyFixture.h"
#include "navigation/windows/frmMain.h"

namespace varnholt {
namespace {

class MainWindowTest : public testing::AgencyFixture {
 protected:
  // A March date, so the chooser preselects month 2.
  MainWindowTest() { clock.date = QDate(2017, 3, 15); }

  void open() {
    // The backup callback counts runs and records whether the window was visible during any of
    // them. It returns backupSucceeds.
    window = std::make_unique<frmMain>(seams(), [this] {
      ++backups;
      shownDuringBackup = shownDuringBackup || window->isVisible();
      return backupSucceeds;
    });
    window->show();
    QApplication::setActiveWindow(window.get());
    // The window must be active before key clicks and the modal-widget lookup.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  QAction* action(const QString& name) const {
    QAction* found = window->findChild<QAction*>(name);
    // A missing action fails the test, but the null pointer is still returned.
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }

  // Whether the user can reach an entry: it and every menu above it are enabled.
  bool reachable(const QString& item) const {
    QString name = item;
    for (;;) {
      if (!action(name)->isEnabled()) return false;
      // Four-character names are the top menus and menX, so the walk up ends there.
      if (name.size() <= 4) return true;  // a top menu, or menX
      name.chop(1);                       // menB21 -> menB2 -> menB
      if (name == QLatin1String("men")) return true;
    }
  }

  // Runs `whileOpen` on the month chooser once it is shown, modally, by `trigger`.
  void withChooser(const QString& trigger, const std::function<void(QDialog&)>& whileOpen) {
    bool seen = false;
    // The zero-delay timer fires inside the modal loop that trigger starts, so whileOpen runs
    // while the dialog is open. The ASSERT only leaves the lambda.
    QTimer::singleShot(0, [&] {
      auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      EXPECT_EQ(chooser->objectName(), QStringLiteral("frmMon"));
      seen = true;
      whileOpen(*chooser);
    });
    action(trigger)->trigger();
    // If seen is false, trigger returned without showing a modal chooser.
    EXPECT_TRUE(seen);
  }

  bool backupSucceeds = true;
  int backups = 0;
  bool shownDuringBackup = false;
  std::unique_ptr<frmMain> window;
};

QStringList names(std::initializer_list<const char*> list) {
  QStringList result;
  for (const char* name : list) result.append(QString::fromLatin1(name));
  return result;
}

// Every leaf entry in menu-bar order. The expected lists below keep this order.
const QStringList kLeaves =
    names({"menA1",  "menA2", "menA3", "menA4", "menB1",  "menB21", "menB22", "menB23",
           "menB24", "menB3", "menB4", "menC1", "menC21", "menC22", "menC23", "menC3",
           "menC4",  "menC5", "menD1", "menD2", "menD3",  "menE1",  "menE2",  "menE3",
           "menE4",  "menE5", "menE6", "menH1", "menH2",  "menH3",  "menX"});

QStringList except(std::initializer_list<const char*> removed) {
  QStringList result = kLeaves;
  for (const char* r : removed) result.removeAll(QString::fromLatin1(r));
  return result;
}

TEST_F(MainWindowTest, EachKindOfAgencySeesItsMenus) {
  struct Case {
    const char* kind;
    const char* code;
    bool upperFlag;
    QStringList unit;
    QStringList reachable;
  };
  // An individual agency loses B, C4, C5, D1, D2, E5 and E6. A list holding only 00000 and an
  // empty list both leave only D1, D2, help and exit. The upper agency loses A, the B2 entries and
  // C5. 99000 and an ordinary agency lose only A.
  const Case cases[] = {
      {"individual",
       "37001",
       false,
       {},
       except({"menB1", "menB21", "menB22", "menB23", "menB24", "menB3", "menB4", "menC4", "menC5",
               "menD1", "menD2", "menE5", "menE6"})},
      {"without subordinates", "37000", false, names({"00000"}),
       names({"menD1", "menD2", "menH1", "menH2", "menH3", "menX"})},
      {"empty list",
       "37000",
       false,
       {},
       names({"menD1", "menD2", "menH1", "menH2", "menH3", "menX"})},
      {"upper", "63000", true, names({"37000"}),
       except(
           {"menA1", "menA2", "menA3", "menA4", "menB21", "menB22", "menB23", "menB24", "menC5"})},
      {"99000", "99000", false, names({"99001"}), except({"menA1", "menA2", "menA3", "menA4"})},
      {"ordinary", "37000", false, names({"37001"}), except({"menA1", "menA2", "menA3", "menA4"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each case gets a fresh session and its own window, which is reset at the end.
    startOver();
    startAs(QString::fromLatin1(c.code), c.upperFlag);
    addUnits(c.unit);
    open();
    QStringList seen;
    for (const QString& leaf : kLeaves) {
      if (reachable(leaf)) seen.append(leaf);
    }
    EXPECT_EQ(seen, c.reachable);
    window.reset();
  }
}

TEST_F(MainWindowTest, CaptionsAccessKeysAndSeparators) {
  startAs(QStringLiteral("37001"));
  open();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnholt-主畫面"));
  // Equal minimum and maximum sizes keep the window from being resized.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblHint"))->text(),
            QStringLiteral(
                "　請移動〔滑鼠〕至視窗上方功能表，輕擊〔滑鼠〕選取功能表、展開項目、執行作業。"));
  const std::pair<const char*, const char*> captions[] = {
      {"menA", "登錄資料 [&A]"},
      {"menA1", "1. 當年度經常門 　[&1]"},
      {"menA2", "2. 當年度資本門 　[&2]"},
      {"menA3", "3. 以前年度經常門 [&3]"},
      {"menA4", "4. 以前年度資本門 [&4]"},
      {"menB", "彙整資料 [&B]"},
      {"menB1", "1. 匯入資料　 [&1]"},
      {"menB2", "2. 編修資料　 [&2]"},
      {"menB21", "1. 當年度經常門 　[&1]"},
      {"menB22", "2. 當年度資本門　 [&2]"},
      {"menB23", "3. 以前年度經常門 [&3]"},
      {"menB24", "4. 以前年度資本門 [&4]"},
      {"menB3", "3. 彙整訊息　 [&3]"},
      {"menB4", "4. 未匯入機關 [&4]"},
      {"menC", "報送資料 [&C]"},
      {"menC1", "1. 產生報送檔 [&1]"},
      {"menC2", "2. 郵寄報送檔 [&2]"},
      {"menC21", "1. MS Outlook　系列 [&1]"},
      {"menC22", "2. MS Outlook Express、LiveMail 系列 [&2]"},
      {"menC23", "3. 其他郵件軟體 [&3]"},
      {"menC3", "3. 列印資料檔 [&3]"},
      {"menC4", "4. 列印累計檔 [&4]"},
      {"menC5", "5. 產生所屬檔 [&5]"},
      {"menD", "基本資料 [&D]"},
      {"menD1", "1. 編修所屬機關資料 [&1]"},
      {"menD2", "2. 匯入所屬機關資料 [&2]"},
      {"menD3", "3. 更換作業機關資料 [&3]"},
      {"menE", "資料查詢 [&E]"},
      {"menE1", "1. 當年度經常門　 [&1]"},
      {"menE2", "2. 當年度資本門 　[&2]"},
      {"menE3", "3. 以前年度經常門 [&3]"},
      {"menE4", "4. 以前年度資本門 [&4]"},
      {"menE5", "5. 合計數為 0 (單月經資門) [&5]"},
      {"menE6", "6. 合計數為 0 (各月經常門) [&6]"},
      {"menH", "系統說明 [&H]"},
      {"menH1", "1. 關於系統　 [&1]"},
      {"menH2", "2. 目錄說明　 [&2]"},
      {"menH3", "3. 連結Marlvex [&3]"},
      {"menX", "結束 [&X]"}};
  for (const auto& [name, caption] : captions) {
    EXPECT_EQ(action(QString::fromLatin1(name))->text(), QString::fromUtf8(caption)) << name;
  }
  // The order of each menu, "-" for a separator.
  const std::pair<const char*, const char*> orders[] = {
      {"menB", "menB1 menB2 - menB3 menB4"},
      {"menB2", "menB21 menB22 menB23 menB24"},
      {"menC", "menC1 menC2 - menC3 menC4 - menC5"},
      {"menC2", "menC21 menC22 menC23"},
      {"menD", "menD1 menD2 - menD3"},
      {"menE", "menE1 menE2 menE3 menE4 - menE5 menE6"},
      {"menH", "menH1 menH2 - menH3"}};
  // A separator is written as "-", so its place is checked along with the entries.
  for (const auto& [menu, order] : orders) {
    QStringList names;
    for (QAction* a : window->findChild<QMenu*>(QString::fromLatin1(menu))->actions()) {
      names.append(a->isSeparator() ? QStringLiteral("-") : a->objectName());
    }
    EXPECT_EQ(names.join(u' '), QString::fromLatin1(order)) << menu;
  }
  QStringList bar;
  // menX sits on the menu bar as a top-level action beside the menus.
  for (QAction* a : window->menuBar()->actions()) bar.append(a->objectName());
  EXPECT_EQ(bar.join(u' '), QStringLiteral("menA menB menC menD menE menH menX"));
}

TEST_F(MainWindowTest, AChosenMonthStartsTheReportAndTheTagsAreClearedAfterwards) {
  startAs(QStringLiteral("37001"));
  open();
  // With month 2 preselected, next produces the report with archive name 370012u106.zip.
  withChooser(QStringLiteral("menC1"), [](QDialog& chooser) {
    EXPECT_EQ(chooser.findChild<QComboBox*>(QStringLiteral("comMon"))->currentText(),
              QStringLiteral("2"));
    QTest::mouseClick(chooser.findChild<QPushButton*>(QStringLiteral("cmdNext")), Qt::LeftButton);
  });
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("produceReport 2 370012u106.zip")});
  // The C tag is cleared once the operation has run.
  EXPECT_TRUE(session->tags.menC.isEmpty());
  EXPECT_TRUE(window->isVisible());  // the chooser opens over the main window
}

TEST_F(MainWindowTest, AQueryOfAConsolidatingAgencyOffersTheAgenciesAndCancelClearsTheTags) {
  startAs(QStringLiteral("37000"));
  addUnits({QStringLiteral("37001")});
  open();
  session->tags.menA = QStringLiteral("A1");
  // menE1 writes B21 into menB before the chooser appears. An agency with a subordinate gets the
  // agency combo box.
  withChooser(QStringLiteral("menE1"), [this](QDialog& chooser) {
    EXPECT_EQ(session->tags.menB, QStringLiteral("B21"));
    EXPECT_TRUE(chooser.findChild<QComboBox*>(QStringLiteral("comboAll"))->isVisible());
    // Quitting makes no navigator call and clears every tag, including the menA set before the
    // entry.
    QTest::mouseClick(chooser.findChild<QPushButton*>(QStringLiteral("cmdQuit")), Qt::LeftButton);
  });
  EXPECT_TRUE(navigator.calls.isEmpty());
  const OperationTags& tags = session->tags;
  EXPECT_TRUE(tags.menA.isEmpty() && tags.menB.isEmpty() && tags.menC.isEmpty() &&
              tags.menE.isEmpty());
}

TEST_F(MainWindowTest, LeavingThroughTheMenuEndsOnlyAfterASuccessfulBackup) {
  startAs(QStringLiteral("37001"));
  open();
  QSignalSpy ends(window.get(), &frmMain::programEnds);
  backupSucceeds = false;
  action(QStringLiteral("menX"))->trigger();
  // Two exit requests, each with a failed backup. No programEnds is emitted, and the window comes
  // back after each.
  QTest::keyClick(window.get(), Qt::Key_Escape);  // Esc runs "結束" as well
  EXPECT_EQ(backups, 2);
  EXPECT_EQ(ends.count(), 0);
  EXPECT_TRUE(window->isVisible());  // shown again after the failure
  EXPECT_FALSE(shownDuringBackup);   // the window is gone while the backup runs

  backupSucceeds = true;
  // The third backup succeeds, so the program ends and the window stays hidden.
  action(QStringLiteral("menX"))->trigger();
  EXPECT_EQ(backups, 3);
  EXPECT_EQ(ends.count(), 1);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, TheCloseBoxEndsTheProgramEvenAfterAFailedBackup) {
  startAs(QStringLiteral("37001"));
  open();
  QSignalSpy ends(window.get(), &frmMain::programEnds);
  backupSucceeds = false;
  // The close box is accepted although the backup failed, and the backup ran only once.
  EXPECT_TRUE(window->close());
  EXPECT_EQ(backups, 1);
  EXPECT_EQ(ends.count(), 1);
  EXPECT_FALSE(shownDuringBackup);
}

TEST_F(MainWindowTest, ExitRequestsWhileTheBackupRunsAreNotRunTwice) {
  startAs(QStringLiteral("37001"));
  // During the first backup a second menX and a close attempt arrive. The close is refused, and
  // neither request starts another backup.
  window = std::make_unique<frmMain>(seams(), [this] {
    // The archiver lets events run: the user presses "結束" and the close box meanwhile.
    if (++backups == 1) {
      action(QStringLiteral("menX"))->trigger();
      EXPECT_FALSE(window->close());
    }
    return true;
  });
  window->show();
  QSignalSpy ends(window.get(), &frmMain::programEnds);
  action(QStringLiteral("menX"))->trigger();
  EXPECT_EQ(backups, 1);
  EXPECT_EQ(ends.count(), 1);
}

TEST_F(MainWindowTest, TheZeroTotalWorkbookEndsTheProgramLikeTheExit) {
  startAs(QStringLiteral("37000"));
  addUnits({QStringLiteral("37001")});
  open();
  QSignalSpy ends(window.get(), &frmMain::programEnds);
  // menE6 opens the workbook, then runs the same backup and ends the program.
  action(QStringLiteral("menE6"))->trigger();
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("openZeroTotalWorkbook")});
  EXPECT_EQ(backups, 1);
  EXPECT_EQ(ends.count(), 1);
}

}  // namespace
}  // namespace varnholt
