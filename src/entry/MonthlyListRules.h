#pragma once

#include <QChar>
#include <QString>

namespace varnholt {

struct OperationTags;

// How the monthly list of a report table reads the operation tags.
namespace monthly_list {

// Entry mode: menE empty and menA set ("回主畫面" is the default button, the spreadsheet
// button is disabled).
bool entryMode(const OperationTags& tags);
// Query mode: menE set (the spreadsheet button is the default button).
bool queryMode(const OperationTags& tags);

// "登錄資料 － 當年度經常門", "查詢資料 － 當年度經常門", or with a chosen agency
// "查詢資料 － 當年度經常門 － 37001 年資料"; otherwise the table title alone.
QString title(QChar letter, const OperationTags& tags);

// The warning for the first row that does not add up; `row` counts the "累計" row as 1, so
// row 6 is May and row 14 the payables.
QString badRowMessage(QChar letter, int row);

// The tags of a switch to the list of table `to` (its table button).
void switchTable(OperationTags& tags, QChar to);

// The row label shown in the grid: the stored label, but "應付數" for the fourteenth row.
QString rowLabel(int row, const QString& storedLabel);

}  // namespace monthly_list
}  // namespace varnholt
