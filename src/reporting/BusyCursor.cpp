/*
 * Shows the wait cursor while the object lives; active_ records whether it set one, so the
 * destructor restores only its own override.
 */
#include "reporting/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace varnholt {

BusyCursor::BusyCursor() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  active_ = true;
}

BusyCursor::~BusyCursor() {
  if (active_) QGuiApplication::restoreOverrideCursor();
}

}  // namespace varnholt
