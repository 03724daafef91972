/*
 * Turns the month chooser's choice into the operation the menu tags asked for. dispatch picks one
 * of three paths: consolidation messages when menB is "B3", the agency path when the agency option
 * is chosen, and the month path otherwise. Each path first writes the chosen month, table or
 * agency into the shared OperationTags. It then either opens a window through the Navigator after
 * hiding the main window, or runs a reporting operation in place and clears the top menu tags.
 */
#include "navigation/ChooserDispatch.h"

#include "common/Navigator.h"
#include "common/Operations.h"
#include "navigation/ChooserModel.h"
#include "store/AgencyKind.h"
#include "store/OperationTags.h"
#include "store/Session.h"

namespace varnholt {

// The individual test comes first, so an individual code gives 'u' even when upperConsolidator is
// true. For example, a code "A", a month "M" and a consolidating agency that is not upper give
// "AMv" + system year + ".zip".
QString ChooserDispatch::reportArchiveName(const QString& agencyCode, const QString& month,
                                           bool upperConsolidator) {
  const QChar sender = isIndividualCode(agencyCode) ? QLatin1Char('u')
                       : upperConsolidator          ? QLatin1Char('m')
                                                    : QLatin1Char('v');
  return agencyCode + month + sender + Session::kSystemYear + QStringLiteral(".zip");
}

// "B3" is tested before the agency flag, so for consolidation messages byAgency is ignored.
void ChooserDispatch::dispatch(const ChooserChoice& choice) {
  if (tags_.menB == QLatin1String("B3")) {
    consolidationMessages(choice);
  } else if (choice.byAgency) {
    byAgency(choice);
  } else {
    byMonth(choice);
  }
}

void ChooserDispatch::consolidationMessages(const ChooserChoice& choice) {
  // An unticked month box and period 13 give the same text. So "B3" becomes monthText(13), and a
  // ticked box with period 4 gives monthText(4).
  tags_.menB =
      choice.monthFiltered && choice.period != 13 ? monthText(choice.period) : monthText(13);
  if (choice.tableFiltered) {
    // A typed text that names no table adds nothing.
    const QChar key = chooser::tableKeyLetter(choice.tableEntry);
    if (!key.isNull()) tags_.menB += key;
  } else {
    // With the table box unticked, the fixed letter 'e' takes the place of a table key letter.
    tags_.menB += QLatin1Char('e');
  }
  navigator_.hideMainWindow();
  navigator_.openConsolidationMessages({});
}

// menX always receives the agency code, even when neither branch below runs.
void ChooserDispatch::byAgency(const ChooserChoice& choice) {
  tags_.menX = choice.agencyCode;
  // A query tag (menE) wins over menC.
  const QString operation = !tags_.menE.isEmpty() ? tags_.menE : tags_.menC;
  const QChar queried = tags_.queryLetter();
  // A query with a query letter opens the monthly list. Otherwise only "C3" prints the agency's
  // periods in place, and any other tags do nothing here.
  if (!tags_.menE.isEmpty() && !queried.isNull()) {
    navigator_.hideMainWindow();
    navigator_.openMonthlyList(queried);
  } else if (operation == QLatin1String("C3")) {
    operations_.reporting().printAgencyPeriods(choice.agencyCode);
    tags_.clearTopMenus();
  }
}

// Only one tag is completed: menB first, then menC, then menE, and menE only when it is "E5".
// operation keeps the tag's value from before the month was prefixed.
void ChooserDispatch::byMonth(const ChooserChoice& choice) {
  const QString month = monthText(choice.period);
  QString operation;
  if (!tags_.menB.isEmpty()) {
    operation = tags_.menB;
    tags_.menB = month + operation;
  } else if (!tags_.menC.isEmpty()) {
    operation = tags_.menC;
    tags_.menC = month + operation;
  } else if (tags_.menE == QLatin1String("E5")) {
    operation = tags_.menE;
    // E5 leaves menE as it is and records its month in menE5 with the letter 'b'.
    tags_.menE5 = month + QLatin1Char('b');
  }
  // The archive name is built for every operation, but only C1, C21 and C22 use it.
  const QString archive = reportArchiveName(agencyCode_, month, upperConsolidator_);

  if (operation == QLatin1String("B1")) {
    navigator_.hideMainWindow();
    navigator_.openImport();
  } else if (operation.size() == 3 && operation.startsWith(QLatin1String("B2"))) {
    const QChar letter = OperationTags::letterOfMenuNumber(operation.back().digitValue());
    if (letter.isNull()) return;
    // The editing slot is menuNumberOfLetter(letter) - 1, so menu number 1 uses slot 0.
    tags_.editing[static_cast<size_t>(OperationTags::menuNumberOfLetter(letter) - 1)] =
        month + letter;
    navigator_.hideMainWindow();
    navigator_.openConsolidatedEditing(letter, {});
  } else if (operation == QLatin1String("B4")) {
    navigator_.hideMainWindow();
    navigator_.openMissingAgencies();
  } else if (operation == QLatin1String("C1")) {
    operations_.reporting().produceReport(month, archive);
    tags_.clearTopMenus();
  } else if (operation == QLatin1String("C21") || operation == QLatin1String("C22")) {
    operations_.reporting().mailReport(operation == QLatin1String("C21")
                                           ? ReportingOperations::MailWay::DesktopMailProgram
                                           : ReportingOperations::MailWay::MailtoLink,
                                       month, archive);
    tags_.clearTopMenus();
  } else if (operation == QLatin1String("C3")) {
    operations_.reporting().printMonth(month);
    tags_.clearTopMenus();
  } else if (operation == QLatin1String("C4")) {
    operations_.reporting().printCumulative(month);
    tags_.clearTopMenus();
  } else if (operation == QLatin1String("E5")) {
    navigator_.hideMainWindow();
    navigator_.openZeroTotals();
  }
}

}  // namespace varnholt
