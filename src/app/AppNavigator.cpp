/*
 * Opens each working window modally. Every open method builds its dialog on the stack with seams_
 * and runs exec, so the call returns only after the window closes, and the window is destroyed on
 * return. The main window is held as a QPointer. Showing and hiding do nothing before
 * setMainWindow or once that window is gone.
 */
#include "app/AppNavigator.h"

#include "agencies/windows/frmD1.h"
#include "agencies/windows/frmD2.h"
#include "agencies/windows/frmD3.h"
#include "consolidation/windows/frmB1.h"
#include "consolidation/windows/frmB21.h"
#include "consolidation/windows/frmB3.h"
#include "consolidation/windows/frmB4.h"
#include "entry/windows/frmA1.h"
#include "entry/windows/frmA11.h"
#include "queries/windows/frmE5.h"
#include "reporting/windows/frmC5.h"

namespace varnholt {

void AppNavigator::showMainWindow() {
  // The QPointer reads as null after the main window is destroyed.
  if (!mainWindow_) return;
  // Raising and activating bring the window to the front, not just onto the screen.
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

// The consolidated editing window, and its picker of a missing agency, hand a row over to the
// entry form of the table.
Navigator::EntryOutcome AppNavigator::openEntryForm(QChar letter, const QString& callerTitle) {
  frmA11 form(letter, callerTitle, seams_);
  form.exec();
  // Any outcome other than Elsewhere sends the user back to the caller.
  return form.outcome() == frmA11::Outcome::Elsewhere ? EntryOutcome::Elsewhere
                                                      : EntryOutcome::BackToCaller;
}

void AppNavigator::openConsolidatedEditing(QChar letter, const QString& title) {
  frmB21 editing(letter, title, seams_);
  editing.exec();
}

void AppNavigator::openConsolidationMessages(const QString& title) {
  frmB3 messages(title, seams_);
  messages.exec();
}

void AppNavigator::openImport() {
  frmB1 import(seams_);
  import.exec();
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

}  // namespace varnholt
