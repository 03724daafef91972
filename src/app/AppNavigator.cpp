#include "app/AppNavigator.h"

#include "agencies/windows/frmD1.h"
#include "agencies/windows/frmD2.h"
#include "agencies/windows/frmD3.h"
#include "consolidation/windows/frmB4.h"
#include "entry/windows/frmA1.h"
#include "entry/windows/frmA11.h"
#include "queries/windows/frmE5.h"
#include "reporting/windows/frmC5.h"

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

void AppNavigator::openMonthlyList(QChar letter) {
  frmA1 list(letter, seams_);
  list.exec();
}

// The picker of a missing agency hands the new row over to the entry form of its table.
void AppNavigator::openEntryForm(QChar letter) {
  frmA11 form(letter, QString(), seams_);
  form.exec();
}

void AppNavigator::openMissingAgencies() {
  frmB4 missing(seams_);
  missing.exec();
}

void AppNavigator::openZeroTotals() {
  frmE5 zeroTotals(seams_);
  zeroTotals.exec();
}

void AppNavigator::openSubordinateFile() {
  frmC5 subordinateFile(seams_);
  subordinateFile.exec();
}

void AppNavigator::openSubordinateList() {
  frmD1 list(seams_);
  list.exec();
}

void AppNavigator::openAgencyListImport() {
  frmD2 import(seams_);
  import.exec();
}

void AppNavigator::openWorkingAgency() {
  frmD3 data(seams_);
  data.exec();
}

// The working windows still to come: consolidated editing, consolidation messages and import.
void AppNavigator::openConsolidatedEditing(QChar, const QString&) {
  windowNotAvailable();
}
void AppNavigator::openConsolidationMessages(const QString&) {
  windowNotAvailable();
}
void AppNavigator::openImport() {
  windowNotAvailable();
}

}  // namespace varnholt
