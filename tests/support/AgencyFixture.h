#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "FixedClock.h"
#include "RecordingDesktop.h"
#include "RecordingNavigator.h"
#include "RecordingPrompter.h"
#include "TempProgramFolder.h"
#include "store/Recordset.h"
#include "store/Seams.h"
#include "store/Session.h"

namespace varnholt::testing {

// Amounts of one row by column name, e.g. {{"TOTAL", 1500}, {"A1", 1000}}; columns not named
// keep their value (0 for a new row).
using Amounts = std::initializer_list<std::pair<const char*, double>>;

// The one fixture of the tests: a fresh program folder (the folders a first start makes and the
// shipped empty database), its session, and recording seams. Build the working agency with
// startAs(), its subordinates with addUnit(), its rows with the setters below.
class AgencyFixture : public ::testing::Test {
 protected:
  AgencyFixture();

  // The working agency `code` (WHO row named "測試機關" with mail, contact and telephone; its
  // report tables set up; the session reloaded; the login's upper-consolidator flag).
  void startAs(const QString& code, bool upperConsolidator = false);
  // Starts again from the shipped empty database and the folders of a first start (files
  // already in the folders stay), with a new session: for the next case of a table of cases.
  void startOver();

  // The bundle that windows and operations receive; the navigator records windows and
  // in-place operations alike.
  Seams seams() { return Seams{*session, prompter, desktop, clock, navigator, navigator}; }
  Database& db() { return session->db(); }
  QString databasePath() const { return folder.path(QStringLiteral("tavo.mdb")); }

  // A subordinate agency in UNIT, reporting in periods first..last ("1", "13").
  void addUnit(const QString& code, const QString& name, const QString& first = QStringLiteral("1"),
               const QString& last = QStringLiteral("13"));
  // Subordinates reporting in every period, each named "機關" and its code ("機關37001").
  void addUnits(const QStringList& codes);

  // An individual agency's period row (1..13) of table `letter`.
  void setPeriodRow(QChar letter, int period, Amounts amounts);
  // Every period row of every table gets TOTAL = A1 = `amount` (consistent in all tables).
  void fillAllPeriods(double amount);
  // Adds a row to a month table of the working agency.
  void addMonthRow(int period, QChar letter, const QString& code, Amounts amounts = {});

  // Any report-shaped table by name ("B", "370003B"): writes amounts into the row `code`
  // (adding it when missing), reads one amount, tells whether the row is there.
  void setAmounts(const QString& table, const QString& code, Amounts amounts);
  double amount(const QString& table, const QString& code, const char* column);
  bool rowExists(const QString& table, const QString& code);

  // Opens the shared recordset of the letter on `table` and stands on the row `code`.
  Recordset& positionOn(QChar letter, const QString& table, const QString& code,
                        Recordset::Order order = Recordset::Order::Stored);

  // Shows a window and makes it the active one, so that focus and keys behave as on a desktop.
  static void showActive(QWidget& window);
  // Lets the events that windows posted to themselves run.
  static void settle();

  TempProgramFolder folder;
  std::unique_ptr<Session> session;
  RecordingPrompter prompter;
  RecordingDesktop desktop;
  RecordingNavigator navigator;
  FixedClock clock{QDate(2017, 4, 5)};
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
