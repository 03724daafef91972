/*
 * Drives the editing and query window of one report table for the agency, keeping the session's
 * operation tags in step. The rows live in the session's shared recordset for the table letter,
 * opened on the agency's month table. For an upper consolidator only codes ending in "000" are
 * listed, and openMembers lists the rows under one of them. deleteRow logs each deletion and
 * re-sums the total row.
 */
#include "consolidation/ConsolidatedEditing.h"

#include "entry/TotalRows.h"
#include "exchange/AgencyLists.h"
#include "exchange/ConsolidationLog.h"
#include "spreadsheet/ExportSheet.h"
#include "spreadsheet/Workbook.h"
#include "store/ColumnModel.h"
#include "store/Database.h"
#include "store/MonthText.h"
#include "store/OperationTags.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"
#include "store/Session.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

// Matches codes whose last three characters are "000", e.g. "12000" but not "12001".
const QString kConsolidating = QStringLiteral("substr(U_NO, -3) = '000'");

}  // namespace

ConsolidatedEditing::ConsolidatedEditing(Session& session, QChar letter)
    : session_(session), letter_(letter.toUpper()) {}

size_t ConsolidatedEditing::index() const {
  // Menu numbers count from 1, so the number minus one indexes the editing and addMarker arrays.
  return static_cast<size_t>(OperationTags::menuNumberOfLetter(letter_) - 1);
}

QString ConsolidatedEditing::month() const {
  const QString& tag = session_.tags.menB;
  // A tag of four characters gives its first character as the month, and any other tag its first
  // two.
  return tag.left(tag.size() == 4 ? 1 : 2);
}

bool ConsolidatedEditing::queryMode() const {
  return !session_.tags.menE.isEmpty();
}

bool ConsolidatedEditing::upper() const {
  return session_.upperConsolidator;
}

QString ConsolidatedEditing::title() const {
  // Month "13" is captioned with kPayablesLabel instead of a month number.
  const QString when =
      month() == QLatin1String("13") ? kPayablesLabel : month() + QStringLiteral(" 月份");
  return (queryMode() ? QStringLiteral("查詢資料 － ") : QStringLiteral("彙整資料 － ")) + when +
         QStringLiteral(" － ") + reportLayout(letter_).title;
}

QString ConsolidatedEditing::codeHeader(bool members) const {
  const QString caption = SetColumnCaptions(letter_, true).value(0);
  if (!upper()) return caption;
  return caption + QLatin1Char('\n') +
         (members ? QStringLiteral("　所屬　") : QStringLiteral("　彙整　"));
}

Recordset& ConsolidatedEditing::rows() {
  return session_.sharedRecordset(letter_);
}

void ConsolidatedEditing::openRows() {
  Recordset& shared = rows();
  if (shared.isOpen()) return;
  const TableName table =
      TableName::month(session_.agency.code, periodOfMonthText(month()), letter_);
  if (upper()) {
    shared.open(session_.db(), table, Recordset::Order::ByCode, kConsolidating);
    return;
  }
  shared.open(session_.db(), table, Recordset::Order::ByCode);
  SumTotalRow(shared, session_);
}

void ConsolidatedEditing::openMembers(Recordset& members, const QString& code) const {
  const QString& own = session_.agency.code;
  const TableName table = TableName::month(own, periodOfMonthText(month()), letter_);
  // For the agency's own code the members are the other codes ending in "000". For any other code
  // they are the codes that share its first two characters and do not end in "000", e.g. "12000"
  // lists "12001".
  if (code == own) {
    members.open(session_.db(), table, Recordset::Order::ByCode,
                 QStringLiteral("U_NO <> ?1 AND ") + kConsolidating, {own});
  } else {
    members.open(session_.db(), table, Recordset::Order::ByCode,
                 QStringLiteral("substr(U_NO, 1, 2) = ?1 AND substr(U_NO, -3) <> '000'"),
                 {code.left(2)});
  }
}

bool ConsolidatedEditing::isOwnRow(const QString& code) const {
  return code == session_.agency.code;
}

void ConsolidatedEditing::deleteRow(int position) {
  Database& db = session_.db();
  Recordset& shared = rows();
  if (!shared.isOpen()) {
    shared.open(db, TableName::month(session_.agency.code, periodOfMonthText(month()), letter_),
                Recordset::Order::ByCode);
  }
  // The deletion, the new total and the addErr entry are committed together.
  Transaction transaction(db);
  shared.setAbsolutePosition(position);
  const QString code = shared.text(0);
  shared.deleteCurrent();
  SumTotalRow(shared, session_);
  addErr(db, QStringLiteral("3"), code + month() + reportLayout(letter_).keyLetter);
  transaction.commit();
  shared.moveLast();
}

bool ConsolidatedEditing::anyMissing() {
  session_.tags.picker = session_.tags.editing[index()];
  const int period = periodOfMonthText(month());
  ExpectedAgencies(session_.db(), period);
  MissingAgencies(session_.db(), session_.agency.code, period, letter_);
  return session_.db().scalar(QStringLiteral("SELECT count(*) FROM NOTIN")).toLongLong() > 0;
}

void ConsolidatedEditing::switchTo(QChar to) {
  OperationTags& tags = session_.tags;
  rows().close();
  tags.editing[index()].clear();
  // Replaces the last three characters of menB with the new letter's operation and keeps the month
  // in front of them.
  tags.menB = tags.menB.left(tags.menB.size() - 3) + OperationTags::editOperation(to);
  // The old slot was cleared above; with letter_ changed, index() now names the new letter's slot,
  // which gets the month plus the letter, e.g. "3B".
  letter_ = to.toUpper();
  tags.editing[index()] = month() + letter_;
}

void ConsolidatedEditing::leave() {
  rows().close();
  OperationTags& tags = session_.tags;
  tags.menA.clear();
  tags.menB.clear();
  tags.menE.clear();
  tags.menX.clear();
  tags.editing[index()].clear();
  tags.addMarker[index()].clear();
}

void ConsolidatedEditing::sortByCode() {
  const TableName table =
      TableName::month(session_.agency.code, periodOfMonthText(month()), letter_);
  rows().close();
  // The recordset is closed first, so the next openRows opens it afresh on the resorted table.
  ResortByCode(session_.db(), table, TableName::report(letter_));
}

Workbook ConsolidatedEditing::workbook(const Clock& clock) {
  Workbook book;
  ExportSheet(book, session_.agency.code + month() + letter_, 1, session_, clock);
  return book;
}

}  // namespace varnholt
