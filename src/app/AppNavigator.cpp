#include "app/AppNavigator.h"

namespace varnholt {

void AppNavigator::showMainWindow() {
  if (!mainWindow_) return;
  mainWindow_->show();
  mainWindow_->raise();
  mainWindow_->activateWindow();
}

void AppNavigator::hideMainWindow() {
  if (mainWindow_) mainWindow_->hide();
}

// The working windows arrive with the data-entry, consolidation, reporting, agency and query
// parts of the program.
void AppNavigator::openMonthlyList(QChar) {
  windowNotAvailable();
}
// Opened by the monthly list, which stays as it is.
void AppNavigator::openEntryForm(QChar) {}
void AppNavigator::openConsolidatedEditing(QChar, const QString&) {
  windowNotAvailable();
}
void AppNavigator::openConsolidationMessages(const QString&) {
  windowNotAvailable();
}
void AppNavigator::openImport() {
  windowNotAvailable();
}
void AppNavigator::openMissingAgencies() {
  windowNotAvailable();
}
void AppNavigator::openZeroTotals() {
  windowNotAvailable();
}
void AppNavigator::openSubordinateFile() {
  windowNotAvailable();
}
void AppNavigator::openSubordinateList() {
  windowNotAvailable();
}
void AppNavigator::openAgencyListImport() {
  windowNotAvailable();
}
void AppNavigator::openWorkingAgency() {
  windowNotAvailable();
}

// Operations that run in place, likewise still to come.
void AppNavigator::produceReport(const QString&, const QString&) {}
void AppNavigator::mailReport(MailWay, const QString&, const QString&) {}
void AppNavigator::showOtherMailProgramsHint() {}
void AppNavigator::printAllTables() {}
void AppNavigator::printMonth(const QString&) {}
void AppNavigator::printAgencyPeriods(const QString&) {}
void AppNavigator::printCumulative(const QString&) {}
void AppNavigator::printMonthlyList(QChar) {}
void AppNavigator::openZeroTotalWorkbook() {}
void AppNavigator::addConsolidationMessage(const QString&, const QString&) {}

}  // namespace varnholt
