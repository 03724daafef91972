#include "app/AppNavigator.h"

#include "consolidation/ConsolidationLog.h"
#include "consolidation/windows/frmB4.h"
#include "entry/windows/frmA1.h"
#include "entry/windows/frmA11.h"
#include "store/Session.h"

namespace varnholt {

AppNavigator::AppNavigator(Session& session, Prompter& prompter, Desktop& desktop,
                           const Clock& clock)
    : session_(session),
      prompter_(prompter),
      desktop_(desktop),
      clock_(clock),
      reporting_(session, prompter, desktop, clock, *this) {}

void AppNavigator::showMainWindow() {
  if (!mainWindow_) return;
  mainWindow_->show();
  mainWindow_->raise();
  mainWindow_->activateWindow();
}

void AppNavigator::hideMainWindow() {
  if (mainWindow_) mainWindow_->hide();
}

void AppNavigator::openMonthlyList(QChar letter) {
  frmA1 list(letter, session_, prompter_, *this);
  list.exec();
}

// The picker of a missing agency hands the new row over to the entry form of its table.
void AppNavigator::openEntryForm(QChar letter) {
  frmA11 form(letter, QString(), session_, prompter_, *this);
  form.exec();
}

void AppNavigator::openMissingAgencies() {
  frmB4 missing(session_, prompter_, desktop_, clock_, *this);
  missing.exec();
}

// The working windows still to come: consolidated editing, consolidation messages, import,
// zero totals, the subordinate file and the agency windows.
void AppNavigator::openConsolidatedEditing(QChar, const QString&) {
  windowNotAvailable();
}
void AppNavigator::openConsolidationMessages(const QString&) {
  windowNotAvailable();
}
void AppNavigator::openImport() {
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

void AppNavigator::produceReport(const QString& month, const QString& archiveName) {
  reporting_.produceReport(month, archiveName);
}
void AppNavigator::mailReport(MailWay way, const QString& month, const QString& archiveName) {
  reporting_.mailReport(way, month, archiveName);
}
void AppNavigator::showOtherMailProgramsHint() {
  reporting_.showOtherMailProgramsHint();
}
void AppNavigator::printAllTables() {
  reporting_.printAllTables();
}
void AppNavigator::printMonth(const QString& month) {
  reporting_.printMonth(month);
}
void AppNavigator::printAgencyPeriods(const QString& agencyCode) {
  reporting_.printAgencyPeriods(agencyCode);
}
void AppNavigator::printCumulative(const QString& month) {
  reporting_.printCumulative(month);
}
void AppNavigator::printMonthlyList(QChar letter) {
  reporting_.printMonthlyList(letter);
}

// The zero-total workbook comes with the queries.
void AppNavigator::openZeroTotalWorkbook() {}

void AppNavigator::addConsolidationMessage(const QString& code, const QString& key) {
  addErr(session_.db(), code, key);
}

}  // namespace varnholt
