/*
 * Keeps the total rows of report tables and fills scratch tables. SumTotalRow sums through an open
 * recordset, while SumOwnRow does the same sum in SQL on the stored table. CheckTotals tests each
 * row against the table's total rule. BuildAgencyPeriods fills the scratch table with one agency's
 * period rows and opens the recordset on it, and ResortByCode rewrites a table in code order
 * through a scratch copy. Column 0 holds the code, so the sums cover only the columns after it.
 */
#include "entry/TotalRows.h"

#include <vector>

#include "common/Failure.h"
#include "store/AgencyKind.h"
#include "store/ColumnModel.h"
#include "store/Database.h"
#include "store/OperationTags.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"
#include "store/Schema.h"
#include "store/Session.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

// Both summing functions throw this same Failure when the own row is missing.
[[noreturn]] void missingTotalRow(const TableName& table, const QString& own) {
  throw Failure(3021, QStringLiteral("SumTotalRow"),
                QStringLiteral("資料表 ") + table.text() + QStringLiteral(" 缺少機關 ") + own +
                    QStringLiteral(" 的合計列"));
}

}  // namespace

void OpenTable(Database& db, const TableName& table, Recordset& recordset) {
  // The recordset is opened only when it is closed, so repeated calls keep the one already open
  // and its position.
  if (!recordset.isOpen()) recordset.open(db, table);
}

void SumTotalRow(Recordset& recordset, const Session& session) {
  enum class Mode { Periods, Individual, Upper, Consolidating };
  const QString& own = session.agency.code;
  // The mode is decided in this order: a selector first, then an individual code, then the
  // upper-consolidator flag, and otherwise consolidating.
  const Mode mode = session.tags.hasSelector()  ? Mode::Periods
                    : isIndividualCode(own)     ? Mode::Individual
                    : session.upperConsolidator ? Mode::Upper
                                                : Mode::Consolidating;
  const int keep = recordset.absolutePosition();
  int totalRow = 0;
  std::vector<int> addedRows;
  int row = 1;
  // row counts from 1 so that it matches absolute positions.
  for (recordset.moveFirst(); !recordset.eof(); recordset.moveNext(), ++row) {
    const QString code = recordset.text(0);
    switch (mode) {
      case Mode::Periods:
        if (row == 1) totalRow = row;
        // Every row whose code is not "累計" is added. BuildAgencyPeriods puts "累計" first, which
        // makes row 1 the total.
        if (code != kCumulativeLabel) addedRows.push_back(row);
        break;
      case Mode::Individual:
        if (row == 1)
          totalRow = row;
        else
          addedRows.push_back(row);
        break;
      case Mode::Upper:
      case Mode::Consolidating:
        // The first row with the own code becomes the total; later rows with that code are neither
        // the total nor added. Consolidating adds every other row, while Upper adds only codes
        // ending in "000".
        if (code == own) {
          if (totalRow == 0) totalRow = row;
        } else if (mode == Mode::Consolidating || code.endsWith(QLatin1String("000"))) {
          addedRows.push_back(row);
        }
        break;
    }
  }
  if (totalRow == 0) missingTotalRow(recordset.table(), own);
  // The sums are indexed by column, and slot 0, the code, stays unused.
  std::vector<double> sums(static_cast<size_t>(recordset.fieldCount()), 0.0);
  for (int added : addedRows) {
    recordset.setAbsolutePosition(added);
    for (int c = 1; c < recordset.fieldCount(); ++c)
      sums[static_cast<size_t>(c)] += recordset.number(c);
  }
  recordset.setAbsolutePosition(totalRow);
  // Every amount column of the total row is overwritten; with no added rows it becomes 0.
  for (int c = 1; c < recordset.fieldCount(); ++c)
    recordset.setValue(c, sums[static_cast<size_t>(c)]);
  recordset.update();
  // A recordset that had no positive position goes back to its first row.
  if (keep > 0)
    recordset.setAbsolutePosition(keep);
  else
    recordset.moveFirst();
}

void SumOwnRow(Database& db, const TableName& table, const Session& session) {
  const QString& own = session.agency.code;
  // min(rowid) takes the first row with the own code, the same row that SumTotalRow treats as the
  // total.
  const QVariant ownRow = db.scalar(QStringLiteral("SELECT min(rowid) FROM ") + table.quoted() +
                                        QStringLiteral(" WHERE U_NO = ?1"),
                                    {own});
  if (ownRow.isNull()) missingTotalRow(table, own);
  // val() reads every value as the recordset's number() does: null as 0, text by its number.
  const QStringList columns = reportLayout(table.letter()).columnNames().mid(1);
  QStringList sums;
  QStringList assignments;
  // With three amount columns this gives SET a = ?1,b = ?2,c = ?3, and the own rowid is appended
  // as ?4.
  for (qsizetype k = 0; k < columns.size(); ++k) {
    sums.append(QStringLiteral("total(val(") + columns[k] + QStringLiteral("))"));
    assignments.append(columns[k] + QStringLiteral(" = ?") + QString::number(k + 1));
  }
  // IS NOT also counts rows whose U_NO is null. Because the query is an aggregate without GROUP BY
  // it always returns one row, and total() gives 0.0 when no row matches, so front() is never
  // taken on an empty result.
  const QString added = session.upperConsolidator
                            ? QStringLiteral("substr(U_NO, -3) = '000' AND U_NO IS NOT ?1")
                            : QStringLiteral("U_NO IS NOT ?1");
  QVariantList values =
      db.rows(QStringLiteral("SELECT ") + sums.join(u',') + QStringLiteral(" FROM ") +
                  table.quoted() + QStringLiteral(" WHERE ") + added,
              {own})
          .front();
  values.append(ownRow);
  db.execute(QStringLiteral("UPDATE ") + table.quoted() + QStringLiteral(" SET ") +
                 assignments.join(u',') + QStringLiteral(" WHERE rowid = ?") +
                 QString::number(values.size()),
             values);
}

