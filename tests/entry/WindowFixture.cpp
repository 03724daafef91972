/*
 * Builds the test database and session, and offers row helpers keyed by agency code. startAs
 * writes an empty database file, opens a Session over it and sets up the agency's tables. It must
 * run first, since every other member reaches the database through `session`. setAmounts, amount
 * and rowExists run SQL on the table named by TableName::parse. positionOn moves the session's
 * shared recordset onto a row, and showActive brings a window to the front.
 */
#include "WindowFixture.h"

#include <QTest>

#include "store/AgencySetup.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/TableName.h"

namespace varnholt::testing {

void WindowFixture::startAs(const QString& code, bool upper) {
  const QString path = folder.path(QStringLiteral("tavo.mdb"));
  // Rewriting the file on each start makes every case begin from freshly created tables.
  schema::writeEmptyDatabase(path);
  session = std::make_unique<Session>(folder.folder(), std::make_unique<Database>(path));
  session->agency.code = code;
  session->upperConsolidator = upper;
  setUpAgencyTables(session->db(), code);
}

void WindowFixture::setAmounts(const QString& table, const QString& code,
                               std::vector<std::pair<const char*, double>> amounts) {
  Database& db = session->db();
  const QString quoted = TableName::parse(table).quoted();
  // The row is added first so the UPDATEs below have something to match. Because they match on
  // U_NO, every row with that code is changed.
  if (!rowExists(table, code)) {
    db.execute(QStringLiteral("INSERT INTO ") + quoted + QStringLiteral(" (U_NO) VALUES (?1)"),
               {code});
  }
  for (const auto& [column, value] : amounts) {
    // Column names cannot be bound as parameters, so they are spliced into the text. The value and
    // code are bound as ?1 and ?2.
    db.execute(QStringLiteral("UPDATE ") + quoted + QStringLiteral(" SET ") +
                   QString::fromLatin1(column) + QStringLiteral(" = ?1 WHERE U_NO = ?2"),
               {value, code});
  }
}

double WindowFixture::amount(const QString& table, const QString& code, const char* column) {
  return session->db()
      .scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM ") +
                  TableName::parse(table).quoted() + QStringLiteral(" WHERE U_NO = ?1"),
              {code})
      .toDouble();
}

bool WindowFixture::rowExists(const QString& table, const QString& code) {
  return session->db()
             .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + TableName::parse(table).quoted() +
                         QStringLiteral(" WHERE U_NO = ?1"),
                     {code})
             .toInt() > 0;
}

Recordset& WindowFixture::positionOn(QChar letter, const QString& table, const QString& code,
                                     Recordset::Order order) {
  // The session's shared recordset is used instead of a local one, so the position reached here
  // outlives the call.
  Recordset& rs = session->sharedRecordset(letter);
  rs.open(session->db(), TableName::parse(table), order);
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    if (rs.text(0) == code) return rs;
  }
  // When no row has the code, the failure is recorded and the recordset is left on its first row
  // instead of at EOF.
  ADD_FAILURE() << "no row " << code.toStdString();
  rs.moveFirst();
  return rs;
}

void WindowFixture::showActive(QWidget& window) {
  window.show();
  window.activateWindow();
  // A failed wait is recorded but does not stop the test. processEvents then lets queued events
  // run before the test continues.
  if (!QTest::qWaitForWindowActive(&window)) ADD_FAILURE() << "the window did not become active";
  QCoreApplication::processEvents();
}

}  // namespace varnholt::testing
