/*
 * Deletes one subordinate agency's consolidated rows and ErrLog messages from the working agency's
 * report tables. `removeOutside` clears only the month tables outside a period range, while
 * `removeAll` clears every month table. Both go through `deleteReportRows`, which always clears
 * the cumulative tables and asks its predicate once per month.
 */
#include "agencies/PeriodCleanup.h"

#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"

namespace varnholt::periodcleanup {

namespace {

void deleteRows(Database& db, const TableName& table, const QString& agencyCode) {
  // The table name is written into the SQL through `quoted()`, while the agency code is bound as
  // ?1.
  db.execute(QStringLiteral("DELETE FROM ") + table.quoted() + QStringLiteral(" WHERE U_NO = ?1"),
             {agencyCode});
}

// The cumulative rows, then the month rows of periods 1..12 that `outside` names, letters in
// the order B, A, D, C.
template <typename Outside>
void deleteReportRows(Database& db, const QString& ownCode, const QString& agencyCode,
                      Outside outside) {
  for (const char c : kMenuOrder) {
    const QChar letter = QLatin1Char(c);
    deleteRows(db, TableName::cumulative(ownCode, letter), agencyCode);
  }
  for (const char c : kMenuOrder) {
    for (int period = 1; period <= 12; ++period) {
      if (outside(period))
        deleteRows(db, TableName::month(ownCode, period, QLatin1Char(c)), agencyCode);
    }
  }
}

}  // namespace

void removeOutside(Database& db, const QString& ownCode, const QString& agencyCode, double first,
                   double last) {
  // The int period is compared with the double bounds: for `first` 3 and `last` 6, months 1, 2 and
  // 7..12 lose their rows.
  deleteReportRows(db, ownCode, agencyCode,
                   [first, last](int period) { return period < first || period > last; });
  db.execute(QStringLiteral("DELETE FROM ErrLog WHERE substr(Errtable, 1, 5) = ?1 "
                            "AND (val(Errmon) < ?2 OR val(Errmon) > ?3)"),
             {agencyCode, first, last});
}

void removeAll(Database& db, const QString& ownCode, const QString& agencyCode) {
  // Every message whose Errtable begins with the five-character agency code goes, whatever its
  // month.
  db.execute(QStringLiteral("DELETE FROM ErrLog WHERE substr(Errtable, 1, 5) = ?1"), {agencyCode});
  deleteReportRows(db, ownCode, agencyCode, [](int) { return true; });
}

}  // namespace varnholt::periodcleanup
