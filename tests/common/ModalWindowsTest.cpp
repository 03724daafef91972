#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "common/Failure.h"
#include "common/widgets/ModalWindows.h"

namespace varnholt {
namespace {

// A list window hides itself, shows the form it opened, and comes back when the form closes:
// its own wait must go on all the while.
TEST(ModalWindows, AHiddenDialogKeepsWaitingUntilItIsDone) {
  QDialog list;
  bool waitedWhileHidden = false;
  QTimer::singleShot(0, &list, [&] {
    hideWhileWaiting(list);
    QDialog form;
    QTimer::singleShot(0, &form, [&] { form.accept(); });
    form.exec();
    waitedWhileHidden = !list.isVisible();
    list.show();
    QTimer::singleShot(0, &list, [&] { list.accept(); });
  });
  EXPECT_EQ(list.exec(), QDialog::Accepted);
  EXPECT_TRUE(waitedWhileHidden);
}

// The program's first window comes at once; the check of the database runs as soon as the
// window is on the screen, and only once.
TEST(ModalWindows, TheCheckRunsOnceTheDialogIsOnTheScreen) {
  QDialog dialog;
  dialog.resize(200, 100);
  int checks = 0;
  bool shownAtCheck = false;
  bool wentOn = false;
  const int result = execCheckedOnceShown(dialog, [&] {
    ++checks;
    shownAtCheck = dialog.isVisible();
    dialog.repaint();  // a later paint is no second first paint
    QTimer::singleShot(0, &dialog, [&] {
      wentOn = true;
      dialog.accept();
    });
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(shownAtCheck);
  EXPECT_TRUE(wentOn);
}

TEST(ModalWindows, AFailedCheckClosesTheDialogAndIsRaised) {
  QDialog dialog;
  try {
    execCheckedOnceShown(
        dialog, [] { throw Failure(11, QStringLiteral("test"), QStringLiteral("damaged")); });
    ADD_FAILURE() << "the failure was not raised";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), 11);
  }
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A dialog that never reached the screen is not accepted unchecked.
TEST(ModalWindows, ADialogAcceptedBeforeItWasPaintedIsCheckedBeforeItReturns) {
  QDialog dialog;
  dialog.setAttribute(Qt::WA_DontShowOnScreen);
  bool accepted = false;
  QTimer::singleShot(0, &dialog, [&] {
    accepted = true;
    dialog.accept();
  });
  int checks = 0;
  bool acceptedAtCheck = false;
  EXPECT_EQ(execCheckedOnceShown(dialog,
                                 [&] {
                                   ++checks;
                                   acceptedAtCheck = accepted;
                                 }),
            QDialog::Accepted);
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(acceptedAtCheck);
}

}  // namespace
}  // namespace varnholt
