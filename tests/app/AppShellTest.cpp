/*
 * Tests the application shell: the folder lock that keeps a second instance out, and the navigator
 * that opens each window over a hidden main window. The single-instance test takes two
 * ProgramFolderLock objects on one folder through claimProgramFolder and checks the one warning
 * box the recording prompter keeps. The navigator tests build ProgramSeams over the fixture's
 * session, prompter, desktop and clock. Each window is opened while a zero-delay timer, which can
 * only fire inside the window's modal event loop, records the active modal dialog's object name
 * and then closes it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

#include "AgencyFixture.h"
#include "app/ProgramSeams.h"
#include "app/SingleInstance.h"
#include "store/ProgramFolderLock.h"
#include "store/Session.h"

namespace varnholt {
namespace {

TEST(SingleInstance, ASecondVarnholtOnTheSameFolderIsToldAndStops) {
  testing::TempProgramFolder folder;
  testing::RecordingPrompter prompter;
  ProgramFolderLock running(folder.folder());
  // A first claim on a free folder succeeds and shows nothing, so the prompter's record stays
  // empty.
  ASSERT_TRUE(claimProgramFolder(running, prompter));
  EXPECT_TRUE(prompter.shown().empty());

  ProgramFolderLock second(folder.folder());
  // While the first lock is held, the second claim is refused and exactly one box is recorded: a
  // warning with the fixed title, the already-running text and 10 beeps before it.
  EXPECT_FALSE(claimProgramFolder(second, prompter));
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].message.text, alreadyRunningMessage());
  EXPECT_EQ(prompter.shown()[0].message.icon, Icon::Warning);
  EXPECT_EQ(prompter.shown()[0].message.title, QStringLiteral("訊息"));
  EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);

  // After the holder unlocks, the very lock object that was refused can claim the folder on a
  // retry.
  running.unlock();
  EXPECT_TRUE(claimProgramFolder(second, prompter));
}

// The program's Navigator over a fresh database of a consolidating agency.
class AppNavigatorTest : public testing::AgencyFixture {
 protected:
  AppNavigatorTest() {
    startAs(QStringLiteral("37000"));
    // appNavigator points into the object that program owns, so program must stay alive and
    // unreset for as long as appNavigator is used.
    program = std::make_unique<ProgramSeams>(*session, prompter, desktop, clock);
    appNavigator = &program->navigator();
  }
  std::unique_ptr<ProgramSeams> program;
  AppNavigator* appNavigator = nullptr;
};

// Every window of the consolidation menu opens (none falls back to the main window) and, left
// through its 回主畫面, brings the main window back.
TEST_F(AppNavigatorTest, TheConsolidationWindowsOpenAndBringTheMainWindowBack) {
  QWidget mainWindow;
  appNavigator->setMainWindow(&mainWindow);
  struct Window {
    const char* name;
    const char* tag;
    std::function<void()> open;
  };
  const Window windows[] = {
      {"frmB1", "3B1", [this] { appNavigator->openImport(); }},
      {"frmB21", "3B21", [this] { appNavigator->openConsolidatedEditing(QLatin1Char('B'), {}); }},
      {"frmB3", "3e", [this] { appNavigator->openConsolidationMessages({}); }},
  };
  for (const Window& window : windows) {
    SCOPED_TRACE(window.name);
    // Every round starts with the main window hidden, so its visibility afterwards shows that
    // leaving the window brought it back.
    appNavigator->hideMainWindow();
    // The window's tag is put in menB before opening; the check below expects it empty, so leaving
    // the window must clear it.
    session->tags.menB = QString::fromLatin1(window.tag);
    QString opened;
    // open() blocks until the dialog closes, so this timer runs inside the dialog's modal loop; if
    // no modal dialog is active, opened stays empty and the name check fails.
    QTimer::singleShot(0, [&opened] {
      if (auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        opened = shown->objectName();
        // Once the window has done what it does when shown.
        QTimer::singleShot(0, shown, [shown] {
          if (auto* quit = shown->findChild<QPushButton*>(QStringLiteral("cmdQuit"))) quit->click();
        });
      }
    });
    window.open();
    EXPECT_EQ(opened, QString::fromLatin1(window.name));
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(session->tags.menB.isEmpty());
  }
}

TEST_F(AppNavigatorTest, TheAgencyWindowsOpenAndBringTheMainWindowBack) {
  QWidget mainWindow;
  appNavigator->setMainWindow(&mainWindow);
  const std::pair<const char*, void (AppNavigator::*)()> windows[] = {
      {"frmD1", &AppNavigator::openSubordinateList},
      {"frmD2", &AppNavigator::openAgencyListImport},
      {"frmD3", &AppNavigator::openWorkingAgency},
  };
  for (const auto& [name, open] : windows) {
    SCOPED_TRACE(name);
    appNavigator->hideMainWindow();
    QString opened;
    // Same zero-delay capture as above, run from within the modal loop that the open call starts.
    QTimer::singleShot(0, [&opened] {
      if (auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        opened = window->objectName();
        // reject closes the dialog without any window-specific button, so only the navigator's way
        // back is tested.
        window->reject();
      }
    });
    (appNavigator->*open)();
    EXPECT_EQ(opened, QString::fromLatin1(name));
    EXPECT_TRUE(mainWindow.isVisible());
  }
}

TEST_F(AppNavigatorTest, InPlaceOperationsReachTheirModules) {
  // The hint is shown in place through the prompter, with no window opened: one recorded box whose
  // text starts with the given prefix.
  program->seams().operations.reporting().showOtherMailProgramsHint();
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_TRUE(prompter.texts()[0].startsWith(QStringLiteral("若上述選項皆無法順利寄出報送檔")));
}

}  // namespace
}  // namespace varnholt
