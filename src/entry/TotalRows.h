#pragma once

#include <QChar>

namespace varnholt {

class Database;
struct OperationTags;
class Recordset;
class Session;
class TableName;

// Opens a report-shaped table into the recordset unless it is already open.
void OpenTable(Database& db, const TableName& table, Recordset& recordset);

// Recomputes the total row of an open report-shaped recordset, column by column from TOTAL
// to the last amount:
// - one agency's period list (the menX tag set): the "累計" row, first, holds the sum of the
//   period rows;
// - an individual agency: the first row ("累計") holds the sum of all later rows;
// - an upper consolidating agency: the own row holds the sum of the rows whose code ends in
//   "000" (its consolidating subordinates);
// - any other consolidating agency: the own row holds the sum of every other row.
// A missing own row raises Failure 3021. The current position is kept.
void SumTotalRow(Recordset& recordset, const Session& session);

// SumTotalRow for a month table of the working consolidating agency, done by the engine without
// reading the table: the own row (the first row with its code) takes the column sums of the rows
// it adds up. A missing own row raises Failure 3021.
void SumOwnRow(Database& db, const TableName& table, const Session& session);

// Checks every row but the first with the total rule. The rule is table B's when the menA tag
// is "A1", every column's otherwise; a set menE tag first sets menA to "A" + its second
// character. `firstBadRow` counts the first record as row 1.
struct TotalsCheck {
  bool consistent = true;
  int firstBadRow = 0;
};
TotalsCheck CheckTotals(Recordset& recordset, OperationTags& tags);

// Refills the scratch table TEMP + letter with "累計" and the periods 1..lastPeriod ("1月" …
// "13月") of the agency in the menX tag, taken from the working agency's month tables (a
// period without a row gives zeros), and opens it into `recordset`. One transaction. The
// scratch table is the connection's own (schema::useConnectionScratchTable): the list is not
// written into the database file.
void BuildAgencyPeriods(Session& session, QChar letter, Recordset& recordset, int lastPeriod);

// Rewrites `target` in U_NO order through `scratch` (which keeps a copy). One transaction.
void ResortByCode(Database& db, const TableName& target, const TableName& scratch);

}  // namespace varnholt
