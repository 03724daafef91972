/*
 * Window helpers: turning any escaped exception into a Failure and showing it with the alert,
 * placing windows, selecting box text and setting up password boxes.
 */
#include "common/widgets/WindowSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "common/Failure.h"
#include "common/Prompter.h"

namespace varnholt {

// No title is passed, so the box carries alertWarning's default title, kMessageTitle.
void showFailure(Prompter& prompter, const Failure& failure) {
  prompter.alertWarning(failureCodeLines(failure));
}

Failure failureOf(const std::exception_ptr& escaped) {
  try {
    std::rethrow_exception(escaped);
  } catch (const Failure& failure) {
    return failure;
  } catch (const std::exception& e) {
    return failures::internalError(QStringLiteral("event loop"), QString::fromLocal8Bit(e.what()));
  } catch (...) {
  }
  // Reached for an exception of any other type, which has no text to add.
  return failures::internalError(QStringLiteral("event loop"));
}

bool runShowingFailure(Prompter& prompter, const std::function<void()>& work) {
  // The failure is shown after the catch block has ended, as in GuardedApplication::notify,
  // because the box runs an event loop of its own.
  std::exception_ptr escaped;
  try {
    work();
    return true;
  } catch (...) {
    escaped = std::current_exception();
  }
  showFailure(prompter, failureOf(escaped));
  return false;
}

void centreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

void selectAllSoon(QLineEdit& box) {
  QPointer<QLineEdit> target(&box);
  QMetaObject::invokeMethod(
      &box,
      [target] {
        // The QPointer skips a box that was deleted before the queued call runs, and a box that
        // has lost the focus meanwhile is left alone.
        if (target && target->hasFocus()) target->selectAll();
      },
      Qt::QueuedConnection);
}

void makePasswordBox(QLineEdit& box) {
  box.setEchoMode(QLineEdit::Password);
  box.setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  box.setInputMethodHints(box.inputMethodHints() | Qt::ImhHiddenText | Qt::ImhSensitiveData |
                          Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhPreferLatin);
  box.setContextMenuPolicy(Qt::NoContextMenu);
}

}  // namespace varnholt
