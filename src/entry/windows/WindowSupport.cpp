/*
 * Small window helpers: one shows a failure as a warning with failureCodeLines text, the other
 * centres a window on the available area of its screen.
 */
#include "entry/windows/WindowSupport.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "common/Failure.h"
#include "common/Prompter.h"

namespace varnholt {

void showFailure(Prompter& prompter, const Failure& failure) {
  prompter.alertWarning(failureCodeLines(failure));
}

void centreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QApplication::primaryScreen();
  // With no screen at all, the window stays where it is.
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

}  // namespace varnholt
