/*
 * Builds and queries the state the tests run on. startOver() recreates the first-start folders and
 * the empty database under a new Session, and startAs() fills the WHO row and the agency's tables.
 * The setters find rows by U_NO and then update them by rowid through assign(), so freshly
 * inserted rows (lastInsertRowId) and existing ones share one UPDATE path. The window helpers show
 * a widget, wait until it is active and flush the events it posted.
 */
#include "AgencyFixture.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "store/AgencySetup.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/Schema.h"
#include "store/TableName.h"

namespace varnholt::testing {

namespace {

// UPDATE table SET the named columns WHERE the row's rowid is `rowid`.
void assign(Database& db, const TableName& table, Amounts amounts, qint64 rowid) {
  // Placeholders are numbered by the parameter count: {{"TOTAL", 1500}, {"A1", 1000}} gives "TOTAL
  // = ?1, A1 = ?2 WHERE rowid = ?3".
  QStringList sets;
  QVariantList params;
  for (const auto& [column, value] : amounts) {
    params.append(value);
    sets.append(QLatin1String(column) + QStringLiteral(" = ?") + QString::number(params.size()));
  }
  // With no amounts there is nothing after SET, so no statement is run.
  if (sets.isEmpty()) return;
  params.append(rowid);
  db.execute(QStringLiteral("UPDATE ") + table.quoted() + QStringLiteral(" SET ") +
                 sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?") +
                 QString::number(params.size()),
             params);
}

// Gives -1 when no row has the code; callers use that as "missing".
qint64 rowidOf(Database& db, const TableName& table, const QString& code) {
  const QVariant rowid = db.scalar(
      QStringLiteral("SELECT rowid FROM ") + table.quoted() + QStringLiteral(" WHERE U_NO = ?1"),
      {code});
  return rowid.isNull() ? -1 : rowid.toLongLong();
}

}  // namespace

AgencyFixture::AgencyFixture() {
  startOver();
}

void AgencyFixture::startOver() {
  for (const char* place : {"BACKUP", "DOWNLOAD/TEMP", "UPLOAD", "TEMP"}) {
    folder.makeFolder(QString::fromLatin1(place));
  }
  // The old Session, and with it the open database, is released before its file is removed and
  // written anew.
  session.reset();
  folder.remove(QStringLiteral("tavo.mdb"));
  schema::writeEmptyDatabase(databasePath());
  session = std::make_unique<Session>(folder.folder(), std::make_unique<Database>(databasePath()));
  // Fixtures are built row by row; waiting for the disk at every statement only slows them.
  db().execute(QStringLiteral("PRAGMA synchronous=OFF"));
  session->reloadAgency();
}

void AgencyFixture::startAs(const QString& code, bool upperConsolidator) {
  // The UPDATE has no WHERE, so every WHO row takes these values.
  db().execute(QStringLiteral("UPDATE WHO SET U_NO = ?1, U_NAME = ?2, E_MAIL = ?3, W_NAME = ?4, "
                              "W_TEL = ?5"),
               {code, QStringLiteral("測試機關"), QStringLiteral("report@marlvex.example"),
                QStringLiteral("王小明"), QStringLiteral("(02)2700-1234")});
  setUpAgencyTables(db(), code);
  session->reloadAgency();
  // The flag is set after the reload.
  session->upperConsolidator = upperConsolidator;
}

void AgencyFixture::addUnit(const QString& code, const QString& name, const QString& first,
                            const QString& last) {
  db().execute(
      QStringLiteral("INSERT INTO UNIT (U_NO, U_NAME, B_MON, E_MON) VALUES (?1, ?2, ?3, ?4)"),
      {code, name, first, last});
}

void AgencyFixture::addUnits(const QStringList& codes) {
  for (const QString& code : codes) addUnit(code, QStringLiteral("機關") + code);
}

void AgencyFixture::setPeriodRow(QChar letter, int period, Amounts amounts) {
  const TableName table = TableName::report(letter);
  // The row is found by its period label, e.g. the label of period 3, not by position.
  assign(db(), table, amounts, rowidOf(db(), table, periodRowLabel(period)));
}

void AgencyFixture::fillAllPeriods(double amount) {
  // Sets periods 1 to 13 of each letter in kMenuOrder, writing TOTAL and A1 only.
  for (char c : kMenuOrder) {
    for (int period = 1; period <= 13; ++period) {
      setPeriodRow(QLatin1Char(c), period, {{"TOTAL", amount}, {"A1", amount}});
    }
  }
}

void AgencyFixture::addMonthRow(int period, QChar letter, const QString& code, Amounts amounts) {
  // The table name comes from the session's agency code, so startAs() must have run first.
  const TableName table = TableName::month(session->agency.code, period, letter);
  db().execute(
      QStringLiteral("INSERT INTO ") + table.quoted() + QStringLiteral(" (U_NO) VALUES (?1)"),
      {code});
  assign(db(), table, amounts, db().lastInsertRowId());
}

void AgencyFixture::setAmounts(const QString& tableName, const QString& code, Amounts amounts) {
  const TableName table = TableName::parse(tableName);
  qint64 rowid = rowidOf(db(), table, code);
  // A missing row is inserted with only its code, so unnamed columns keep their new-row values.
  if (rowid < 0) {
    db().execute(
        QStringLiteral("INSERT INTO ") + table.quoted() + QStringLiteral(" (U_NO) VALUES (?1)"),
        {code});
    rowid = db().lastInsertRowId();
  }
  assign(db(), table, amounts, rowid);
}

double AgencyFixture::amount(const QString& table, const QString& code, const char* column) {
  // The column name goes into the SQL as given. A missing row gives a null scalar, which reads as
  // 0.
  return db()
      .scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM ") +
                  TableName::parse(table).quoted() + QStringLiteral(" WHERE U_NO = ?1"),
              {code})
      .toDouble();
}

bool AgencyFixture::rowExists(const QString& table, const QString& code) {
  return rowidOf(db(), TableName::parse(table), code) >= 0;
}

Recordset& AgencyFixture::positionOn(QChar letter, const QString& table, const QString& code,
                                     Recordset::Order order) {
  Recordset& rs = session->sharedRecordset(letter);
  rs.open(db(), TableName::parse(table), order);
  // Rows are matched on column 0 in the given order. On no match the failure is recorded and the
  // recordset is left on its first row.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    if (rs.text(0) == code) return rs;
  }
  ADD_FAILURE() << "no row " << code.toStdString();
  rs.moveFirst();
  return rs;
}

void AgencyFixture::showActive(QWidget& window) {
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) ADD_FAILURE() << "the window did not become active";
  // Handles the events that showing and activating posted before the test goes on.
  QCoreApplication::processEvents();
}

void AgencyFixture::settle() {
  QCoreApplication::processEvents();
}

}  // namespace varnholt::testing
