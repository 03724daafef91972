/*
 * Stands in for the window navigator and all three operation interfaces at once. Code under test
 * that asks for reporting() or queries() gets the same recorder back. Every override only formats
 * its name and arguments into one line and passes it to record. record appends the line to calls,
 * then calls onCall. Only openEntryForm returns a value: the scripted entryOutcome.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "common/Navigator.h"
#include "common/Operations.h"

namespace varnholt::testing {

// Keeps every call of a window or an in-place operation as one line of text, e.g.
// "openMonthlyList B", "openConsolidatedEditing A 彙整資料 － 3 月份 － 當年度資本門" or
// "printMonth 3"; `onCall` (when set) runs after each call is recorded, so a test can act as the
// opened window would.
class RecordingNavigator : public Navigator,
                           public Operations,
                           public ReportingOperations,
                           public QueryOperations {
 public:
  // Returning *this puts reporting and query calls into the same calls list, in order with the
  // navigation calls.
  ReportingOperations& reporting() override { return *this; }
  QueryOperations& queries() override { return *this; }

  QStringList calls;
  // Receives each line after it is already in calls, so the callback can inspect calls including
  // the current one.
  std::function<void(const QString&)> onCall;
  // What every entry form "opened" gives back.
  EntryOutcome entryOutcome = EntryOutcome::BackToCaller;

  void showMainWindow() override { record(QStringLiteral("showMainWindow")); }
  void hideMainWindow() override { record(QStringLiteral("hideMainWindow")); }
  void openMonthlyList(QChar letter) override {
    record(QStringLiteral("openMonthlyList ") + letter);
  }
  // The line is the letter and the caller title joined by a space, after "openEntryForm ".
  EntryOutcome openEntryForm(QChar letter, const QString& callerTitle) override {
    record(QStringLiteral("openEntryForm ") + letter + QLatin1Char(' ') + callerTitle);
    return entryOutcome;
  }
  void openConsolidatedEditing(QChar letter, const QString& title) override {
    record(QStringLiteral("openConsolidatedEditing ") + letter + QLatin1Char(' ') + title);
  }
  void openConsolidationMessages(const QString& title) override {
    record(QStringLiteral("openConsolidationMessages ") + title);
  }
  void openImport() override { record(QStringLiteral("openImport")); }
  void openMissingAgencies() override { record(QStringLiteral("openMissingAgencies")); }
  void openZeroTotals() override { record(QStringLiteral("openZeroTotals")); }
  void openSubordinateFile() override { record(QStringLiteral("openSubordinateFile")); }
  void openSubordinateList() override { record(QStringLiteral("openSubordinateList")); }
  void openAgencyListImport() override { record(QStringLiteral("openAgencyListImport")); }
  void openWorkingAgency() override { record(QStringLiteral("openWorkingAgency")); }
  void produceReport(const QString& month, const QString& archiveName) override {
    record(QStringLiteral("produceReport ") + month + QLatin1Char(' ') + archiveName);
  }
  void mailReport(MailWay way, const QString& month, const QString& archiveName) override {
    // Any way other than DesktopMailProgram is recorded as "mailto".
    record(QStringLiteral("mailReport ") +
           (way == MailWay::DesktopMailProgram ? QStringLiteral("desktop ")
                                               : QStringLiteral("mailto ")) +
           month + QLatin1Char(' ') + archiveName);
  }
  void showOtherMailProgramsHint() override { record(QStringLiteral("showOtherMailProgramsHint")); }
  void printAllTables() override { record(QStringLiteral("printAllTables")); }
  void printMonth(const QString& month) override { record(QStringLiteral("printMonth ") + month); }
  void printAgencyPeriods(const QString& agencyCode) override {
    record(QStringLiteral("printAgencyPeriods ") + agencyCode);
  }
  void printCumulative(const QString& month) override {
    record(QStringLiteral("printCumulative ") + month);
  }
  void printMonthlyList(QChar letter) override {
    record(QStringLiteral("printMonthlyList ") + letter);
  }
  void openZeroTotalWorkbook() override { record(QStringLiteral("openZeroTotalWorkbook")); }

 private:
  // Appending before onCall runs keeps this call ahead of any calls that onCall itself triggers.
  void record(const QString& call) {
    calls.append(call);
    if (onCall) onCall(call);
  }
};

}  // namespace varnholt::testing
