#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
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
class AppNavigatorTest : public testing::AgencyFixture {
 protected:
  AppNavigatorTest() {
    startAs(QStringLiteral("37000"));
    program = std::make_unique<ProgramSeams>(*session, prompter, desktop, clock);
    appNavigator = &program->navigator();
  }
  std::unique_ptr<ProgramSeams> program;
  AppNavigator* appNavigator = nullptr;
};

TEST_F(AppNavigatorTest, TheMainWindowComesBackWhenAWindowThatIsNotThereYetIsAskedFor) {
  QWidget mainWindow;
  appNavigator->setMainWindow(&mainWindow);
  appNavigator->showMainWindow();
  appNavigator->hideMainWindow();
  EXPECT_FALSE(mainWindow.isVisible());
  appNavigator->openImport();
  EXPECT_TRUE(mainWindow.isVisible());
  appNavigator->hideMainWindow();
  appNavigator->openConsolidatedEditing(QLatin1Char('B'), QString());
  EXPECT_TRUE(mainWindow.isVisible());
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
    QTimer::singleShot(0, [&opened] {
      if (auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        opened = window->objectName();
        window->reject();
      }
    });
    (appNavigator->*open)();
    EXPECT_EQ(opened, QString::fromLatin1(name));
    EXPECT_TRUE(mainWindow.isVisible());
  }
}

TEST_F(AppNavigatorTest, InPlaceOperationsReachTheirModules) {
  program->seams().operations.reporting().showOtherMailProgramsHint();
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_TRUE(prompter.texts()[0].startsWith(QStringLiteral("若上述選項皆無法順利寄出報送檔")));
}

}  // namespace
}  // namespace varnholt
