#include "exchange/AgencyLists.h"

#include "store/Database.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

// The UNIT rows due in month ?1.
const QString kDueInMonth = QStringLiteral("val(B_MON) <= ?1 AND val(E_MON) >= ?1");

// The codes of a month table's rows. A row without a code names no agency; left in, it would
// make NOT IN match nothing at all.
QString codesOf(const TableName& table) {
  return QStringLiteral("(SELECT U_NO FROM ") + table.quoted() +
         QStringLiteral(" WHERE U_NO IS NOT NULL)");
}

}  // namespace

void ExpectedAgencies(Database& db, int month) {
  Transaction transaction(db);
  db.execute(QStringLiteral("DELETE FROM ALLIN"));
  db.execute(QStringLiteral("INSERT INTO ALLIN (U_NO, U_NAME, B_MON, E_MON) "
                            "SELECT U_NO, U_NAME, B_MON, E_MON FROM UNIT WHERE ") +
                 kDueInMonth + QStringLiteral(" ORDER BY U_NO"),
             {month});
  transaction.commit();
}

void MissingAgencies(Database& db, const QString& agencyCode, int month, QChar letter) {
  const TableName table = TableName::month(agencyCode, month, letter);
  Transaction transaction(db);
  db.execute(QStringLiteral("DELETE FROM NOTIN"));
  db.execute(QStringLiteral("INSERT INTO NOTIN (U_NO, U_NAME) SELECT U_NO, U_NAME FROM ALLIN "
                            "WHERE U_NO NOT IN ") +
             codesOf(table) + QStringLiteral(" ORDER BY rowid"));
  transaction.commit();
}

QChar FirstTableMissingAgencies(Database& db, const QString& agencyCode, int month,
                                QStringView letters) {
  // The agencies due are read once for all the tables.
  QStringList tests;
  for (QChar letter : letters) {
    tests.append(QStringLiteral("EXISTS (SELECT 1 FROM due WHERE U_NO NOT IN ") +
                 codesOf(TableName::month(agencyCode, month, letter)) + QLatin1Char(')'));
  }
  const std::vector<QVariantList> rows =
      db.rows(QStringLiteral("WITH due AS MATERIALIZED (SELECT U_NO FROM UNIT WHERE ") +
                  kDueInMonth + QStringLiteral(") SELECT ") + tests.join(u','),
              {month});
  for (qsizetype i = 0; i < letters.size(); ++i) {
    if (rows.front()[i].toBool()) return letters[i];
  }
  return {};
}

void NoneMissing(Database& db, int month) {
  Transaction transaction(db);
  ExpectedAgencies(db, month);
  db.execute(QStringLiteral("DELETE FROM NOTIN"));
  transaction.commit();
}

}  // namespace varnholt
