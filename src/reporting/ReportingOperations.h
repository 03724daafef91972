#pragma once

#include <QChar>
#include <QString>

#include "common/Navigator.h"

namespace varnholt {

class Clock;
class Desktop;
class Prompter;
class Session;

// The reporting operations that the program's Navigator runs in place, one method per call of
// the Navigator of the same name.
class ReportingOperations {
 public:
  ReportingOperations(Session& session, Prompter& prompter, Desktop& desktop, const Clock& clock,
                      Navigator& navigator)
      : session_(session),
        prompter_(prompter),
        desktop_(desktop),
        clock_(clock),
        navigator_(navigator) {}

  void produceReport(const QString& month, const QString& archiveName);  // C1
  void mailReport(Navigator::MailWay way, const QString& month,
                  const QString& archiveName);         // C21, C22
  void showOtherMailProgramsHint();                    // menC23
  void printAllTables();                               // menC3, individual agency
  void printMonth(const QString& month);               // C3 by period
  void printAgencyPeriods(const QString& agencyCode);  // C3 by agency
  void printCumulative(const QString& month);          // C4
  void printMonthlyList(QChar letter);                 // cmdExcel of frmA1..frmA4

 private:
  Session& session_;
  Prompter& prompter_;
  Desktop& desktop_;
  const Clock& clock_;
  Navigator& navigator_;
};

}  // namespace varnholt
