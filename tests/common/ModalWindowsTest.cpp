#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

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

}  // namespace
}  // namespace varnholt
