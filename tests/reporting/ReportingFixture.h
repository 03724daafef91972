#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QVariantList>
#include <initializer_list>
#include <memory>
#include <utility>

#include "FixedClock.h"
#include "RecordingDesktop.h"
#include "RecordingNavigator.h"
#include "RecordingPrompter.h"
#include "TempProgramFolder.h"
#include "store/Seams.h"
#include "store/Session.h"

namespace varnholt::testing {

// Amounts of one row by column name, e.g. {{"TOTAL", 1500}, {"A1", 1000}}; columns not named
// keep their value (0 for a new row).
using Amounts = std::initializer_list<std::pair<const char*, double>>;

// A program folder with a set-up working agency, its session and recording seams.
class ReportingFixture : public ::testing::Test {
 protected:
  // Sets up the working agency `code` (WHO row, report tables, session). The name is
  // "測試機關".
  void setUpAgency(const QString& code, bool upperConsolidator = false);

  Database& db() { return session->db(); }
  Seams seams() { return Seams{*session, prompter, desktop, clock, navigator, navigator}; }

  // An individual agency's period row (1..13) of table `letter`.
  void setPeriodRow(QChar letter, int period, Amounts amounts);
  // Every period row of every table gets TOTAL = A1 = `amount` (consistent in all tables).
  void fillAllPeriods(double amount);
  // Adds a row to a month table of the working agency.
  void addMonthRow(int period, QChar letter, const QString& code, Amounts amounts = {});
  void addUnit(const QString& code, const QString& name, const QString& first, const QString& last);

  TempProgramFolder folder;
  std::unique_ptr<Session> session;
  RecordingPrompter prompter;
  RecordingDesktop desktop;
  RecordingNavigator navigator;
  FixedClock clock{QDate(2017, 4, 5)};
};

}  // namespace varnholt::testing
