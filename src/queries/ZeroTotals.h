#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace varnholt {

class Clock;
class Database;
class Session;
class Workbook;
class Worksheet;

// The agencies whose total is zero in one month table of the working agency (合計數為0,
// 單月經資門): their list, the title over it and the workbook of it.
namespace zero_totals {

// The three title lines of a printed list: A1 "列印內容：" and `printed`, A2 "列印日期：" and
// today's date, A3 "列印機關：" and the working agency's name.
void writePrintTitles(Worksheet& sheet, const QString& printed, const Session& session,
                      const Clock& clock);

// The period of the zero-total tag ("3b", "13b"); raises Failure 5 for a tag that names none.
int periodOfTag(const QString& tag);

// "合計數為0的機關清單 － 3 月份 當年度經常門", "合計數為0的機關清單 － 應付數 當年度經常門".
QString title(int period, QChar letter);

// The codes of the rows of the month table (code `agencyCode`, `period`, `letter`) whose total
// is exactly 0, in code order; the working agency's own row among them when it is 0.
QStringList agencies(Database& db, const QString& agencyCode, int period, QChar letter);

// The list on one sheet "合計數為0": A1 "列印內容：" and the title, A2 the print date, A3 the
// working agency's name, row 5 the headers " 流水號" and "機關代碼", from row 6 the serial
// numbers 1, 2, … and the codes. No zero total leaves the sheet empty.
Workbook workbook(Session& session, const Clock& clock, const QString& title, int period,
                  QChar letter);

}  // namespace zero_totals
}  // namespace varnholt
