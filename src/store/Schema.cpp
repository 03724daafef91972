/*
 * Creates the tables of a new database file in one transaction: four report-shaped tables; the
 * text tables WHO, the unit lists and the error log; and four scratch tables. writeEmptyDatabase
 * makes the file and then runs createTables. Report-shaped columns come from reportLayout, so each
 * table's width follows its lastBColumn.
 */
#include "store/Schema.h"

#include <QFileInfo>

#include "common/Failure.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"

namespace varnholt::schema {

namespace {

void createTextTable(Database& db, const TableName& name, const QStringList& columns) {
  QStringList definitions;
  // Every column is plain TEXT, with no default.
  for (const QString& column : columns) definitions.append(column + QStringLiteral(" TEXT"));
  db.execute(QStringLiteral("CREATE TABLE ") + name.quoted() + QStringLiteral(" (") +
             definitions.join(QStringLiteral(", ")) + QStringLiteral(")"));
}

const QStringList kUnitColumns{QStringLiteral("U_NO"), QStringLiteral("U_NAME"),
                               QStringLiteral("B_MON"), QStringLiteral("E_MON")};

// "(U_NO TEXT, TOTAL NUMERIC DEFAULT 0, A1 …)" of a report-shaped table.
QString reportShapedColumns(QChar letter) {
  const QStringList columns = reportLayout(letter).columnNames();
  QStringList definitions{QStringLiteral("U_NO TEXT")};
  // Starts at 1 to skip U_NO. TOTAL and every amount column default to 0, so a row inserted with
  // only U_NO reads as all zeros; for D those columns are TOTAL, A1..A9 and B1.
  for (qsizetype i = 1; i < columns.size(); ++i) {
    definitions.append(columns[i] + QStringLiteral(" NUMERIC DEFAULT 0"));
  }
  return QStringLiteral(" (") + definitions.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace

void createReportShapedTable(Database& db, const TableName& name, QChar letter) {
  db.execute(QStringLiteral("CREATE TABLE ") + name.quoted() + reportShapedColumns(letter));
}

void useConnectionScratchTable(Database& db, QChar letter) {
  // IF NOT EXISTS makes repeated calls on one connection harmless; a temp table lasts only as long
  // as its connection.
  db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") +
             TableName::scratch(letter).quoted() + reportShapedColumns(letter));
}

void createTables(Database& db) {
  // Nothing is committed when any step throws, so a failed setup leaves none of the tables behind.
  Transaction transaction(db);
  for (char letter : kAlphabeticalOrder) {
    createReportShapedTable(db, TableName::report(QLatin1Char(letter)), QLatin1Char(letter));
  }
  createTextTable(db, TableName::who(),
                  {QStringLiteral("U_NO"), QStringLiteral("U_NAME"), QStringLiteral("U_PASSWORD"),
                   QStringLiteral("E_MAIL"), QStringLiteral("W_NAME"), QStringLiteral("W_TEL")});
  // WHO starts with one row that holds only U_NO = kNotSetUpCode; its other columns stay NULL.
  db.execute(QStringLiteral("INSERT INTO WHO (U_NO) VALUES (?1)"), {kNotSetUpCode});
  createTextTable(db, TableName::unit(), kUnitColumns);
  createTextTable(db, TableName::unitTemp(), kUnitColumns);
  createTextTable(db, TableName::allIn(), kUnitColumns);
  createTextTable(db, TableName::notIn(), {QStringLiteral("U_NO"), QStringLiteral("U_NAME")});
  createTextTable(db, TableName::errLog(),
                  {QStringLiteral("Errfname"), QStringLiteral("ErrMsg"), QStringLiteral("Errtable"),
                   QStringLiteral("Errcode"), QStringLiteral("Errmon")});
  for (char letter : kAlphabeticalOrder) {
    createReportShapedTable(db, TableName::scratch(QLatin1Char(letter)), QLatin1Char(letter));
  }
  transaction.commit();
}

void writeEmptyDatabase(const QString& path) {
  // Checked before opening, so an existing file is never opened in CreateNew mode; such a path
  // throws Failure 58 instead.
  if (QFileInfo::exists(path)) {
    throw Failure(58, QStringLiteral("schema"), QStringLiteral("檔案已存在：") + path);
  }
  Database db(path, Database::Mode::CreateNew);
  createTables(db);
}

}  // namespace varnholt::schema
