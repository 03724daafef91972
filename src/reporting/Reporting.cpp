#include "reporting/Reporting.h"

#include "reporting/MailDispatch.h"
#include "reporting/PrintOperations.h"
#include "reporting/ReportFile.h"

namespace varnholt {

void Reporting::produceReport(const QString& month, const QString& archiveName) {
  ReportFile(seams_.session, seams_.prompter, seams_.navigator).produce(month, archiveName);
}

void Reporting::mailReport(MailWay way, const QString& month, const QString& archiveName) {
  MailDispatch(seams_.session, seams_.prompter, seams_.desktop)
      .send(way == MailWay::DesktopMailProgram ? MailDispatch::Way::MailProgram
                                               : MailDispatch::Way::MailtoLink,
            month, archiveName);
}

void Reporting::showOtherMailProgramsHint() {
  MailDispatch(seams_.session, seams_.prompter, seams_.desktop).showOtherMailProgramsHint();
}

void Reporting::printAllTables() {
  PrintOperations(seams_.session, seams_.prompter, seams_.desktop, seams_.clock).printAllTables();
}

void Reporting::printMonth(const QString& month) {
  PrintOperations(seams_.session, seams_.prompter, seams_.desktop, seams_.clock).printMonth(month);
}

void Reporting::printAgencyPeriods(const QString& agencyCode) {
  PrintOperations(seams_.session, seams_.prompter, seams_.desktop, seams_.clock)
      .printAgencyPeriods(agencyCode);
}

void Reporting::printCumulative(const QString& month) {
  PrintOperations(seams_.session, seams_.prompter, seams_.desktop, seams_.clock)
      .printCumulative(month);
}

void Reporting::printMonthlyList(QChar letter) {
  PrintOperations(seams_.session, seams_.prompter, seams_.desktop, seams_.clock)
      .printMonthlyList(letter);
}

}  // namespace varnholt
