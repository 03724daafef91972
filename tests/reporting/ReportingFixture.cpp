/*
 * Builds a test agency's database and writes amounts into its report and month tables. setUpAgency
 * has to run first: it writes an empty database file, opens a Session over it, fills the WHO row
 * and the agency tables, and reloads the agency. Every other method reaches the database through
 * that session. Amounts go through one local helper that builds a single parameterised UPDATE,
 * finding the row either by its period label or by the rowid of a row just inserted.
 */
#include "ReportingFixture.h"

#include "store/AgencySetup.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/Schema.h"
#include "store/TableName.h"

namespace varnholt::testing {

namespace {

// Placeholders are numbered in the order values are appended: amounts take ?1..?n, then each where
// parameter replaces every remaining ?w with the next number, so callers pass one marker per
// parameter. Example: {{"TOTAL", 1500}, {"A1", 1000}} with "U_NO = ?w" gives "SET TOTAL = ?1, A1 =
// ?2 WHERE U_NO = ?3".
void assign(Database& db, const TableName& table, Amounts amounts, const QString& where,
            const QVariantList& whereParams) {
  QStringList sets;
  QVariantList params;
  for (const auto& [column, value] : amounts) {
    params.append(value);
    sets.append(QLatin1String(column) + QStringLiteral(" = ?") + QString::number(params.size()));
  }
  // With no named columns no statement runs at all, so an empty Amounts leaves the row as it was
  // rather than running an UPDATE with an empty SET.
  if (sets.isEmpty()) return;
  QString condition = where;
  for (const QVariant& p : whereParams) {
    params.append(p);
    condition.replace(QStringLiteral("?w"), QLatin1Char('?') + QString::number(params.size()));
  }
  db.execute(QStringLiteral("UPDATE ") + table.quoted() + QStringLiteral(" SET ") +
                 sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + condition,
             params);
}

}  // namespace

void ReportingFixture::setUpAgency(const QString& code, bool upperConsolidator) {
  const QString path = folder.path(QStringLiteral("tavo.mdb"));
  schema::writeEmptyDatabase(path);
  session = std::make_unique<Session>(folder.folder(), std::make_unique<Database>(path));
  // Fixtures are built row by row; waiting for the disk at every statement only slows them.
  db().execute(QStringLiteral("PRAGMA synchronous=OFF"));
  // There is no WHERE clause, so every existing WHO row is changed and none is added; this relies
  // on the empty database already holding that row.
  db().execute(QStringLiteral("UPDATE WHO SET U_NO = ?1, U_NAME = ?2, E_MAIL = ?3, W_NAME = ?4, "
                              "W_TEL = ?5"),
               {code, QStringLiteral("測試機關"), QStringLiteral("report@marlvex.example"),
                QStringLiteral("王小明"), QStringLiteral("(02)2700-1234")});
  setUpAgencyTables(db(), code);
  // The agency is reloaded only after the WHO row and the tables are written, so the session picks
  // them up.
  session->reloadAgency();
  session->upperConsolidator = upperConsolidator;
  folder.makeFolder(QStringLiteral("UPLOAD"));
  folder.makeFolder(QStringLiteral("BACKUP"));
}

void ReportingFixture::setPeriodRow(QChar letter, int period, Amounts amounts) {
  assign(db(), TableName::report(letter), amounts, QStringLiteral("U_NO = ?w"),
         {periodRowLabel(period)});
}

void ReportingFixture::fillAllPeriods(double amount) {
  for (char c : kMenuOrder) {
    for (int period = 1; period <= 13; ++period) {
      setPeriodRow(QLatin1Char(c), period, {{"TOTAL", amount}, {"A1", amount}});
    }
  }
}

void ReportingFixture::addMonthRow(int period, QChar letter, const QString& code, Amounts amounts) {
  const TableName table = TableName::month(session->agency.code, period, letter);
  db().execute(
      QStringLiteral("INSERT INTO ") + table.quoted() + QStringLiteral(" (U_NO) VALUES (?1)"),
      {code});
  // Updating by lastInsertRowId puts the amounts only on the new row, even when the same code
  // already has rows in that table.
  assign(db(), table, amounts, QStringLiteral("rowid = ?w"), {db().lastInsertRowId()});
}

void ReportingFixture::addUnit(const QString& code, const QString& name, const QString& first,
                               const QString& last) {
  db().execute(
      QStringLiteral("INSERT INTO UNIT (U_NO, U_NAME, B_MON, E_MON) VALUES (?1, ?2, ?3, ?4)"),
      {code, name, first, last});
}

}  // namespace varnholt::testing
