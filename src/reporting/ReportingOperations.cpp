/*
 * Forwards each reporting operation to a new ReportFile, MailDispatch or PrintOperations, one per
 * call. Each helper is built from the session, prompter, navigator, desktop and clock members. No
 * helper outlives the call that made it.
 */
#include "reporting/ReportingOperations.h"

#include "reporting/MailDispatch.h"
#include "reporting/PrintOperations.h"
#include "reporting/ReportFile.h"

namespace varnholt {

void ReportingOperations::produceReport(const QString& month, const QString& archiveName) {
  ReportFile(session_, prompter_, navigator_).produce(month, archiveName);
}

void ReportingOperations::mailReport(Navigator::MailWay way, const QString& month,
                                     const QString& archiveName) {
  // Navigator's DesktopMailProgram maps to MailDispatch's MailProgram; every other value maps to
  // MailtoLink.
  MailDispatch(session_, prompter_, desktop_)
      .send(way == Navigator::MailWay::DesktopMailProgram ? MailDispatch::Way::MailProgram
                                                          : MailDispatch::Way::MailtoLink,
            month, archiveName);
}

void ReportingOperations::showOtherMailProgramsHint() {
  MailDispatch(session_, prompter_, desktop_).showOtherMailProgramsHint();
}

// Every print operation takes the clock as well, since ExportSheet receives it for each sheet.
void ReportingOperations::printAllTables() {
  PrintOperations(session_, prompter_, desktop_, clock_).printAllTables();
}

void ReportingOperations::printMonth(const QString& month) {
  PrintOperations(session_, prompter_, desktop_, clock_).printMonth(month);
}

void ReportingOperations::printAgencyPeriods(const QString& agencyCode) {
  PrintOperations(session_, prompter_, desktop_, clock_).printAgencyPeriods(agencyCode);
}

void ReportingOperations::printCumulative(const QString& month) {
  PrintOperations(session_, prompter_, desktop_, clock_).printCumulative(month);
}

void ReportingOperations::printMonthlyList(QChar letter) {
  PrintOperations(session_, prompter_, desktop_, clock_).printMonthlyList(letter);
}

}  // namespace varnholt
