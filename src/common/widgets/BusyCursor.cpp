/*
 * Sets the wait cursor only under a graphical application and records that it did, so release
 * restores it once.
 */
#include "common/widgets/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace varnholt {

BusyCursor::BusyCursor() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  active_ = true;
}

void BusyCursor::release() {
  if (!active_) return;
  active_ = false;
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace varnholt
