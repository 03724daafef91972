/*
 * Refills UNITTEMP in one transaction: UNIT's rows first, then the codes of the month tables that
 * exist, with duplicates judged by numeric value.
 */
#include "store/UnitTemp.h"

#include <set>

#include "store/Database.h"
#include "store/TableName.h"

namespace varnholt {

void RebuildUnitTemp(Database& db, const QString& agencyCode, QChar letter) {
  Transaction transaction(db);
  db.execute(QStringLiteral("DELETE FROM UNITTEMP"));
  db.execute(QStringLiteral(
      "INSERT INTO UNITTEMP (U_NO, U_NAME) SELECT U_NO, U_NAME FROM UNIT ORDER BY rowid"));
  // Codes are keyed by valueOfText, so "01234" and "1234" share one entry. The set grows as rows
  // are appended, so a code found in several months is inserted once.
  std::set<double> listed;
  for (const QVariantList& row : db.rows(QStringLiteral("SELECT U_NO FROM UNITTEMP"))) {
    listed.insert(valueOfText(row[0].toString()));
  }
  // Period 13 is not scanned here, though TableName::month accepts it.
  for (int period = 1; period <= 12; ++period) {
    const TableName month = TableName::month(agencyCode, period, letter);
    if (!db.tableExists(month.text())) continue;
    for (const QVariantList& row :
         db.rows(QStringLiteral("SELECT U_NO FROM ") + month.quoted() +
                 QStringLiteral(" WHERE U_NO IS NOT NULL ORDER BY rowid"))) {
      if (!listed.insert(valueOfText(row[0].toString())).second) continue;
      db.execute(QStringLiteral("INSERT INTO UNITTEMP (U_NO, U_NAME) VALUES (?1, ' ')"), {row[0]});
    }
  }
  transaction.commit();
}

}  // namespace varnholt
