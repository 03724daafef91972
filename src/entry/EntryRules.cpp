/*
 * Turns the operation tags and the row context into the entry form's modes and title, and into the
 * Departure that decides where the form goes when it closes. The three departure functions also
 * write the tags that the next window reads. wrongTotalDeparture points the user to the messages,
 * to consolidated editing or back to the list; leavingDeparture and storedDeparture settle the add
 * marker of the table. EntryRules holds only a reference to the tags, so it reads them as they are
 * at each call and must not outlive them.
 */
#include "entry/EntryRules.h"

#include "store/AgencyKind.h"
#include "store/OperationTags.h"
#include "store/ReportLayout.h"

namespace varnholt {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The menu number counts from 1, while the addMarker slots count from 0.
size_t tableIndex(QChar letter) {
  return static_cast<size_t>(OperationTags::menuNumberOfLetter(letter) - 1);
}

// "彙整資料 － 3 月份 － 當年度經常門", or "彙整資料 － 應付數 － 當年度經常門".
QString editingTitle(int period, QChar letter) {
  // Period 13 stands for the payables; every other period is written as a month.
  const QString when =
      period == 13 ? kPayablesLabel : QString::number(period) + QStringLiteral(" 月份");
  return QStringLiteral("彙整資料 － ") + when + QStringLiteral(" － ") +
         reportLayout(letter).title;
}

// "彙整資料 － 彙整訊息 － 3 月份", or "彙整資料 － 彙整訊息 － 應付數".
QString messagesTitle(int period) {
  return QStringLiteral("彙整資料 － 彙整訊息 － ") +
         (period == 13 ? kPayablesLabel : QString::number(period) + QStringLiteral(" 月份"));
}

// The period of a period row ("3月" gives 3, "13月" 13).
int periodOfRow(const QString& rowCode) {
  bool ok = false;
  const int period = rowCode.section(QStringLiteral("月"), 0, 0).toInt(&ok);
  // A row with no leading number, such as "累計", or a number outside 1..13 falls back to 13.
  return ok && period >= 1 && period <= 13 ? period : 13;
}

QString editingRoute(QChar letter) {
  return QStringLiteral("主畫面　彙整資料[B]　2.編修資料[2]　") + tableMenuItem(letter) +
         QStringLiteral("　");
}

// The way to the consolidation messages and on to the editing window.
QString messagesRouteText(QChar letter) {
  return QStringLiteral("合計錯誤！！　按〔確定〕後，直接進入　") + kCrLf + kCrLf +
         QStringLiteral("主畫面　彙整資料[B]　3.彙整訊息[3]　查詢相關訊息，並至") + kCrLf + kCrLf +
         editingRoute(letter) + QStringLiteral("修改資料。");
}

// menA, menC, menE and menX are emptied so that the messages window starts with no entry, query or
// selector state; menB and messages both take the new tag.
void clearForMessages(OperationTags& tags, const QString& messagesTag) {
  tags.menA.clear();
  tags.menC.clear();
  tags.menE.clear();
  tags.menX.clear();
  tags.menB = messagesTag;
  tags.messages = messagesTag;
}

// The consolidation messages of one period ("3e") or of every period ("13e").
Departure toMessages(OperationTags& tags, QChar letter, int period) {
  clearForMessages(tags, QString::number(period) + QStringLiteral("e"));
  Departure d;
  d.message = messagesRouteText(letter);
  d.destination = Destination::ConsolidationMessages;
  d.title = messagesTitle(period);
  d.closeSharedRecordset = true;
  return d;
}

// Back to the list of an individual agency, in entry mode.
Departure toListInEntryMode(OperationTags& tags, QChar letter, QString message) {
  // Setting menA and emptying menE brings the list back in entry mode rather than query mode.
  tags.menA = OperationTags::dataEntryTag(letter);
  tags.menE.clear();
  Departure d;
  d.message = std::move(message);
  d.destination = Destination::Caller;
  return d;
}

}  // namespace

QString tableMenuItem(QChar letter) {
  const ReportLayout& layout = reportLayout(letter);
  const QString number = QString::number(layout.menuNumber);
  return number + QLatin1Char('.') + layout.title + QLatin1Char('[') + number + QLatin1Char(']');
}

