/*
 * Line-edit helpers: a deferred select-all that runs after the current event, and the settings
 * that make a box a password box.
 */
#include "store/windows/WindowHelpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include "common/Failure.h"

namespace varnholt::windows {

void selectAllSoon(QLineEdit& box) {
  // The QPointer becomes null if the box is destroyed before the queued call runs, and the focus
  // test skips the selection once the focus has moved on.
  QPointer<QLineEdit> target(&box);
  QMetaObject::invokeMethod(
      &box,
      [target] {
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

}  // namespace varnholt::windows
