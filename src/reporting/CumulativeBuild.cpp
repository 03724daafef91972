#include "reporting/CumulativeBuild.h"

#include <QStringList>

#include "entry/TotalRows.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/Session.h"
#include "store/TableName.h"
#include "store/UnitTemp.h"

namespace varnholt {

namespace {

// INSERT … SELECT of the cumulative rows of one letter from the agency list `list`.
QString cumulativeInsert(const QString& code, QChar letter, int month, const TableName& list) {
  const QStringList columns = reportLayout(letter).columnNames();
  const QStringList amounts = columns.mid(1);  // TOTAL and the amount columns

  // The agency's first row of each month table (min(rowid) picks the row for the bare
  // columns), its values read as numbers the way the period list reads them.
  QStringList firstRowValues;
  for (const QString& column : amounts) {
    firstRowValues.append(QStringLiteral("val(") + column + QStringLiteral(") AS ") + column);
  }
  QStringList perMonth;
  for (int period = 1; period <= month; ++period) {
    perMonth.append(QStringLiteral("SELECT U_NO, ") + firstRowValues.join(QStringLiteral(", ")) +
                    QStringLiteral(", min(rowid) FROM ") +
                    TableName::month(code, period, letter).quoted() +
                    QStringLiteral(" GROUP BY U_NO"));
  }

  QStringList sums;
  QStringList results;
  for (const QString& column : amounts) {
    sums.append(QStringLiteral("SUM(") + column + QStringLiteral(") AS ") + column);
    results.append(QStringLiteral("COALESCE(s.") + column + QStringLiteral(", 0)"));
  }
  return QStringLiteral("INSERT INTO ") + TableName::cumulative(code, letter).quoted() +
         QStringLiteral(" (") + columns.join(QLatin1Char(',')) +
         QStringLiteral(") SELECT a.U_NO, ") + results.join(QStringLiteral(", ")) +
         QStringLiteral(" FROM (SELECT COALESCE(U_NO, '') AS U_NO, rowid AS r FROM ") +
         list.quoted() + QStringLiteral(") a LEFT JOIN (SELECT U_NO, ") +
         sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
         perMonth.join(QStringLiteral(" UNION ALL ")) +
         QStringLiteral(") GROUP BY U_NO) s ON s.U_NO = a.U_NO ORDER BY a.U_NO, a.r");
}

}  // namespace

void BuildCumulativeTables(Session& session, int month) {
  Database& db = session.db();
  const QString& code = session.agency.code;
  Transaction transaction(db);
  TableName list = TableName::unit();
  if (session.upperConsolidator) {
    RebuildUnitTemp(db, code, QLatin1Char('B'));
    list = TableName::unitTemp();
  }
  for (char c : kMenuOrder) {
    const QChar letter = QLatin1Char(c);
    const TableName cumulative = TableName::cumulative(code, letter);
    db.execute(QStringLiteral("DELETE FROM ") + cumulative.quoted());
    db.execute(cumulativeInsert(code, letter, month, list));
    ResortByCode(db, cumulative, TableName::report(letter));
  }
  transaction.commit();
}

}  // namespace varnholt
