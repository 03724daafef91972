/*
 * Shows prompter requests as Qt message and input boxes over the active window, with Chinese
 * button captions. A message box maps the Message's buttons and default answer onto QMessageBox
 * roles, runs modally, and turns the clicked button back into an Answer. Afterwards the window
 * that asked is activated again. The busy pointer uses Qt's override cursor stack, so calls nest.
 */
#include "common/widgets/QtPrompter.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace varnholt {

namespace {

QMessageBox::Icon toQt(Icon icon) {
  switch (icon) {
    case Icon::None:
      return QMessageBox::NoIcon;
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// The system's texts break lines with CR LF, CR alone or LF alone; a label breaks only at LF.
QString displayText(QString text) {
  // CR LF is replaced first, so that "a\r\nb" gives one line break and not two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

Answer QtPrompter::present(const Message& message) {
  // The QPointer becomes null if the owner window is destroyed while the box runs, and the
  // activateWindow call below is then skipped.
  const QPointer<QWidget> owner = QApplication::activeWindow();
  QMessageBox box(toQt(message.icon), message.title, displayText(message.text),
                  QMessageBox::NoButton, owner);
  auto add = [&box, &message](const QString& text, QMessageBox::ButtonRole role, Answer answer) {
    QPushButton* button = box.addButton(text, role);
    // Only the button whose answer equals defaultAnswer becomes the default; an answer the box
    // does not offer, such as Cancel on a YesNo box, leaves no default button.
    if (answer == message.defaultAnswer) box.setDefaultButton(button);
    return button;
  };
  QPushButton* ok = nullptr;
  QPushButton* yes = nullptr;
  switch (message.buttons) {
    case Buttons::Ok:
      ok = add(QStringLiteral("確定"), QMessageBox::AcceptRole, Answer::Ok);
      // With a lone OK button, Escape also counts as OK.
      box.setEscapeButton(ok);
      break;
    case Buttons::OkCancel:
      ok = add(QStringLiteral("確定"), QMessageBox::AcceptRole, Answer::Ok);
      box.setEscapeButton(add(QStringLiteral("取消"), QMessageBox::RejectRole, Answer::Cancel));
      break;
    case Buttons::YesNo:
      yes = add(QStringLiteral("是"), QMessageBox::YesRole, Answer::Yes);
      box.setEscapeButton(add(QStringLiteral("否"), QMessageBox::NoRole, Answer::No));
      break;
  }
  box.exec();
  // The keyboard goes back to the window that asked, also where no window manager returns it.
  if (owner) owner->activateWindow();
  QAbstractButton* clicked = box.clickedButton();
  // Any way of closing a YesNo box other than the Yes button reads as No, e.g. Escape, which
  // triggers the No button.
  if (message.buttons == Buttons::YesNo) return clicked == yes ? Answer::Yes : Answer::No;
  return clicked == ok ? Answer::Ok : Answer::Cancel;
}

std::optional<QString> QtPrompter::presentInput(const QString& prompt, const QString& title) {
  const QPointer<QWidget> owner = QApplication::activeWindow();
  QInputDialog dialog(owner);
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setOkButtonText(QStringLiteral("確定"));
  dialog.setCancelButtonText(QStringLiteral("取消"));
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (owner) owner->activateWindow();
  if (!accepted) return std::nullopt;
  return dialog.textValue();
}

void QtPrompter::beep() {
  QApplication::beep();
}

void QtPrompter::setBusyPointer(bool busy) {
  if (busy) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

}  // namespace varnholt
