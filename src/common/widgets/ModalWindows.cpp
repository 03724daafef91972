#include "common/widgets/ModalWindows.h"

#include <QWidget>

namespace varnholt {

void hideWhileWaiting(QWidget& window) {
  // QDialog::setVisible(false) leaves its event loop; QWidget's only takes the window away.
  window.QWidget::setVisible(false);
}

}  // namespace varnholt
