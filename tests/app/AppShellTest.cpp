#include <gtest/gtest.h>

#include <QWidget>

#include "RecordingPrompter.h"
#include "TempProgramFolder.h"
#include "app/AppNavigator.h"
#include "app/SingleInstance.h"
#include "store/ProgramFolderLock.h"

namespace varnholt {
namespace {

TEST(SingleInstance, ASecondVarnholtOnTheSameFolderIsToldAndStops) {
  testing::TempProgramFolder folder;
  testing::RecordingPrompter prompter;
  ProgramFolderLock running(folder.folder());
  ASSERT_TRUE(claimProgramFolder(running, prompter));
  EXPECT_TRUE(prompter.shown().empty());

  ProgramFolderLock second(folder.folder());
  EXPECT_FALSE(claimProgramFolder(second, prompter));
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].message.text, alreadyRunningMessage());
  EXPECT_EQ(prompter.shown()[0].message.icon, Icon::Warning);
  EXPECT_EQ(prompter.shown()[0].message.title, QStringLiteral("訊息"));
  EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);

  running.unlock();
  EXPECT_TRUE(claimProgramFolder(second, prompter));
}

TEST(AppNavigator, TheMainWindowComesBackWhenAWindowThatIsNotThereYetIsAskedFor) {
  QWidget mainWindow;
  AppNavigator navigator;
  navigator.setMainWindow(&mainWindow);
  navigator.showMainWindow();
  navigator.hideMainWindow();
  EXPECT_FALSE(mainWindow.isVisible());
  navigator.openMonthlyList(QLatin1Char('B'));
  EXPECT_TRUE(mainWindow.isVisible());
  navigator.hideMainWindow();
  navigator.openWorkingAgency();
  EXPECT_TRUE(mainWindow.isVisible());
}

}  // namespace
}  // namespace varnholt