EntryRules::EntryRules(const OperationTags& tags, EntryContext context)
    : tags_(tags), context_(std::move(context)) {}

bool EntryRules::queryMode() const {
  return tags_.queryMode();
}

bool EntryRules::consolidatedMode() const {
  return tags_.consolidatedMode();
}

bool EntryRules::addMode() const {
  // A marker left set outside consolidated mode does not count as add mode.
  return consolidatedMode() && !tags_.addMarker[tableIndex(context_.letter)].isEmpty();
}

bool EntryRules::hasSelector() const {
  return tags_.hasSelector();
}

bool EntryRules::consolidatingAgency() const {
  return isConsolidatingCode(context_.agencyCode);
}

QString EntryRules::newAgencyCode() const {
  return tags_.addMarker[tableIndex(context_.letter)];
}

bool EntryRules::isOwnRow() const {
  return context_.rowCode == context_.agencyCode;
}

bool EntryRules::isCumulativeRow() const {
  return context_.rowCode == kCumulativeLabel;
}

bool EntryRules::boxesEnabled() const {
  // The own row and "累計" stay locked even in entry mode, for example the row "37000" when the
  // working agency is 37000.
  return !queryMode() && !isOwnRow() && !isCumulativeRow();
}

QString EntryRules::title(const QString& callerTitle) const {
  const QString& row = context_.rowCode;
  const QString separator = QStringLiteral(" － ");
  const QString data = QStringLiteral("資料");
  // The checks are made in this order: a consolidating agency with a selector gets the query title
  // even when an add marker is set, and add mode is tested before plain consolidated mode.
  if (consolidatingAgency() && hasSelector()) {
    return QStringLiteral("查詢資料 － ") + tags_.menX + separator +
           reportLayout(context_.letter).title + separator + row + data;
  }
  if (addMode()) return callerTitle + separator + QStringLiteral("新增 ") + row + data;
  if (consolidatedMode()) return callerTitle + separator + row + data;
  if (hasSelector()) return callerTitle + separator + context_.agencyCode + separator + row + data;
  return callerTitle + separator + row + data;
}

bool EntryRules::recordsMessage() const {
  return !isOwnRow() && !queryMode() && tags_.consolidatedPeriod().has_value();
}

QString EntryRules::messageKey() const {
  const std::optional<int> period = tags_.consolidatedPeriod();
  // The key is built even without a period, giving just the code and the key letter;
  // recordsMessage() is what requires a period.
  return context_.rowCode + (period ? QString::number(*period) : QString()) +
         reportLayout(context_.letter).keyLetter;
}

