/*
 * Shows the agencies whose month-table total is 0 for the period of the zero-total tag, in a
 * fixed-size read-only grid, and can print the list to a workbook. The constructor builds the
 * controls, parses the period from the tag and lists table B. The table buttons relist another
 * table and rewrite tag_, whose last letter printList() uses to pick the table. The window title
 * set by listTable() becomes the workbook's heading. A period of 0 after a failed parse makes
 * every action do nothing.
 */
#include "queries/windows/frmE5.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Failure.h"
#include "common/Navigator.h"
#include "common/ProgramFolder.h"
#include "common/Prompter.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "common/widgets/WindowSupport.h"
#include "entry/windows/ReportGrid.h"
#include "queries/ZeroTotals.h"
#include "spreadsheet/SpreadsheetOutput.h"
#include "spreadsheet/Workbook.h"
#include "store/AmountText.h"
#include "store/Session.h"

namespace varnholt {

namespace {

// Column widths in the grid's character units (serial number, code, total) and the header
// height in its row-height units.
constexpr int kColumnUnits[] = {9, 22, 40};
constexpr int kHeaderHeightUnits = 20;
// Rows shown without scrolling.
constexpr int kVisibleRows = 15;

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment) {
  auto* item = new QTableWidgetItem(text);
  // Every cell is also centred vertically.
  item->setTextAlignment(alignment | Qt::AlignVCenter);
  return item;
}

}  // namespace

frmE5::frmE5(const Seams& seams, QWidget* parent)
    : QDialog(parent), seams_(seams), tag_(seams.session.tags.menE5) {
  setObjectName(QStringLiteral("frmE5"));
  setWindowTitle(QStringLiteral("合計數為0"));
  // Fixed single border with a close box, no minimise or maximise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  buildControls();
  // The controls are built before the tag is parsed, so the window is complete even when parsing
  // fails; period_ then stays 0.
  try {
    period_ = zero_totals::periodOfTag(tag_);
  } catch (const Failure& failure) {
    showFailure(seams_.prompter, failure);
    return;
  }
  listTable(QLatin1Char('B'));
}

void frmE5::buildControls() {
  spd_ = named<QTableWidget>(this, QStringLiteral("spd"));
  spd_->setColumnCount(3);
  spd_->setHorizontalHeaderLabels(
      {QStringLiteral(" 流水號"), QStringLiteral("機關代碼"), QStringLiteral("合計數")});
  spd_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  spd_->setSelectionBehavior(QAbstractItemView::SelectRows);
  spd_->setSelectionMode(QAbstractItemView::SingleSelection);
  spd_->verticalHeader()->hide();
  QHeaderView& header = *spd_->horizontalHeader();
  header.setSectionResizeMode(QHeaderView::Fixed);
  // The header is the larger of the converted units and one font line plus 10 pixels.
  header.setFixedHeight(std::max(report_grid::rowHeightUnits(*spd_, kHeaderHeightUnits),
                                 header.fontMetrics().lineSpacing() + 10));
  // The width sums both frame edges, the vertical scroll bar and the three columns, which is why
  // that bar is always on and the horizontal one off.
  int width = spd_->frameWidth() * 2 + spd_->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < 3; ++c) {
    spd_->setColumnWidth(c, report_grid::characterUnits(*spd_, kColumnUnits[c]));
    width += spd_->columnWidth(c);
  }
  spd_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  spd_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The height fits the header and exactly 15 rows of default height.
  spd_->setFixedSize(width, header.height() +
                                kVisibleRows * spd_->verticalHeader()->defaultSectionSize() +
                                spd_->frameWidth() * 2);

  auto* buttons = new QHBoxLayout;
  addTableButtons(this, buttons, [this](QChar letter) {
    if (period_ == 0) return;
    // For example, period 3 and table D give the tag "3D".
    tag_ = QString::number(period_) + letter;
    listTable(letter);
  });
  QPushButton* excel = namedButton(this, QStringLiteral("cmdExcel"), QStringLiteral("貼至Excel"));
  excel->setToolTip(QStringLiteral("輸出至EXCEL"));
  connect(excel, &QPushButton::clicked, this, &frmE5::printList);
  buttons->addWidget(excel);
  QPushButton* quit = namedButton(this, QStringLiteral("cmdQuit"), QStringLiteral("回主畫面"));
  connect(quit, &QPushButton::clicked, this, &frmE5::reject);
  buttons->addWidget(quit);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(spd_, 0, Qt::AlignHCenter);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmE5::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window is centred only when the program shows it, not when the window system re-shows it.
  if (!event->spontaneous()) centreOnScreen(*this);
}

void frmE5::listTable(QChar letter) {
  if (period_ == 0) return;
  // The title is set before the query, so it follows the chosen table even when the list fails or
  // is empty; printList() uses it as the workbook title.
  setWindowTitle(zero_totals::title(period_, letter));
  // Clearing first means a failure or an empty result leaves the grid empty instead of showing the
  // previous table.
  spd_->setRowCount(0);
  QStringList codes;
  try {
    BusyCursor busy;
    codes = zero_totals::agencies(seams_.session.db(), seams_.session.agency.code, period_, letter);
  } catch (const Failure& failure) {
    showFailure(seams_.prompter, failure);
    return;
  }
  if (codes.isEmpty()) {
    seams_.prompter.alertWarning(QStringLiteral("無任何記錄"));
    return;
  }
  spd_->setRowCount(static_cast<int>(codes.size()));
  for (int row = 0; row < spd_->rowCount(); ++row) {
    QTableWidgetItem* serial = cell(QString::number(row + 1), Qt::AlignCenter);
    serial->setBackground(palette().button());
    spd_->setItem(row, 0, serial);
    spd_->setItem(row, 1, cell(codes[row], Qt::AlignCenter));
    // Only zero totals are listed, so the total column always shows a formatted 0.
    spd_->setItem(row, 2, cell(groupedAmount(0), Qt::AlignRight));
  }
}

void frmE5::printList() {
  if (period_ == 0) return;
  if (!seams_.session.folder().exists(ProgramFolder::Place::Database)) {
    seams_.prompter.alertBeep();
    seams_.prompter.inform(kDatabaseMissingText);
    return;
  }
  // The table is the last letter of the tag: a lower-case "b" before any table button.
  const QChar letter = tag_.back().toUpper();
  Workbook workbook;
  try {
    BusyCursor busy;
    workbook = zero_totals::workbook(seams_.session, seams_.clock, windowTitle(), period_, letter);
  } catch (const Failure&) {
    return;  // the list could not be read: the operation ends without a workbook
  }
  SpreadsheetOutput(seams_.session.folder(), seams_.prompter, seams_.desktop).present(workbook);
}

void frmE5::reject() {
  // Both tags are cleared before the main window is shown.
  seams_.session.tags.menE5.clear();
  seams_.session.tags.menE.clear();
  QDialog::reject();
  seams_.navigator.showMainWindow();
}

}  // namespace varnholt
