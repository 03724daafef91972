/*
 * Opens the checking workbook when it exists in the program folder; otherwise builds the
 * zero-totals workbook, presents it and tells the user of the replacement.
 */
#include "queries/Queries.h"

#include <QFileInfo>

#include "common/Failure.h"
#include "common/Prompter.h"
#include "queries/EveryMonthZeroTotals.h"
#include "spreadsheet/SpreadsheetOutput.h"
#include "spreadsheet/Workbook.h"
#include "store/Session.h"

namespace varnholt {

QString Queries::replacementText() {
  return QStringLiteral("程式目錄中沒有檢核活頁簿 ") + kCheckingWorkbook +
         QStringLiteral(
             "，\r\n已改為產生各月當年度經常門合計數為0的機關清單。\r\n\r\n"
             "按〔確定〕後系統將備份資料並結束。");
}

void Queries::openZeroTotalWorkbook() {
  SpreadsheetOutput output(seams_.session.folder(), seams_.prompter, seams_.desktop);
  const QString checking = seams_.session.folder().path(kCheckingWorkbook);
  if (QFileInfo(checking).isFile()) {
    output.open(checking);
    return;
  }
  try {
    Workbook workbook;
    {
      // The busy pointer is scoped to the build, so it is restored before the workbook is
      // presented and the message appears.
      BusyPointer busy(seams_.prompter);
      workbook = every_month::workbook(seams_.session, seams_.clock);
    }
    // The user is told only when present() returns non-empty text; a Failure from building or
    // presenting becomes a warning instead.
    if (!output.present(workbook).isEmpty())
      seams_.prompter.inform(replacementText(), kMessageTitle);
  } catch (const Failure& failure) {
    seams_.prompter.alertWarning(failureCodeLines(failure));
  }
}

}  // namespace varnholt
