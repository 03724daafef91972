#pragma once

#include <QString>

namespace varnholt {

class Clock;
class Session;
class Workbook;

// Texts of the sheets of an empty source.
inline const QString kNoDataText = QStringLiteral("沒有資料：所有機關皆未完成匯入作業");
inline const QString kAllImportedText = QStringLiteral("沒有資料：所有資料皆已匯入完成");

// Writes one source to sheet `sheetNumber` (1-4) of `workbook`, adding the sheet when the
// workbook has fewer. A source is a report-shaped table by name ("B", "370003B", "37000B",
// "TEMPB") or a list of agencies not imported, "NotIn" + period + letter ("NotIn3B"), read from
// NOTIN as the last MissingAgencies left it.
//
// The sheet is named by the table title of the source's last letter. A1 "列印內容：" and the
// print title of the source, A2 "列印日期：" and today's date, A3 "列印機關：" and the working
// agency's name, A4 "單位：元" (not for a list of agencies); row 6 the column headers; from row 7
// one row per record in stored order, U_NO first ("13月" written as "應付數"), then the stored
// values. An empty source leaves A4 empty and puts the no-data text into A6.
//
// A failure ends the sheet silently; the cells written so far stay.
void ExportSheet(Workbook& workbook, const QString& source, int sheetNumber, Session& session,
                 const Clock& clock);

}  // namespace varnholt
