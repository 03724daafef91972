#include "common/widgets/ModalWindows.h"

#include <QDialog>
#include <QEvent>
#include <optional>

#include "common/Failure.h"

namespace varnholt {

namespace {

// Waits for the first paint of one window, then hands `act` to the event loop and goes.
class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget& window, std::function<void()> act) : QObject(&window), act_(std::move(act)) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // Queued: the paint is done and on the screen before `act` runs.
      QMetaObject::invokeMethod(parent(), std::move(act_), Qt::QueuedConnection);
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> act_;
};

}  // namespace

void hideWhileWaiting(QWidget& window) {
  // QDialog::setVisible(false) leaves its event loop; QWidget's only takes the window away.
  window.QWidget::setVisible(false);
}

int execCheckedOnceShown(QDialog& dialog, const std::function<void()>& check) {
  bool checked = false;
  std::optional<Failure> failure;
  new FirstPaint(dialog, [&] {
    checked = true;
    try {
      check();
    } catch (const Failure& raised) {
      failure = raised;
      dialog.reject();
    }
  });
  const int result = dialog.exec();
  if (failure) throw *failure;
  if (result == QDialog::Accepted && !checked) check();
  return result;
}

}  // namespace varnholt