Departure wrongTotalDeparture(OperationTags& tags, const EntryContext& context) {
  const EntryRules rules(tags, context);
  const QChar letter = context.letter;
  const QString& row = context.rowCode;
  const bool sumRow = rules.isOwnRow() || rules.isCumulativeRow();
  // Without a consolidated period the messages cover all periods (13).
  const int listPeriod = tags.consolidatedPeriod().value_or(13);

  if (!rules.consolidatingAgency()) {
    // A non-consolidating agency always goes back to its list in entry mode. A month row names the
    // month to fix, while a sum row only asks for the months to be checked, with the route when in
    // query mode.
    if (!sumRow) {
      return toListInEntryMode(tags, letter,
                               QStringLiteral("合計錯誤！！　按〔確定〕後，直接進入　") + kCrLf +
                                   kCrLf + QStringLiteral("主畫面　登錄資料[A]　") +
                                   tableMenuItem(letter) + QStringLiteral("　") + kCrLf + kCrLf +
                                   QStringLiteral("修改 ") + row + QStringLiteral("  月資料。"));
    }
    return toListInEntryMode(tags, letter,
                             rules.queryMode()
                                 ? QStringLiteral("合計錯誤！！　請至") + kCrLf + kCrLf +
                                       QStringLiteral("主畫面　登錄資料[A]　") +
                                       tableMenuItem(letter) + QStringLiteral("　檢查月資料。")
                                 : QStringLiteral("合計錯誤！！　請檢查月資料。"));
  }

  // A consolidating agency.
  if (sumRow) {
    // The own row of a consolidating agency (a code ending in "000") goes to the messages of the
    // list's period.
    if (row.endsWith(QLatin1String("000"))) return toMessages(tags, letter, listPeriod);
    return toMessages(tags, letter, 13);  // "累計" of one agency's period list
  }
  const QString editingLines = QStringLiteral("合計錯誤！！　按〔確定〕後，直接進入") + kCrLf +
                               kCrLf + editingRoute(letter) + kCrLf + kCrLf +
                               QStringLiteral("修改 ") + row;
  if (rules.hasSelector()) {
    // When the listed agency is itself a consolidating one, its period rows lead to the messages
    // of all periods.
    if (tags.menX.endsWith(QLatin1String("000"))) return toMessages(tags, letter, 13);
    // A period of one subordinate agency: edit that month table.
    const int period = periodOfRow(row);
    Departure d;
    // The message is built before menX is cleared, because it names that agency.
    d.message = editingLines + QLatin1Char(' ') + tags.menX + QStringLiteral(" 機關資料。");
    tags.menA.clear();
    tags.menC.clear();
    tags.menE.clear();
    tags.menX.clear();
    tags.menB = QString::number(period) + OperationTags::editOperation(letter);
    d.destination = Destination::ConsolidatedEditing;
    d.title = editingTitle(period, letter);
    d.closeSharedRecordset = true;
    return d;
  }
  // A row whose first two characters match those of the working agency counts as its own group,
  // for example row 37001 under agency 37000.
  if (row.left(2) == context.agencyCode.left(2)) {
    // An agency of its own group in a month table: edit that month table afresh.
    Departure d;
    d.message = editingLines + QStringLiteral(" 機關資料。");
    // Only menE is cleared here; menA, menC and menX keep their values.
    tags.menB = QString::number(listPeriod) + OperationTags::editOperation(letter);
    tags.menE.clear();
    d.destination = Destination::ConsolidatedEditing;
    d.hideMainWindow = true;
    d.closeSharedRecordset = true;
    return d;
  }
  // An agency of another group (an upper consolidating agency's subordinates): the messages of
  // that month tell where it went wrong.
  return toMessages(tags, letter, listPeriod);
}

Departure leavingDeparture(OperationTags& tags, const EntryContext& context) {
  const EntryRules rules(tags, context);
  const QChar letter = context.letter;
  Departure d;
  // For an upper consolidator no message is recorded, and the shared recordset is left open on the
  // own row.
  if (context.upperConsolidator) {
    d.closeSharedRecordset = !rules.isOwnRow();
  } else {
    d.recordMessage = rules.consolidatedMode() && !rules.addMode() && rules.recordsMessage();
    d.closeSharedRecordset = true;
  }
  if (rules.hasSelector()) {
    tags.menA.clear();
    if (rules.consolidatingAgency()) {
      // menB stays set, but as the bare edit operation of the table, without a period in front.
      if (!tags.menB.isEmpty()) tags.menB = OperationTags::editOperation(letter);
    } else {
      tags.menX.clear();
    }
    // menE takes the query operation, so the caller comes back in query mode.
    tags.menE = OperationTags::queryOperation(letter);
  } else if (rules.consolidatedMode()) {
    // A row being added was never stored, so its marker is dropped.
    tags.addMarker[tableIndex(letter)].clear();
  } else {
    tags.menA = OperationTags::dataEntryTag(letter);
  }
  return d;
}

Departure storedDeparture(OperationTags& tags, const EntryContext& context) {
  const EntryRules rules(tags, context);
  Departure d;
  // Unlike leaving, a stored row in add mode does record its message.
  d.recordMessage = rules.consolidatedMode() && rules.recordsMessage();
  if (rules.consolidatedMode()) {
    d.closeSharedRecordset = true;
    // The marker is cleared once the row is stored, so the next form on this table does not open
    // in add mode.
    tags.addMarker[tableIndex(context.letter)].clear();
  }
  return d;
}

}  // namespace varnholt
