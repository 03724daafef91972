/*
 * Creates a new agency's report rows or tables letter by letter inside one savepoint, so a failure
 * on any letter leaves no partial set behind.
 */
#include "store/AgencySetup.h"

#include "store/AgencyKind.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/Schema.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

// The copy takes every row of the letter's report table in rowid order. That includes the agency's
// own row, because it is inserted before this is called.
void copyTemplate(Database& db, const TableName& target, QChar letter) {
  schema::createReportShapedTable(db, target, letter);
  db.execute(QStringLiteral("INSERT INTO ") + target.quoted() + QStringLiteral(" SELECT * FROM ") +
             TableName::report(letter).quoted() + QStringLiteral(" ORDER BY rowid"));
}

}  // namespace

void setUpAgencyTables(Database& db, const QString& agencyCode) {
  Transaction transaction(db);
  const bool individual = isIndividualCode(agencyCode);
  for (char c : kAlphabeticalOrder) {
    const QChar letter = QLatin1Char(c);
    const TableName table = TableName::report(letter);
    const QString insert =
        QStringLiteral("INSERT INTO ") + table.quoted() + QStringLiteral(" (U_NO) VALUES (?1)");
    if (individual) {
      db.execute(insert, {kCumulativeLabel});
      for (int period = 1; period <= 13; ++period) db.execute(insert, {periodRowLabel(period)});
      continue;
    }
    // Inserted before the copies so that each month table and the cumulative table also start with
    // this row.
    db.execute(insert, {agencyCode});
    for (int period = 1; period <= 13; ++period) {
      copyTemplate(db, TableName::month(agencyCode, period, letter), letter);
    }
    copyTemplate(db, TableName::cumulative(agencyCode, letter), letter);
  }
  transaction.commit();
}

}  // namespace varnholt
