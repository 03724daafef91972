/*
 * Gathers each agency's table B total for periods 1 to 13 and writes them to one sheet, marking
 * the zero totals. recurrentTotals() reads an individual agency's own rows from the report table.
 * For a consolidating agency it instead merges the agency list with every code in the month
 * tables, in a map kept in code order. workbook() then lays the result out with one agency per
 * row.
 */
#include "queries/EveryMonthZeroTotals.h"

#include <map>

#include "queries/ZeroTotals.h"
#include "spreadsheet/Workbook.h"
#include "store/AgencyKind.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/Session.h"
#include "store/TableName.h"

namespace varnholt::every_month {

namespace {

const QChar kRecurrent = QLatin1Char('B');
// The placeholder of an agency list that has not been entered yet.
const QString kNoListCode = QStringLiteral("00000");

// A NULL TOTAL becomes an empty cell rather than a zero, so it is never marked as zero.
std::optional<double> totalOf(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  return value.toDouble();
}

std::vector<AgencyTotals> individualTotals(Database& db, const QString& agencyCode,
                                           const QString& agencyName) {
  AgencyTotals own{agencyCode, agencyName, {}};
  const QString sql = QStringLiteral("SELECT TOTAL FROM ") +
                      TableName::report(kRecurrent).quoted() + QStringLiteral(" WHERE U_NO = ?1");
  // Each period is looked up by its row label in the report table; a missing row leaves that
  // period empty, and of several rows only the first counts.
  for (int period = 1; period <= 13; ++period) {
    const std::vector<QVariantList> rows = db.rows(sql, {periodRowLabel(period)});
    if (!rows.empty()) own.totals[static_cast<size_t>(period - 1)] = totalOf(rows.front()[0]);
  }
  return {own};
}

}  // namespace

std::vector<AgencyTotals> recurrentTotals(Database& db, const QString& agencyCode,
                                          const QString& agencyName) {
  if (isIndividualCode(agencyCode)) return individualTotals(db, agencyCode, agencyName);

  std::map<QString, AgencyTotals> byCode;  // in code order
  // operator[] inserts an empty entry for an unseen code, so codes found only in month tables
  // still get a row, with an empty name.
  auto agency = [&byCode](const QString& code) -> AgencyTotals& {
    AgencyTotals& found = byCode[code];
    found.code = code;
    return found;
  };
  for (const QVariantList& row :
       db.rows(QStringLiteral("SELECT U_NO, U_NAME FROM ") + TableName::unit().quoted())) {
    const QString code = row[0].toString();
    if (code != kNoListCode) agency(code).name = row[1].toString();
  }
  // The working agency always gets a row, named from the session.
  agency(agencyCode).name = agencyName;
  for (int period = 1; period <= 13; ++period) {
    const TableName table = TableName::month(agencyCode, period, kRecurrent);
    for (const QVariantList& row :
         db.rows(QStringLiteral("SELECT U_NO, TOTAL FROM ") + table.quoted())) {
      // Where a month table holds a code twice, the later row's total replaces the earlier one.
      agency(row[0].toString()).totals[static_cast<size_t>(period - 1)] = totalOf(row[1]);
    }
  }
  std::vector<AgencyTotals> result;
  result.reserve(byCode.size());
  for (auto& [code, totals] : byCode) result.push_back(std::move(totals));
  return result;
}

Workbook workbook(Session& session, const Clock& clock) {
  Workbook book;
  Worksheet& sheet = book.sheet(1);
  sheet.setName(QStringLiteral("各月合計數為0"));
  zero_totals::writePrintTitles(
      sheet, QStringLiteral("合計數為0的機關清單 － 各月 ") + reportLayout(kRecurrent).title,
      session, clock);
  sheet.setCell(4, 1,
                QString(QStringLiteral("說明：「") + kZeroMark +
                        QStringLiteral("」為合計數為0的月份，空白為該月無資料。")));
  sheet.setCell(6, 1, QStringLiteral("機關代碼"));
  sheet.setCell(6, 2, QStringLiteral("機關名稱"));
  // Period p goes to column p + 2: period 1 in column 3, period 13 in column 15.
  for (int period = 1; period <= 13; ++period) {
    sheet.setCell(6, period + 2, periodRowLabel(period));
  }
  int row = 7;
  for (const AgencyTotals& agency :
       recurrentTotals(session.db(), session.agency.code, session.agency.name)) {
    sheet.setCell(row, 1, agency.code);
    sheet.setCell(row, 2, agency.name);
    for (int period = 1; period <= 13; ++period) {
      const std::optional<double>& total = agency.totals[static_cast<size_t>(period - 1)];
      if (!total) continue;
      // Only an exact zero is replaced by the mark; any other total is written as a number.
      sheet.setCell(row, period + 2, *total == 0 ? QVariant(kZeroMark) : QVariant(*total));
    }
    ++row;
  }
  return book;
}

}  // namespace varnholt::every_month
