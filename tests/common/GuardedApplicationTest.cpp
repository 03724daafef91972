// The application's last guard: a failure that a handler lets through is shown, and the event
// loop goes on. Its own main(), since the guard is the application object itself.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <stdexcept>

#include "RecordingPrompter.h"
#include "common/Failure.h"
#include "common/widgets/GuardedApplication.h"

namespace varnholt {
namespace {

// Throws what it is told from its event handler.
class Thrower : public QObject {
 public:
  std::function<void()> onEvent;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) onEvent();
    return QObject::event(event);
  }
};

TEST(GuardedApplication, AFailureFromAHandlerIsShownAndTheLoopGoesOn) {
  testing::RecordingPrompter prompter;
  auto* app = static_cast<GuardedApplication*>(QCoreApplication::instance());
  app->setPrompter(&prompter);
  struct Case {
    std::function<void()> raise;
    const char* shown;
  };
  const Case cases[] = {
      {[] { throw Failure(3021, QStringLiteral("Recordset"), QStringLiteral("目前沒有記錄")); },
       "錯誤代碼：3021\r\n錯誤訊息：目前沒有記錄"},
      {[] { throw std::runtime_error("bad thing"); },
       "錯誤代碼：51\r\n錯誤訊息：內部錯誤（bad thing）"},
      {[] { throw 42; }, "錯誤代碼：51\r\n錯誤訊息：內部錯誤"},
  };
  for (const Case& c : cases) {
    prompter.clear();
    Thrower thrower;
    thrower.onEvent = c.raise;
    bool after = false;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTimer::singleShot(0, [&after] { after = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(prompter.shown().size(), 1u) << c.shown;
    EXPECT_EQ(prompter.texts()[0].toStdString(), std::string(c.shown));
    EXPECT_EQ(prompter.shown()[0].message.icon, Icon::Warning);
    EXPECT_TRUE(after);  // later events still run
  }
  app->setPrompter(nullptr);
}

}  // namespace
}  // namespace varnholt

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  varnholt::GuardedApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
