/*
 * Reads and sets the operation tags for the monthly list of a report table. The list's modes come
 * from menE and menA, with query mode winning whenever menE is set. The file also builds the
 * window title, the warning for a row whose total is wrong, and the tags for a switch to another
 * table.
 */
#include "entry/MonthlyListRules.h"

#include "store/OperationTags.h"
#include "store/ReportLayout.h"

namespace varnholt::monthly_list {

bool entryMode(const OperationTags& tags) {
  // A set menA counts only while menE is empty; with both set the list is in query mode.
  return tags.menE.isEmpty() && !tags.menA.isEmpty();
}

bool queryMode(const OperationTags& tags) {
  return !tags.menE.isEmpty();
}

QString title(QChar letter, const OperationTags& tags) {
  const QString& table = reportLayout(letter).title;
  if (tags.queryMode()) {
    if (tags.hasSelector()) {
      return QStringLiteral("查詢資料 － ") + table + QStringLiteral(" － ") + tags.menX +
             QStringLiteral(" 年資料");
    }
    return QStringLiteral("查詢資料 － ") + table;
  }
  // A menA beginning with "A" marks the path through data entry; any other menA gives the bare
  // table title.
  if (tags.menA.startsWith(QLatin1Char('A'))) return QStringLiteral("登錄資料 － ") + table;
  return table;
}

QString badRowMessage(QChar letter, int row) {
  const QString table = QStringLiteral("【") + reportLayout(letter).title + QStringLiteral("】");
  if (row == 14) {
    return table + QStringLiteral("應付數 資料加總有誤，請按【確定】回【登錄資料】更正。");
  }
  // Row 1 is "累計", so row minus 1 is the month: row 6 gives "5月".
  return table + QString::number(row - 1) + QStringLiteral("月 資料加總有誤，") +
         QStringLiteral("請按【確定】回【登錄資料】畫面更正。");
}

void switchTable(OperationTags& tags, QChar to) {
  const size_t index = static_cast<size_t>(OperationTags::menuNumberOfLetter(to) - 1);
  // Each tag that is set is rewritten for table `to`. Query mode returns early, leaving menA and
  // monthlyList untouched.
  if (!tags.menB.isEmpty()) tags.menB = OperationTags::editOperation(to);
  if (!tags.menE.isEmpty()) {
    tags.menE = OperationTags::queryOperation(to);
    return;
  }
  // menA is rewritten only outside consolidated mode, but the target table's monthlyList slot
  // always takes its data-entry tag.
  if (tags.menB.isEmpty()) tags.menA = OperationTags::dataEntryTag(to);
  tags.monthlyList[index] = OperationTags::dataEntryTag(to);
}

QString rowLabel(int row, const QString& storedLabel) {
  return row == 14 ? kPayablesLabel : storedLabel;
}

}  // namespace varnholt::monthly_list
