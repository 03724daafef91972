/*
 * Builds the consolidation messages list (its heading, its empty-list text and its rows) from a
 * tag, and a workbook of every unfinished message. The constructor splits the tag once into a
 * month text and a table letter. Both baseTitle and rows depend on these two fields, so one tag
 * shapes both the heading and the query filter. rows builds a single query over ErrLog with bound
 * parameters. unfinishedMessagesWorkbook reads ErrLog on its own, without any tag.
 */
#include "consolidation/MessageList.h"

#include "common/Clock.h"
#include "spreadsheet/Workbook.h"
#include "store/Database.h"
#include "store/ReportLayout.h"

namespace varnholt {

MessageList::MessageList(QString tag) : tag_(std::move(tag)) {
  // A two-character tag has a one-digit month ("3e" gives "3"); any other length takes the first
  // two characters ("13b" gives "13").
  month_ = tag_.left(tag_.size() == 2 ? 1 : 2);
  // An empty tag leaves letter_ null, and baseTitle then falls through to the design title.
  if (!tag_.isEmpty()) letter_ = tag_.back();
}

QString MessageList::baseTitle() const {
  QString table;
  // "e" means all tables, so no table name follows the month.
  if (letter_ == QLatin1Char('e')) {
    table = QString();
  } else if (QStringLiteral("badc").contains(letter_) && !letter_.isNull()) {
    table = reportLayout(letter_).title;
  } else {
    // Any letter outside b, a, d, c and e gives the design title alone, with no month in it.
    return kDesignTitle;
  }
  const QString base = QStringLiteral("彙整資料 － 彙整訊息 － ");
  // Month 13 is shown as the payables label instead of a month number.
  if (month_ == QLatin1String("13")) {
    return base + kPayablesLabel + (table.isEmpty() ? QString() : QLatin1Char(' ') + table);
  }
  return base + month_ + QStringLiteral(" 月份") +
         (table.isEmpty() ? QString() : QLatin1Char(' ') + table);
}

QString MessageList::title(const QString& baseTitle, Kind kind) {
  switch (kind) {
    case Kind::Unfinished:
      return baseTitle + QStringLiteral(" － 未完成訊息");
    case Kind::Finished:
      return baseTitle + QStringLiteral(" － 已完成訊息");
    case Kind::All:
      break;
  }
  return baseTitle;
}

QString MessageList::emptyText(Kind kind) {
  switch (kind) {
    case Kind::Unfinished:
      return QStringLiteral("無任何未完成彙整記錄");
    case Kind::Finished:
      return QStringLiteral("無任何已完成彙整記錄");
    case Kind::All:
      break;
  }
  return QStringLiteral("無任何彙整記錄");
}

std::vector<std::pair<QString, QString>> MessageList::rows(Database& db, Kind kind) const {
  QString sql = QStringLiteral("SELECT Errfname, ErrMsg FROM ErrLog WHERE val(Errmon) <= ?1");
  // The month is bound as a parameter and compared with val(Errmon), so the list covers the tag's
  // month and those below it.
  QVariantList params{valueOfText(month_)};
  const bool allTables = letter_ == QLatin1Char('e');
  if (!allTables) {
    // Only the last character of Errtable is compared, case-insensitively, so the tag's lower-case
    // letter matches keys ending in the upper-case one.
    sql += QStringLiteral(" AND substr(Errtable, -1) = ?2 COLLATE NOCASE");
    params.append(QString(letter_));
  }
  // Kind::All adds no code filter; Unfinished and Finished split the rows on whether Errcode is
  // zero.
  if (kind == Kind::Unfinished) sql += QStringLiteral(" AND val(Errcode) <> 0");
  if (kind == Kind::Finished) sql += QStringLiteral(" AND val(Errcode) = 0");
  // With all tables one key can occur in several months, so Errmon DESC orders the rows within a
  // key.
  sql += allTables ? QStringLiteral(" ORDER BY Errtable COLLATE NOCASE, Errmon DESC")
                   : QStringLiteral(" ORDER BY Errtable COLLATE NOCASE");
  std::vector<std::pair<QString, QString>> result;
  for (const QVariantList& row : db.rows(sql, params)) {
    result.emplace_back(row[0].toString(), row[1].toString());
  }
  return result;
}

// Print lines go on rows 1 to 3 and column headings on row 5, with messages from row 6; when there
// are no messages, only a note is written on row 6, with no headings.
Workbook unfinishedMessagesWorkbook(Database& db, const QString& agencyName, const Clock& clock) {
  Workbook workbook;
  Worksheet& sheet = workbook.sheet(1);
  sheet.setName(QStringLiteral("未完成訊息"));
  sheet.setCell(1, 1, QStringLiteral("列印內容：全部未完成匯入作業之彙整訊息"));
  sheet.setCell(
      2, 1,
      QString(QStringLiteral("列印日期：") + clock.today().toString(QStringLiteral("yyyy/M/d"))));
  sheet.setCell(3, 1, QString(QStringLiteral("列印機關：") + agencyName));
  const std::vector<QVariantList> rows =
      db.rows(QStringLiteral("SELECT Errfname, ErrMsg FROM ErrLog WHERE val(Errcode) <> 0 "
                             "ORDER BY Errfname DESC"));
  if (rows.empty()) {
    sheet.setCell(6, 1, QStringLiteral("沒有任何未完成匯入作業之彙整訊息"));
    return workbook;
  }
  sheet.setCell(5, 1, QStringLiteral("資料表"));
  sheet.setCell(5, 2, QStringLiteral("訊息"));
  int r = 6;
  for (const QVariantList& row : rows) {
    sheet.setCell(r, 1, row[0].toString());
    sheet.setCell(r, 2, row[1].toString());
    ++r;
  }
  return workbook;
}

}  // namespace varnholt
