#include "exchange/AgencyLists.h"

#include "store/Database.h"
#include "store/TableName.h"

namespace varnholt {

void ExpectedAgencies(Database& db, int month) {
  Transaction transaction(db);
  db.execute(QStringLiteral("DELETE FROM ALLIN"));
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

}  // namespace varnholt
