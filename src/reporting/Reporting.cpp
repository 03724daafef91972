/*
 * Each override builds a new ReportFile, MailDispatch or PrintOperations from the stored Seams and
 * forwards its arguments. Nothing is kept between calls except what the seams refer to.
 */
#include "reporting/Reporting.h"

#include "reporting/MailDispatch.h"
#include "reporting/PrintOperations.h"
#include "reporting/ReportFile.h"

namespace varnholt {

void Reporting::produceReport(const QString& month, const QString& archiveName) {
  ReportFile(seams_).produce(month, archiveName);
}

// DesktopMailProgram selects the composed message; any other MailWay becomes the mailto link.
void Reporting::mailReport(MailWay way, const QString& month, const QString& archiveName) {
  MailDispatch(seams_).send(way == MailWay::DesktopMailProgram ? MailDispatch::Way::MailProgram
                                                               : MailDispatch::Way::MailtoLink,
                            month, archiveName);
}

void Reporting::showOtherMailProgramsHint() {
  MailDispatch(seams_).showOtherMailProgramsHint();
}

void Reporting::printAllTables() {
  PrintOperations(seams_).printAllTables();
}

void Reporting::printMonth(const QString& month) {
  PrintOperations(seams_).printMonth(month);
}

void Reporting::printAgencyPeriods(const QString& agencyCode) {
  PrintOperations(seams_).printAgencyPeriods(agencyCode);
}

void Reporting::printCumulative(const QString& month) {
  PrintOperations(seams_).printCumulative(month);
}

void Reporting::printMonthlyList(QChar letter) {
  PrintOperations(seams_).printMonthlyList(letter);
}

}  // namespace varnholt
