#pragma once

#include <QPointer>
#include <QWidget>

#include "common/Navigator.h"
#include "reporting/ReportingOperations.h"

namespace varnholt {

class Clock;
class Desktop;
class Prompter;
class Session;

// The program's Navigator: it knows the main window and every working window. Windows that
// are not part of the program yet open nothing; the main window, which the menu hid before
// asking for them, is shown again at once, as their closing would do.
class AppNavigator : public Navigator {
 public:
  AppNavigator(Session& session, Prompter& prompter, Desktop& desktop, const Clock& clock);

  void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

  void showMainWindow() override;
  void hideMainWindow() override;

  void openMonthlyList(QChar letter) override;
  void openEntryForm(QChar letter) override;
  void openConsolidatedEditing(QChar letter, const QString& title) override;
  void openConsolidationMessages(const QString& title) override;
  void openImport() override;
  void openMissingAgencies() override;
  void openZeroTotals() override;
  void openSubordinateFile() override;
  void openSubordinateList() override;
  void openAgencyListImport() override;
  void openWorkingAgency() override;

  void produceReport(const QString& month, const QString& archiveName) override;
  void mailReport(MailWay way, const QString& month, const QString& archiveName) override;
  void showOtherMailProgramsHint() override;
  void printAllTables() override;
  void printMonth(const QString& month) override;
  void printAgencyPeriods(const QString& agencyCode) override;
  void printCumulative(const QString& month) override;
  void printMonthlyList(QChar letter) override;
  void openZeroTotalWorkbook() override;
  void addConsolidationMessage(const QString& code, const QString& key) override;

 private:
  // A window that is not there yet: it "closes" at once.
  void windowNotAvailable() { showMainWindow(); }

  Session& session_;
  Prompter& prompter_;
  Desktop& desktop_;
  const Clock& clock_;
  ReportingOperations reporting_;
  QPointer<QWidget> mainWindow_;
};

}  // namespace varnholt
