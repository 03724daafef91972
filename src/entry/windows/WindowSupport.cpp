#include "entry/windows/WindowSupport.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "common/Failure.h"
#include "common/Prompter.h"

namespace varnholt {

void showFailure(Prompter& prompter, const Failure& failure) {
  prompter.alertWarning(QStringLiteral("錯誤代碼：") + QString::number(failure.number()) +
                        QStringLiteral("\r\n錯誤訊息：") + failure.description());
}

void centreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

BusyCursor::BusyCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
  release();
}

void BusyCursor::release() {
  if (!active_) return;
  active_ = false;
  QApplication::restoreOverrideCursor();
}

}  // namespace varnholt
