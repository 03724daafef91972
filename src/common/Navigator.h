#pragma once

#include <QChar>
#include <QString>

namespace varnholt {

// How windows reach windows and operations of other folders: "open the consolidated editing
// window of table B", "show the main window". Windows are modal: an open… call returns when
// the window has closed. The operation tags (in the session) carry the chosen month, table
// and agency; the calls carry only what the tags do not. The program implements it with the
// real windows; tests record the calls.
class Navigator {
 public:
  virtual ~Navigator() = default;

  // The main window.
  virtual void showMainWindow() = 0;
  virtual void hideMainWindow() = 0;

  // Windows, shown modally. Letters are the report letters B, A, D, C.
  virtual void openMonthlyList(QChar letter) = 0;  // frmA1..frmA4
  // frmA11..frmA41 on the row at which the shared recordset of the letter stands (or, with an
  // add marker set, on a new row).
  virtual void openEntryForm(QChar letter) = 0;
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

  // Operations that run in place.
  enum class MailWay { DesktopMailProgram, MailtoLink };
  virtual void produceReport(const QString& month, const QString& archiveName) = 0;  // C1
  virtual void mailReport(MailWay way, const QString& month, const QString& archiveName) = 0;
  virtual void showOtherMailProgramsHint() = 0;                    // menC23
  virtual void printAllTables() = 0;                               // menC3, individual agency
  virtual void printMonth(const QString& month) = 0;               // C3 by period
  virtual void printAgencyPeriods(const QString& agencyCode) = 0;  // C3 by agency
  virtual void printCumulative(const QString& month) = 0;          // C4
  virtual void printMonthlyList(QChar letter) = 0;                 // cmdExcel of frmA1..frmA4
  virtual void openZeroTotalWorkbook() = 0;                        // menE6

  // Records a consolidation message (code "0" correct, "1", "2"; "3" only deletes) for a
  // key of agency code, period and table letter.
  virtual void addConsolidationMessage(const QString& code, const QString& key) = 0;
};

}  // namespace varnholt
