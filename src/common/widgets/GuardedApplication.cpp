#include "common/widgets/GuardedApplication.h"

#include <QtGlobal>
#include <exception>

#include "common/Failure.h"
#include "common/widgets/WindowSupport.h"

namespace varnholt {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  std::exception_ptr escaped;
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    escaped = std::current_exception();
  }
  // Shown outside the handler: the box runs an event loop of its own.
  const Failure failure = failureOf(escaped);
  if (prompter_ != nullptr) {
    showFailure(*prompter_, failure);
  } else {
    qWarning("Varnholt: %s", qUtf8Printable(failureCodeLines(failure)));
  }
  return false;
}

}  // namespace varnholt
