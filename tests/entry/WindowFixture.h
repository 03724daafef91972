#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "FixedClock.h"
#include "RecordingDesktop.h"
#include "RecordingNavigator.h"
#include "RecordingPrompter.h"
#include "TempProgramFolder.h"
#include "store/Recordset.h"
#include "store/Seams.h"
#include "store/Session.h"

namespace varnholt::testing {

// A program folder with an empty database set up for one working agency, the session, and the
// recording prompter and navigator the windows talk to.
class WindowFixture : public ::testing::Test {
 protected:
  void startAs(const QString& code, bool upper = false);

  // Writes amounts into the row `code` of `table` (adding the row when it is missing).
  void setAmounts(const QString& table, const QString& code,
                  std::vector<std::pair<const char*, double>> amounts);
  double amount(const QString& table, const QString& code, const char* column);
  bool rowExists(const QString& table, const QString& code);

  // Opens the shared recordset of the letter on `table` and stands on the row `code`.
  Recordset& positionOn(QChar letter, const QString& table, const QString& code,
                        Recordset::Order order = Recordset::Order::Stored);

  // Shows a window and makes it the active one, so that focus and keys behave as on a desktop.
  static void showActive(QWidget& window);

  Seams seams() { return Seams{*session, prompter, desktop, clock, navigator, navigator}; }

  TempProgramFolder folder;
  std::unique_ptr<Session> session;
  RecordingPrompter prompter;
  RecordingDesktop desktop;
  FixedClock clock{QDate(2017, 4, 5)};
  RecordingNavigator navigator;
};

template <class T>
T* child(QWidget& parent, const QString& name) {
  T* found = parent.findChild<T*>(name);
  if (!found) ADD_FAILURE() << "no control " << name.toStdString();
  return found;
}

// Runs `act` on the modal window of type T once it is shown (by an exec() that the test is
// about to start). The window is closed afterwards in any case, so a failing test never hangs.
template <class T>
void whenModal(std::function<void(T&)> act, int triesLeft = 200) {
  QTimer::singleShot(0, [act = std::move(act), triesLeft] {
    T* window = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!window) {
      if (triesLeft > 0) {
        whenModal<T>(act, triesLeft - 1);
      } else {
        ADD_FAILURE() << "the modal window did not open";
      }
      return;
    }
    act(*window);
    if (window->isVisible()) {
      ADD_FAILURE() << "the modal window is still open";
      window->done(0);
    }
  });
}

}  // namespace varnholt::testing
