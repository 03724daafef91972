/*
 * Builds workbooks of the agencies missing from an import, either one sheet per report table in
 * menu order or one sheet for a chosen table. It fills the lists through the agency-list calls,
 * then exports each sheet under a source name made of "NotIn", the month and the letter.
 */
#include "consolidation/windows/MissingAgenciesSheets.h"

#include "exchange/AgencyLists.h"
#include "spreadsheet/ExportSheet.h"
#include "spreadsheet/Workbook.h"
#include "store/ReportLayout.h"
#include "store/Session.h"

namespace varnholt {

namespace {

const QString kNotIn = QStringLiteral("NotIn");

}  // namespace

Workbook missingAgenciesWorkbook(Session& session, const Clock& clock, int month) {
  Workbook workbook;
  // The expected list is filled once; MissingAgencies is rerun for each letter right before its
  // sheet is exported, so each sheet shows that table's list.
  ExpectedAgencies(session.db(), month);
  int sheet = 1;
  for (char c : kMenuOrder) {
    const QChar letter = QLatin1Char(c);
    MissingAgencies(session.db(), session.agency.code, month, letter);
    ExportSheet(workbook, kNotIn + QString::number(month) + letter, sheet++, session, clock);
  }
  return workbook;
}

Workbook pickedTableWorkbook(Session& session, const Clock& clock, const QString& pickerTag) {
  Workbook workbook;
  // An empty tag, or one not ending in B, A, D or C, returns a workbook with no sheet filled.
  if (pickerTag.isEmpty()) return workbook;
  const QChar letter = pickerTag.back();
  if (letter != QLatin1Char('B') && letter != QLatin1Char('A') && letter != QLatin1Char('D') &&
      letter != QLatin1Char('C')) {
    return workbook;
  }
  ExportSheet(workbook, kNotIn + pickerTag, 1, session, clock);
  return workbook;
}

}  // namespace varnholt
