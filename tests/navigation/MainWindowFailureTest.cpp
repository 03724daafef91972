#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "AgencyFixture.h"
#include "common/Failure.h"
#include "navigation/windows/frmMain.h"

namespace varnholt {
namespace {

// A database error while the main window becomes active is shown as the program's failure
// message, once, and the program goes on.
class MainWindowFailureTest : public testing::AgencyFixture {
 protected:
  MainWindowFailureTest() {
    startAs(QStringLiteral("37000"));
    addUnit(QStringLiteral("37001"), QStringLiteral("甲"));
    window = std::make_unique<frmMain>(seams(), [] { return true; });
  }

  // Another window takes the focus and gives it back, as a closing working window does.
  void leaveAndComeBack() {
    QWidget other;
    showActive(other);
    other.close();
    showActive(*window);
    settle();
  }

  std::unique_ptr<frmMain> window;
};

TEST_F(MainWindowFailureTest, ADatabaseErrorOnActivationIsShownOnceAndTheWindowGoesOn) {
  db().execute(QStringLiteral("ALTER TABLE UNIT RENAME TO UNIT_AWAY"));
  showActive(*window);
  settle();

  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_TRUE(prompter.texts()[0].startsWith(QStringLiteral("錯誤代碼：1\r\n錯誤訊息：")))
      << prompter.texts()[0].toStdString();
  EXPECT_EQ(prompter.shown()[0].message.icon, Icon::Warning);
  EXPECT_TRUE(window->isVisible());

  // The same failure again is not shown at every activation.
  leaveAndComeBack();
  EXPECT_EQ(prompter.shown().size(), 1u);

  // Once the table is back, the rules apply again: 結束 still works throughout.
  db().execute(QStringLiteral("ALTER TABLE UNIT_AWAY RENAME TO UNIT"));
  leaveAndComeBack();
  EXPECT_EQ(prompter.shown().size(), 1u);
  EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("menB"))->isEnabled());
  window->findChild<QAction*>(QStringLiteral("menX"))->trigger();
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowFailureTest, AWindowThatFailsToOpenBringsTheMainWindowBack) {
  startAs(QStringLiteral("37001"));
  window = std::make_unique<frmMain>(seams(), [] { return true; });
  showActive(*window);
  navigator.onCall = [this](const QString& call) {
    if (call == QLatin1String("hideMainWindow")) window->hide();
    if (call == QLatin1String("showMainWindow")) window->show();
    if (call.startsWith(QLatin1String("openMonthlyList"))) {
      throw Failure(3021, QStringLiteral("Recordset"), QStringLiteral("目前沒有記錄"));
    }
  };

  window->findChild<QAction*>(QStringLiteral("menA1"))->trigger();

  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_EQ(prompter.texts()[0], QStringLiteral("錯誤代碼：3021\r\n錯誤訊息：目前沒有記錄"));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(navigator.calls.last(), QStringLiteral("showMainWindow"));
}

}  // namespace
}  // namespace varnholt
