#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace varnholt {

class Clock;
class Database;
class Workbook;

// What the consolidation messages window (frmB3) lists: the messages of the months 1 up to one
// month, of one report table or of all four, read from its tag: the month, then "b", "a", "d" or
// "c" for one table or "e" for all ("3e", "13b").
class MessageList {
 public:
  enum class Kind { All, Unfinished, Finished };

  inline static const QString kDesignTitle = QStringLiteral("彙整訊息查詢");

  explicit MessageList(QString tag);

  // "彙整資料 － 彙整訊息 － 3 月份 當年度經常門", "… － 應付數" for month 13; the design title for
  // a tag that names no table.
  QString baseTitle() const;
  // The base title, and " － 未完成訊息" or " － 已完成訊息" after it.
  static QString title(const QString& baseTitle, Kind kind);
  // "無任何彙整記錄", "無任何未完成彙整記錄", "無任何已完成彙整記錄".
  static QString emptyText(Kind kind);

  // The messages (資料表, 訊息) of the list: in key order, and for all tables the later month
  // first where one key were there twice. The keys of months 10 to 13 of an agency sort between
  // those of its months 1 and 2, as the key texts do.
  std::vector<std::pair<QString, QString>> rows(Database& db, Kind kind) const;

 private:
  QString tag_;
  QString month_;
  QChar letter_;
};

// The workbook of 貼至Excel: every unfinished message of every month and table (sheet
// "未完成訊息"), by 資料表 from last to first, with the print lines above it.
Workbook unfinishedMessagesWorkbook(Database& db, const QString& agencyName, const Clock& clock);

}  // namespace varnholt
