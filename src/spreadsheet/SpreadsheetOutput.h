#pragma once

#include <QDateTime>
#include <QString>

namespace varnholt {

class Desktop;
class ProgramFolder;
class Prompter;
class Workbook;

inline const QString kDatabaseMissingText = QStringLiteral("無法找到 TAVO.MDB 資料庫");

// Hands a workbook to the user's spreadsheet program: saved as an .xlsx file with a unique name
// in the program folder's TEMP (made when missing) and opened in the desktop's default
// application. The file stays for the user to print or save; nothing else is kept.
class SpreadsheetOutput {
 public:
  SpreadsheetOutput(const ProgramFolder& folder, Prompter& prompter, Desktop& desktop)
      : folder_(folder), prompter_(prompter), desktop_(desktop) {}

  // Whether tavo.mdb is in the program folder; when it is not, says so ("無法找到 TAVO.MDB
  // 資料庫", a plain box).
  bool databasePresent();

  // Saves and opens the workbook; returns the file's path, or the empty text when it could not
  // be written (the user has been told).
  QString present(const Workbook& workbook);

  // Opens a workbook file that is already there; when no spreadsheet program starts, tells the
  // user where the file is and returns false.
  bool open(const QString& path);

  // Removes the workbooks this class saved in TEMP more than a day before `now`: by then the
  // spreadsheet program is done with them.
  static void removeOldWorkbooks(const ProgramFolder& folder, const QDateTime& now);

 private:
  const ProgramFolder& folder_;
  Prompter& prompter_;
  Desktop& desktop_;
};

}  // namespace varnholt
