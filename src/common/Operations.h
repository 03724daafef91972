#pragma once

#include <QChar>
#include <QString>

namespace varnholt {

// Operations that run in place, without a window of their own: one small interface per
// subsystem. The menus and the month chooser start them; the program implements them with the
// real subsystems, tests record the calls.

// Reporting: the report archive, its mail and the printouts.
class ReportingOperations {
 public:
  virtual ~ReportingOperations() = default;

  enum class MailWay { DesktopMailProgram, MailtoLink };
  virtual void produceReport(const QString& month, const QString& archiveName) = 0;  // C1
  virtual void mailReport(MailWay way, const QString& month,
                          const QString& archiveName) = 0;         // C21, C22
  virtual void showOtherMailProgramsHint() = 0;                    // menC23
  virtual void printAllTables() = 0;                               // menC3, individual agency
  virtual void printMonth(const QString& month) = 0;               // C3 by period
  virtual void printAgencyPeriods(const QString& agencyCode) = 0;  // C3 by agency
  virtual void printCumulative(const QString& month) = 0;          // C4
  virtual void printMonthlyList(QChar letter) = 0;                 // cmdExcel of frmA1..frmA4
};

// Queries.
class QueryOperations {
 public:
  virtual ~QueryOperations() = default;
  virtual void openZeroTotalWorkbook() = 0;  // menE6
};

// The in-place operations of every subsystem, as one hand-over.
class Operations {
 public:
  virtual ~Operations() = default;
  virtual ReportingOperations& reporting() = 0;
  virtual QueryOperations& queries() = 0;
};

}  // namespace varnholt
