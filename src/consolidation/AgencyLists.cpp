/*
 * Fills three working tables. ALLIN gets the agencies active in a month, and NOTIN gets the ALLIN
 * agencies that have no row in one month table. UNITTEMP gets every agency plus any code found
 * only in the twelve month tables. Each function empties its table and refills it inside one
 * transaction. MissingAgencies reads ALLIN, so ExpectedAgencies must run first for the same month,
 * as ConsolidatedEditing::anyMissing does.
 */
#include "consolidation/AgencyLists.h"

#include <set>

#include "store/Database.h"
#include "store/TableName.h"

namespace varnholt {

void ExpectedAgencies(Database& db, int month) {
  Transaction transaction(db);
  db.execute(QStringLiteral("DELETE FROM ALLIN"));
  // Both ?1 markers bind the same month; the bounds are compared through val rather than as text,
  // so B_MON "3" to E_MON "12" includes month 10.
  db.execute(QStringLiteral("INSERT INTO ALLIN (U_NO, U_NAME, B_MON, E_MON) "
                            "SELECT U_NO, U_NAME, B_MON, E_MON FROM UNIT "
                            "WHERE val(B_MON) <= ?1 AND val(E_MON) >= ?1 ORDER BY U_NO"),
             {month});
  transaction.commit();
}

void MissingAgencies(Database& db, const QString& agencyCode, int month, QChar letter) {
  const TableName table = TableName::month(agencyCode, month, letter);
  Transaction transaction(db);
  db.execute(QStringLiteral("DELETE FROM NOTIN"));
  // A row without a code names no agency; left in, it would make NOT IN match nothing at all.
  db.execute(QStringLiteral("INSERT INTO NOTIN (U_NO, U_NAME) SELECT U_NO, U_NAME FROM ALLIN "
                            "WHERE U_NO NOT IN (SELECT U_NO FROM ") +
             table.quoted() + QStringLiteral(" WHERE U_NO IS NOT NULL) ORDER BY rowid"));
  transaction.commit();
}

void RebuildUnitTemp(Database& db, const QString& agencyCode, QChar letter) {
  Transaction transaction(db);
  db.execute(QStringLiteral("DELETE FROM UNITTEMP"));
  db.execute(QStringLiteral(
      "INSERT INTO UNITTEMP (U_NO, U_NAME) SELECT U_NO, U_NAME FROM UNIT ORDER BY rowid"));
  // Codes are compared through their numeric value, as the list has always done ("1234" is
  // listed when "01234" is).
  std::set<double> listed;
  for (const QVariantList& row : db.rows(QStringLiteral("SELECT U_NO FROM UNITTEMP"))) {
    listed.insert(valueOfText(row[0].toString()));
  }
  for (int period = 1; period <= 12; ++period) {
    const TableName month = TableName::month(agencyCode, period, letter);
    for (const QVariantList& row : db.rows(QStringLiteral("SELECT U_NO FROM ") + month.quoted() +
                                           QStringLiteral(" ORDER BY rowid"))) {
      // insert returns false for a value already in the set, so a code already in UNIT or in an
      // earlier month is added only once, with a blank name.
      if (!listed.insert(valueOfText(row[0].toString())).second) continue;
      db.execute(QStringLiteral("INSERT INTO UNITTEMP (U_NO, U_NAME) VALUES (?1, ' ')"), {row[0]});
    }
  }
  transaction.commit();
}

}  // namespace varnholt
