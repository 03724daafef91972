/*
 * Builds the single-month zero-total list. agencies() queries one month table for rows whose TOTAL
 * is 0, and title() names the list. workbook() writes the print titles through writePrintTitles()
 * and then numbers the codes.
 */
#include "queries/ZeroTotals.h"

#include "common/Clock.h"
#include "common/Failure.h"
#include "spreadsheet/Workbook.h"
#include "store/Database.h"
#include "store/MonthText.h"
#include "store/ReportLayout.h"
#include "store/Session.h"
#include "store/TableName.h"

namespace varnholt::zero_totals {

void writePrintTitles(Worksheet& sheet, const QString& printed, const Session& session,
                      const Clock& clock) {
  sheet.setCell(1, 1, QString(QStringLiteral("列印內容：") + printed));
  // Month and day are written without leading zeros.
  sheet.setCell(
      2, 1,
      QString(QStringLiteral("列印日期：") + clock.today().toString(QStringLiteral("yyyy/M/d"))));
  sheet.setCell(3, 1, QString(QStringLiteral("列印機關：") + session.agency.name));
}

int periodOfTag(const QString& tag) {
  // The month is everything before the trailing "b": one character or two.
  return periodOfMonthText(tag.left(tag.size() == 2 ? 1 : 2));
}

QString title(int period, QChar letter) {
  const QString& table = reportLayout(letter).title;
  // Period 13 gets its own wording in place of a month number.
  if (period == 13) return QStringLiteral("合計數為0的機關清單 － 應付數 ") + table;
  return QStringLiteral("合計數為0的機關清單 － ") + QString::number(period) +
         QStringLiteral(" 月份 ") + table;
}

QStringList agencies(Database& db, const QString& agencyCode, int period, QChar letter) {
  const TableName table = TableName::month(agencyCode, period, letter);
  QStringList codes;
  for (const QVariantList& row : db.rows(QStringLiteral("SELECT U_NO FROM ") + table.quoted() +
                                         QStringLiteral(" WHERE TOTAL = 0 ORDER BY U_NO"))) {
    codes.append(row[0].toString());
  }
  return codes;
}

Workbook workbook(Session& session, const Clock& clock, const QString& title, int period,
                  QChar letter) {
  Workbook book;
  Worksheet& sheet = book.sheet(1);
  sheet.setName(QStringLiteral("合計數為0"));
  const QStringList codes = agencies(session.db(), session.agency.code, period, letter);
  // With no codes, the sheet keeps only its name: no titles or headers.
  if (codes.isEmpty()) return book;
  writePrintTitles(sheet, title, session, clock);
  sheet.setCell(5, 1, QStringLiteral(" 流水號"));
  sheet.setCell(5, 2, QStringLiteral("機關代碼"));
  int row = 6;
  for (const QString& code : codes) {
    // The serial number is the row less 5, so row 6 holds 1.
    sheet.setCell(row, 1, row - 5);
    sheet.setCell(row, 2, code);
    ++row;
  }
  return book;
}

}  // namespace varnholt::zero_totals
