#pragma once

class QWidget;

namespace varnholt {

// Hides a window that waits in exec() without ending its wait. The windows of this system
// hide themselves while a window they opened is shown and come back when it closes; a plain
// hide() of a dialog would end its exec() at once.
void hideWhileWaiting(QWidget& window);

}  // namespace varnholt
