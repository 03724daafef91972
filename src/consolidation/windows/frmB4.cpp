/*
 * Lists, for one report table of the consolidation month, the agencies whose data has not been
 * imported, ordered by code. The month comes from the consolidation tag, and its period is worked
 * out once in the constructor. showTable has the store fill the NOTIN table for a letter and then
 * reads it into the grid; only the first display recomputes the expected agencies. 貼至Excel builds
 * a workbook covering every table of the period. Errors are reported by their short text and leave
 * the window open.
 */
#include "consolidation/windows/frmB4.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Failure.h"
#include "common/Navigator.h"
#include "common/Prompter.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "consolidation/windows/MissingAgenciesSheets.h"
#include "exchange/AgencyLists.h"
#include "spreadsheet/SpreadsheetOutput.h"
#include "spreadsheet/Workbook.h"
#include "store/MonthText.h"
#include "store/ReportLayout.h"
#include "store/Session.h"

namespace varnholt {

namespace {

// Column widths of the grid in character units: row header, code, name.
constexpr int kRowHeaderUnits = 4;
constexpr int kCodeUnits = 12;
constexpr int kNameUnits = 48;

// Month "13" is the payables period and gets no month number; "3" gives "… － 3 月份 " followed by
// the table title.
QString titleOf(const QString& month, QChar letter) {
  const QString title = reportLayout(letter).title;
  if (month == QLatin1String("13")) {
    return QStringLiteral("彙整資料 － 未匯入機關 － 應付數 ") + title;
  }
  return QStringLiteral("彙整資料 － 未匯入機關 － ") + month + QStringLiteral(" 月份 ") + title;
}

}  // namespace

frmB4::frmB4(const Seams& seams, QWidget* parent)
    : QDialog(parent), seams_(seams), grid_(named<QTableWidget>(this, QStringLiteral("spd"))) {
  setObjectName(QStringLiteral("frmB4"));
  setWindowTitle(QStringLiteral("彙整資料 － 未匯入機關"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  grid_->setColumnCount(2);
  grid_->setHorizontalHeaderLabels({QStringLiteral("機關代碼"), QStringLiteral("機關名稱")});
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Widths are in units of the digit '0'. The minimum width adds 40 pixels to the three columns,
  // with a fixed minimum height of 320.
  const int unit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  grid_->verticalHeader()->setFixedWidth(kRowHeaderUnits * unit + 8);
  grid_->setColumnWidth(0, kCodeUnits * unit);
  grid_->setColumnWidth(1, kNameUnits * unit);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setMinimumSize((kRowHeaderUnits + kCodeUnits + kNameUnits) * unit + 40, 320);

  QPushButton* showB =
      namedButton(this, QStringLiteral("cmdShowB"), QStringLiteral(" 當年度  經常門"));
  QPushButton* showA =
      namedButton(this, QStringLiteral("cmdShowA"), QStringLiteral("  當年度  資本門"));
  QPushButton* showD =
      namedButton(this, QStringLiteral("cmdShowD"), QStringLiteral("以前年度經常門"));
  QPushButton* showC =
      namedButton(this, QStringLiteral("cmdShowC"), QStringLiteral("以前年度資本門"));
  QPushButton* excel = namedButton(this, QStringLiteral("cmdExcel"), QStringLiteral("貼至Excel"));
  QPushButton* quit = namedButton(this, QStringLiteral("cmdQuit"), QStringLiteral("回主畫面"));
  showB->setDefault(true);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {showB, showA, showD, showC, excel, quit}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(buttons);

  // The table buttons do not recompute; only the first display in the constructor refreshes the
  // expected agencies.
  connect(showB, &QPushButton::clicked, this, [this] { showTable(QLatin1Char('B'), false); });
  connect(showA, &QPushButton::clicked, this, [this] { showTable(QLatin1Char('A'), false); });
  connect(showD, &QPushButton::clicked, this, [this] { showTable(QLatin1Char('D'), false); });
  connect(showC, &QPushButton::clicked, this, [this] { showTable(QLatin1Char('C'), false); });
  connect(excel, &QPushButton::clicked, this, &frmB4::printAllTables);
  connect(quit, &QPushButton::clicked, this, &frmB4::reject);

  // The month is the consolidation tag without its operation ("3B4" gives "3").
  month_ = seams_.session.tags.menB.left(seams_.session.tags.menB.size() - 2);
  // If the month text cannot be converted, showTable never runs and the grid stays empty under the
  // general title.
  try {
    period_ = periodOfMonthText(month_);
    showTable(QLatin1Char('B'), true);
  } catch (const Failure& failure) {
    seams_.prompter.inform(failureShortText(failure));
  }
}

// The order matters: the expected agencies must exist (recompute) before MissingAgencies fills
// NOTIN for the letter, and only then is NOTIN read.
void frmB4::showTable(QChar letter, bool recompute) {
  try {
    setWindowTitle(titleOf(month_, letter));
    if (recompute) ExpectedAgencies(seams_.session.db(), period_);
    MissingAgencies(seams_.session.db(), seams_.session.agency.code, period_, letter);
    const std::vector<QVariantList> rows =
        seams_.session.db().rows(QStringLiteral("SELECT U_NO, U_NAME FROM NOTIN ORDER BY U_NO"));
    grid_->clearContents();
    // The grid is cleared and resized even when NOTIN is empty, so the previous table's rows never
    // remain.
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      for (int c = 0; c < 2; ++c) {
        grid_->setItem(r, c, new QTableWidgetItem(rows[static_cast<size_t>(r)][c].toString()));
      }
    }
    // An empty list means every agency of this table has been imported.
    if (rows.empty()) {
      seams_.prompter.alertWarning(reportLayout(letter).title + QStringLiteral("資料已全部匯入"));
    }
  } catch (const Failure& failure) {
    seams_.prompter.inform(failureShortText(failure));
  }
}

void frmB4::printAllTables() {
  SpreadsheetOutput output(seams_.session.folder(), seams_.prompter, seams_.desktop);
  // Without the database, nothing is built.
  if (!output.databasePresent()) return;
  try {
    BusyCursor busy;
    // Here the busy cursor stays up while the workbook is presented as well.
    output.present(missingAgenciesWorkbook(seams_.session, seams_.clock, period_));
  } catch (const Failure& failure) {
    seams_.prompter.inform(failureShortText(failure));
  }
}

void frmB4::reject() {
  // The tag is cleared and the main window shown before the dialog closes.
  seams_.session.tags.menB.clear();
  seams_.navigator.showMainWindow();
  QDialog::reject();
}

}  // namespace varnholt
