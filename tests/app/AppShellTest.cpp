#include <gtest/gtest.h>

#include <QWidget>

#include "FixedClock.h"
#include "RecordingDesktop.h"
#include "RecordingPrompter.h"
#include "TempProgramFolder.h"
#include "app/ProgramSeams.h"
#include "app/SingleInstance.h"
#include "store/ProgramFolderLock.h"
#include "store/Schema.h"
#include "store/Session.h"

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

// The program's Navigator over a fresh database of a consolidating agency.
class AppNavigatorTest : public ::testing::Test {
 protected:
  AppNavigatorTest() {
    schema::writeEmptyDatabase(folder.path(QStringLiteral("tavo.mdb")));
    session = std::make_unique<Session>(
        folder.folder(), std::make_unique<Database>(folder.path(QStringLiteral("tavo.mdb"))));
    session->agency.code = QStringLiteral("37000");
    program = std::make_unique<ProgramSeams>(*session, prompter, desktop, clock);
    navigator = &program->navigator();
  }
  testing::TempProgramFolder folder;
  testing::RecordingPrompter prompter;
  testing::RecordingDesktop desktop;
  testing::FixedClock clock{QDate(2026, 3, 15)};
  std::unique_ptr<Session> session;
  std::unique_ptr<ProgramSeams> program;
  AppNavigator* navigator = nullptr;
};

TEST_F(AppNavigatorTest, TheMainWindowComesBackWhenAWindowThatIsNotThereYetIsAskedFor) {
  QWidget mainWindow;
  navigator->setMainWindow(&mainWindow);
  navigator->showMainWindow();
  navigator->hideMainWindow();
  EXPECT_FALSE(mainWindow.isVisible());
  navigator->openWorkingAgency();
  EXPECT_TRUE(mainWindow.isVisible());
  navigator->hideMainWindow();
  navigator->openConsolidatedEditing(QLatin1Char('B'), QString());
  EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(AppNavigatorTest, InPlaceOperationsReachTheirModules) {
  program->seams().operations.reporting().showOtherMailProgramsHint();
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_TRUE(prompter.texts()[0].startsWith(QStringLiteral("若上述選項皆無法順利寄出報送檔")));
}

}  // namespace
}  // namespace varnholt
