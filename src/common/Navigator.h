#pragma once

#include <QChar>
#include <QString>

namespace varnholt {

// How windows reach windows of other folders: "open the consolidated editing window of table
// B", "show the main window". It only opens windows; operations that run in place have their
// own small interfaces (common/Operations.h). Windows are modal: an open… call returns when the
// window has closed. The operation tags (in the session) carry the chosen month, table and
// agency; the calls carry only what the tags do not. The program implements it with the real
// windows; tests record the calls.
class Navigator {
 public:
  virtual ~Navigator() = default;

  // The main window.
  virtual void showMainWindow() = 0;
  virtual void hideMainWindow() = 0;

  // How an entry form ended: its caller comes back refreshed, or closes quietly because the user
  // was sent on to the window where a wrong total is corrected (closed again by then).
  enum class EntryOutcome { BackToCaller, Elsewhere };

  // Windows, shown modally. Letters are the report letters B, A, D, C.
  virtual void openMonthlyList(QChar letter) = 0;  // frmA1..frmA4
  // frmA11..frmA41 on the row at which the shared recordset of the letter stands (or, with an
  // add marker set, on a new row); `callerTitle` is the title of the window that opens it.
  virtual EntryOutcome openEntryForm(QChar letter, const QString& callerTitle) = 0;
  // frmB21..frmB24 for the period in the consolidation tag; an empty title keeps its own.
  virtual void openConsolidatedEditing(QChar letter, const QString& title) = 0;
  virtual void openConsolidationMessages(const QString& title) = 0;  // frmB3
  virtual void openImport() = 0;                                     // frmB1
  virtual void openMissingAgencies() = 0;                            // frmB4
  virtual void openZeroTotals() = 0;                                 // frmE5
  virtual void openSubordinateFile() = 0;                            // frmC5
  virtual void openSubordinateList() = 0;                            // frmD1
  virtual void openAgencyListImport() = 0;                           // frmD2
  virtual void openWorkingAgency() = 0;                              // frmD3
};

}  // namespace varnholt
