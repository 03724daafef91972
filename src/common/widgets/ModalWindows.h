#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace varnholt {

// Hides a window that waits in exec() without ending its wait. The windows of this system
// hide themselves while a window they opened is shown and come back when it closes; a plain
// hide() of a dialog would end its exec() at once.
void hideWhileWaiting(QWidget& window);

// Runs the dialog modally and `check` as soon as the dialog is on the screen (its first paint
// handled), so that the dialog never waits for the check; a dialog accepted before it was ever
// painted is checked before this returns. A Failure raised by the check closes the dialog
// (rejected) and is raised again here, once it is closed. Returns the result of exec().
int execCheckedOnceShown(QDialog& dialog, const std::function<void()>& check);

}  // namespace varnholt