TotalsCheck CheckTotals(Recordset& recordset, OperationTags& tags) {
  // In query mode menA is rebuilt from menE's second character, so menE "E1" gives menA "A1". This
  // changes the caller's tags.
  if (!tags.menE.isEmpty()) tags.menA = QStringLiteral("A") + tags.menE.mid(1, 1);
  // Only menA "A1" uses rule B; every other table uses rule A.
  const QChar rule = tags.menA == QLatin1String("A1") ? QLatin1Char('B') : QLatin1Char('A');
  int row = 1;
  for (recordset.moveFirst(); !recordset.eof(); recordset.moveNext(), ++row) {
    // Row 1 ("累計") is not checked. Column 1 is each row's total and columns from 2 on are its
    // parts.
    if (row == 1) continue;
    std::vector<double> amounts;
    for (int c = 2; c < recordset.fieldCount(); ++c) amounts.push_back(recordset.number(c));
    // The row number returned is counted the way badRowMessage expects.
    if (!totalRuleHolds(rule, recordset.number(1), amounts)) return {false, row};
  }
  return {};
}

void BuildAgencyPeriods(Session& session, QChar letter, Recordset& recordset, int lastPeriod) {
  Database& db = session.db();
  const TableName scratch = TableName::scratch(letter);
  const QStringList columns = reportLayout(letter).columnNames();
  QStringList marks;
  // Placeholders ?1..?n, one for each column, including the code.
  for (int i = 1; i <= columns.size(); ++i) marks.append(QLatin1Char('?') + QString::number(i));
  const QString insert = QStringLiteral("INSERT INTO ") + scratch.quoted() + QStringLiteral(" (") +
                         columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                         marks.join(QLatin1Char(',')) + QLatin1Char(')');
  schema::useConnectionScratchTable(db, letter);
  {
    Transaction transaction(db);
    // The scratch table is emptied and "累計" is inserted first, so it becomes row 1, the total row
    // that SumTotalRow's Periods mode expects.
    db.execute(QStringLiteral("DELETE FROM ") + scratch.quoted());
    db.execute(
        QStringLiteral("INSERT INTO ") + scratch.quoted() + QStringLiteral(" (U_NO) VALUES (?1)"),
        {kCumulativeLabel});
    // One row for each period from 1 to lastPeriod. A month with no row for menX still gets a row
    // holding just its label, so period p always sits at row p + 1; a lastPeriod below 1 leaves
    // only "累計".
    for (int period = 1; period <= lastPeriod; ++period) {
      const QString label = QString::number(period) + QStringLiteral("月");
      const TableName month = TableName::month(session.agency.code, period, letter);
      const std::vector<QVariantList> rows = db.rows(
          QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
              month.quoted() + QStringLiteral(" WHERE U_NO = ?1 ORDER BY rowid LIMIT 1"),
          {session.tags.menX});
      if (rows.empty()) {
        db.execute(QStringLiteral("INSERT INTO ") + scratch.quoted() +
                       QStringLiteral(" (U_NO) VALUES (?1)"),
                   {label});
        continue;
      }
      QVariantList values = rows.front();
      // The code column is replaced by the period label, such as "3月".
      values[0] = label;
      db.execute(insert, values);
    }
    transaction.commit();
  }
  // The recordset is opened only after the transaction has been committed.
  recordset.open(db, scratch);
}

// The target is copied into scratch in rowid order and then written back sorted by U_NO, so rows
// with the same code keep their earlier order. SELECT * requires both tables to have the same
// columns in the same order.
void ResortByCode(Database& db, const TableName& target, const TableName& scratch) {
  Transaction transaction(db);
  db.execute(QStringLiteral("DELETE FROM ") + scratch.quoted());
  db.execute(QStringLiteral("INSERT INTO ") + scratch.quoted() + QStringLiteral(" SELECT * FROM ") +
             target.quoted() + QStringLiteral(" ORDER BY rowid"));
  db.execute(QStringLiteral("DELETE FROM ") + target.quoted());
  db.execute(QStringLiteral("INSERT INTO ") + target.quoted() + QStringLiteral(" SELECT * FROM ") +
             scratch.quoted() + QStringLiteral(" ORDER BY U_NO, rowid"));
  transaction.commit();
}

}  // namespace varnholt
