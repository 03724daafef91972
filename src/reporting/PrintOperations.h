#pragma once

#include <QChar>
#include <QString>

#include "store/Seams.h"

namespace varnholt {

class Workbook;

// The operations that print report data to a workbook for the user's spreadsheet program.
// Each first checks that the database file is in the program folder; run-time failures are
// shown with their number and description.
class PrintOperations {
 public:
  explicit PrintOperations(const Seams& seams)
      : session_(seams.session),
        prompter_(seams.prompter),
        desktop_(seams.desktop),
        clock_(seams.clock) {}

  // 列印資料檔 of an individual agency: its tables B, A, D, C on four sheets. Clears menC.
  void printAllTables();
  // 列印資料檔 of a consolidating agency for one period: the four month tables, re-sorted by
  // code first. Clears menA, menB, menC, menE and menX.
  void printMonth(const QString& month);
  // 列印資料檔 of a consolidating agency for one subordinate: its period lists TEMPB, TEMPA,
  // TEMPD, TEMPC for periods 1-13. Clears the tags as printMonth.
  void printAgencyPeriods(const QString& agencyCode);
  // 列印累計檔: the cumulative build up to the month, then the four cumulative tables. Clears the
  // tags as printMonth.
  void printCumulative(const QString& month);
  // 貼至Excel of a monthly list window in query mode: the window's table (individual agency) or
  // its period list TEMP + letter (consolidating agency) on one sheet.
  void printMonthlyList(QChar letter);

 private:
  void present(const Workbook& workbook);

  Session& session_;
  Prompter& prompter_;
  Desktop& desktop_;
  const Clock& clock_;
};

}  // namespace varnholt
