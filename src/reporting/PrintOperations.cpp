/*
 * Prints report tables to a workbook, one sheet per table, numbered in kMenuOrder order, and hands
 * it to SpreadsheetOutput to present. Most operations first gather or re-sort the tables, with
 * paired alert prompts around the long step and a BusyPointer held only while the work runs. A
 * TagsCleared guard on the stack clears session tags on every exit, including early returns and
 * caught failures; printMonthlyList has no guard and leaves the tags as they are. Failures are
 * shown through failureShortText rather than passed on.
 */
#include "reporting/PrintOperations.h"

#include "common/Failure.h"
#include "common/Prompter.h"
#include "entry/TotalRows.h"
#include "reporting/CumulativeBuild.h"
#include "spreadsheet/ExportSheet.h"
#include "spreadsheet/SpreadsheetOutput.h"
#include "spreadsheet/Workbook.h"
#include "store/AgencyKind.h"
#include "store/MonthText.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"
#include "store/Session.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

const QString kPreparingText = QStringLiteral("請按〔確定〕開始整理資料，請耐心等候。");
const QString kPreparedText = QStringLiteral("整理完成，請按〔確定〕進入 EXCEL。");
const QString kAccumulatingText = QStringLiteral("請按〔確定〕開始累計資料，請耐心等候。");
const QString kAccumulatedText = QStringLiteral("累計完成，請按〔確定〕進入 EXCEL。");

// Clears tags when an operation ends, however it ends.
class TagsCleared {
 public:
  TagsCleared(OperationTags& tags, bool allOfTheChooser) : tags_(tags), all_(allOfTheChooser) {}
  // menC is cleared in every case; only with allOfTheChooser are the top menus and menX cleared as
  // well.
  ~TagsCleared() {
    tags_.menC.clear();
    if (!all_) return;
    tags_.clearTopMenus();
    tags_.menX.clear();
  }
  TagsCleared(const TagsCleared&) = delete;
  TagsCleared& operator=(const TagsCleared&) = delete;

 private:
  OperationTags& tags_;
  bool all_;
};

// The index must be below kMenuOrder.size(); callers pair letterAt(i) with sheet number i + 1, so
// sheet 1 always holds kMenuOrder[0].
QChar letterAt(size_t index) {
  return QLatin1Char(kMenuOrder[index]);
}

}  // namespace

void PrintOperations::present(const Workbook& workbook) {
  SpreadsheetOutput(session_.folder(), prompter_, desktop_).present(workbook);
}

void PrintOperations::printAllTables() {
  TagsCleared cleared(session_.tags, false);
  if (!SpreadsheetOutput(session_.folder(), prompter_, desktop_).databasePresent()) return;
  Workbook workbook;
  for (size_t i = 0; i < kMenuOrder.size(); ++i) {
    // The bare letter is used as the table name here, unlike the prefixed names used by the
    // consolidating operations.
    ExportSheet(workbook, QString(letterAt(i)), static_cast<int>(i) + 1, session_, clock_);
  }
  present(workbook);
}

void PrintOperations::printMonth(const QString& month) {
  TagsCleared cleared(session_.tags, true);
  if (!SpreadsheetOutput(session_.folder(), prompter_, desktop_).databasePresent()) return;
  try {
    // The month is parsed before any prompt, so a bad month text is reported without the user
    // being asked to wait.
    const int period = periodOfMonthText(month);
    prompter_.alertWarning(kPreparingText);
    {
      // Kept in its own block so the busy pointer is gone before the "prepared" prompt waits for
      // the user.
      BusyPointer busy(prompter_);
      for (char c : kMenuOrder) {
        const QChar letter = QLatin1Char(c);
        ResortByCode(session_.db(), TableName::month(session_.agency.code, period, letter),
                     TableName::report(letter));
      }
    }
    prompter_.alertWarning(kPreparedText);
    Workbook workbook;
    for (size_t i = 0; i < kMenuOrder.size(); ++i) {
      // The sheets come from the month tables, the first argument given to ResortByCode above.
      ExportSheet(workbook, TableName::month(session_.agency.code, period, letterAt(i)).text(),
                  static_cast<int>(i) + 1, session_, clock_);
    }
    present(workbook);
  } catch (const Failure& failure) {
    prompter_.inform(failureShortText(failure));
  }
}

void PrintOperations::printAgencyPeriods(const QString& agencyCode) {
  TagsCleared cleared(session_.tags, true);
  if (!SpreadsheetOutput(session_.folder(), prompter_, desktop_).databasePresent()) return;
  try {
    // Set before the builds run; the guard clears menX again when the method ends.
    session_.tags.menX = agencyCode;
    prompter_.alertWarning(kPreparingText);
    {
      BusyPointer busy(prompter_);
      for (char c : kMenuOrder) {
        Recordset periods;
        // 13 is the last period, the payables one (month "13" in reportMailSubject), so periods 1
        // to 13 are gathered.
        BuildAgencyPeriods(session_, QLatin1Char(c), periods, 13);
        SumTotalRow(periods, session_);
      }
    }
    prompter_.alertWarning(kPreparedText);
    Workbook workbook;
    for (size_t i = 0; i < kMenuOrder.size(); ++i) {
      ExportSheet(workbook, TableName::scratch(letterAt(i)).text(), static_cast<int>(i) + 1,
                  session_, clock_);
    }
    present(workbook);
  } catch (const Failure& failure) {
    prompter_.inform(failureShortText(failure));
  }
}

void PrintOperations::printCumulative(const QString& month) {
  TagsCleared cleared(session_.tags, true);
  try {
    const int period = periodOfMonthText(month);
    prompter_.alertWarning(kAccumulatingText);
    // Here the database check follows the month parsing and the first prompt, so a missing
    // database shows up only after the accumulating prompt.
    if (!SpreadsheetOutput(session_.folder(), prompter_, desktop_).databasePresent()) return;
    {
      BusyPointer busy(prompter_);
      BuildCumulativeTables(session_, period);
    }
    prompter_.alertWarning(kAccumulatedText);
    // The print titles of the cumulative sheets read the month from here.
    session_.tags.menX = month;
    Workbook workbook;
    for (size_t i = 0; i < kMenuOrder.size(); ++i) {
      ExportSheet(workbook, TableName::cumulative(session_.agency.code, letterAt(i)).text(),
                  static_cast<int>(i) + 1, session_, clock_);
    }
    present(workbook);
  } catch (const Failure& failure) {
    prompter_.inform(failureShortText(failure));
  }
}

void PrintOperations::printMonthlyList(QChar letter) {
  if (!SpreadsheetOutput(session_.folder(), prompter_, desktop_).databasePresent()) return;
  try {
    const bool consolidating = isConsolidatingCode(session_.agency.code);
    if (consolidating) {
      // The list window has gathered the agency's periods already.
      prompter_.alertWarning(kPreparingText);
      prompter_.alertWarning(kPreparedText);
    }
    Workbook workbook;
    // A single sheet, numbered 1, whatever the letter.
    ExportSheet(
        workbook,
        consolidating ? TableName::scratch(letter).text() : TableName::report(letter).text(), 1,
        session_, clock_);
    present(workbook);
  } catch (const Failure& failure) {
    prompter_.inform(failureShortText(failure));
  }
}

}  // namespace varnholt
