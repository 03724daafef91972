/*
 * Runs the monthly list dialog for one report table. The constructor builds the grid and buttons
 * and applies the table: object name, enabled table buttons, captions and fixed size. Each
 * non-spontaneous show queues a click on the hidden 秀 button. That click runs refresh, which opens
 * or builds the shared recordset for the letter, recomputes its total row, checks an individual
 * agency's totals and refills the grid. Grid clicks move the shared recordset to the clicked row,
 * and a double-click opens frmA11, which works on the same recordset. Switching tables or leaving
 * closes the current letter's shared recordset.
 */
#include "entry/windows/frmA1.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Failure.h"
#include "common/Navigator.h"
#include "common/Operations.h"
#include "common/Prompter.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "common/widgets/ModalWindows.h"
#include "common/widgets/WindowSupport.h"
#include "entry/MonthlyListRules.h"
#include "entry/TotalRows.h"
#include "entry/windows/ReportGrid.h"
#include "entry/windows/frmA11.h"
#include "store/AgencyKind.h"
#include "store/ColumnModel.h"
#include "store/OperationTags.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"
#include "store/Session.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

// Fourteen rows: "累計", twelve months and the payables.
constexpr int kListRows = 14;

}  // namespace

frmA1::frmA1(QChar letter, const Seams& seams, QWidget* parent)
    : QDialog(parent), letter_(letter.toUpper()), seams_(seams) {
  // Fixed single border with a close box, no minimise or maximise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  buildControls();
  applyTable();
}

void frmA1::buildControls() {
  spd_ = named<QTableWidget>(this, QStringLiteral("spd"));
  spd_->setToolTip(QStringLiteral("請雙擊滑鼠進入全螢幕編輯畫面"));
  spd_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  spd_->setSelectionBehavior(QAbstractItemView::SelectRows);
  spd_->setSelectionMode(QAbstractItemView::SingleSelection);
  spd_->verticalHeader()->hide();
  spd_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  spd_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  spd_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  spd_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(spd_, &QTableWidget::cellClicked, this, [this](int row, int) { selectRow(row); });
  connect(spd_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { openEntryForm(row); });

  auto* buttons = new QHBoxLayout;
  tableButtons_ = addTableButtons(
      this, buttons, [this](QChar letter) { switchTo(letter); }, namedDialogButton);
  buttons->addStretch();
  cmdExcel_ = namedDialogButton(this, QStringLiteral("cmdExcel"), QStringLiteral("貼至Excel"));
  cmdExcel_->setToolTip(QStringLiteral("輸出至EXCEL"));
  connect(cmdExcel_, &QPushButton::clicked, this, &frmA1::printList);
  buttons->addWidget(cmdExcel_);
  cmdQuit_ = namedDialogButton(this, QStringLiteral("cmdQuit"), QStringLiteral("回主畫面"));
  connect(cmdQuit_, &QPushButton::clicked, this, &frmA1::leaveToMainWindow);
  buttons->addWidget(cmdQuit_);
  cmdAllShow_ = namedDialogButton(this, QStringLiteral("cmdAllShow"), QStringLiteral("秀"));
  cmdAllShow_->hide();
  connect(cmdAllShow_, &QPushButton::clicked, this, &frmA1::refresh);
  // This runs after all buttons exist, so it also makes the table buttons and the hidden
  // cmdAllShow taller.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setMinimumHeight(button->sizeHint().height() + 8);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(spd_);
  layout->addLayout(buttons);
}

void frmA1::applyTable() {
  setObjectName(QStringLiteral("frmA") + QString::number(reportLayout(letter_).menuNumber));
  // The button of the table being shown is disabled and the others are enabled.
  for (auto& [table, button] : tableButtons_) button->setEnabled(table != letter_);
  report_grid::prepare(*spd_,
                       SetColumnCaptions(letter_, isConsolidatingCode(seams_.session.agency.code)));
  applyMode();

  // Room for the fourteen rows and, on a wide screen, for every column.
  int width = spd_->frameWidth() * 2;
  for (int c = 0; c < spd_->columnCount(); ++c) width += spd_->columnWidth(c);
  const int rowHeight = spd_->verticalHeader()->defaultSectionSize();
  const int height = spd_->horizontalHeader()->height() + kListRows * rowHeight +
                     spd_->horizontalScrollBar()->sizeHint().height() + spd_->frameWidth() * 2;
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // The grid may use the screen width less 80 pixels, or 1280 when there is no screen. It takes
  // its full column width when that fits, and never less than 640 otherwise. For example, a width
  // of 2000 on a 1200-pixel room gives 1200 and relies on the horizontal scroll bar. A width of
  // 500 stays 500.
  const int room = screen ? screen->availableGeometry().width() - 80 : 1280;
  spd_->setFixedSize(std::min(width, std::max(room, 640)), height);
  // The dialog takes the size of the fixed grid plus the buttons, so it resizes on every table
  // switch.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmA1::applyMode() {
  const OperationTags& tags = seams_.session.tags;
  setWindowTitle(monthly_list::title(letter_, tags));
  // In entry mode Excel output is disabled and Quit is the default button. In query mode the Excel
  // button becomes the default.
  const bool entry = monthly_list::entryMode(tags);
  cmdExcel_->setEnabled(!entry);
  cmdQuit_->setDefault(entry);
  cmdExcel_->setDefault(!entry && monthly_list::queryMode(tags));
}

void frmA1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows, which come from the window system, do not refresh the list.
  if (event->spontaneous()) return;
  centreOnScreen(*this);
  // Every activation refreshes the list, once the window is on the screen.
  QMetaObject::invokeMethod(cmdAllShow_, &QPushButton::click, Qt::QueuedConnection);
}

void frmA1::refresh() {
  Recordset& rs = seams_.session.sharedRecordset(letter_);
  const bool individual = isIndividualCode(seams_.session.agency.code);
  BusyCursor busy;
  // The flag is reset first, so a failure or a consolidating agency leaves it true.
  seams_.session.totalsConsistent = true;
  TotalsCheck check;
  try {
    if (individual) {
      OpenTable(seams_.session.db(), TableName::report(letter_), rs);
    } else {
      // lastPeriod is 13, so the built list holds "累計" and periods 1 to 13.
      BuildAgencyPeriods(seams_.session, letter_, rs, 13);
    }
    SumTotalRow(rs, seams_.session);
    if (individual) {
      check = CheckTotals(rs, seams_.session.tags);
      seams_.session.totalsConsistent = check.consistent;
    }
    fillGrid();
  } catch (const Failure& failure) {
    // The busy cursor is released before any alert is shown.
    busy.release();
    showFailure(seams_.prompter, failure);
    return;
  }
  busy.release();
  // Re-selects the grid's current row in the recordset, or the first row when there is none
  // (currentRow gives -1).
  selectRow(std::max(spd_->currentRow(), 0));
  // check keeps its default of consistent for a consolidating agency or after a failure, so only
  // an individual agency's bad row is reported.
  if (!check.consistent) {
    seams_.prompter.alertWarning(monthly_list::badRowMessage(letter_, check.firstBadRow));
  }
}

void frmA1::fillGrid() {
  Recordset& rs = seams_.session.sharedRecordset(letter_);
  // prepare empties the grid, so the current row is read before it and restored afterwards,
  // clamped into the new row count.
  const int current = spd_->currentRow();
  report_grid::prepare(*spd_,
                       SetColumnCaptions(letter_, isConsolidatingCode(seams_.session.agency.code)));
  FillGrid(rs, *spd_);
  int row = 0;
  // The labels are written in a second pass from the first record; grid rows match records because
  // FillGrid added one row per record in the same order.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
    auto* label = new QTableWidgetItem(monthly_list::rowLabel(row + 1, rs.text(0)));
    label->setTextAlignment(Qt::AlignCenter);
    label->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    label->setBackground(palette().button());
    spd_->setItem(row, 0, label);
  }
  report_grid::fitContents(*spd_);
  if (spd_->rowCount() > 0) {
    spd_->setCurrentCell(std::clamp(current, 0, spd_->rowCount() - 1), 1);
  }
}

void frmA1::selectRow(int row) {
  Recordset& rs = seams_.session.sharedRecordset(letter_);
  if (!rs.isOpen() || row < 0 || row >= rs.recordCount()) return;
  // Recordset positions are 1-based and grid rows 0-based.
  rs.setAbsolutePosition(row + 1);
}

void frmA1::openEntryForm(int row) {
  Recordset& rs = seams_.session.sharedRecordset(letter_);
  if (!rs.isOpen() || row < 0 || row >= rs.recordCount()) return;
  selectRow(row);
  hideWhileWaiting(*this);
  // The entry form reads menA when it loads the row in its constructor, so the tag is set before
  // the form is built.
  seams_.session.tags.menA = OperationTags::dataEntryTag(letter_);
  frmA11::Outcome outcome = frmA11::Outcome::BackToCaller;
  try {
    frmA11 form(letter_, windowTitle(), seams_, this);
    form.exec();
    outcome = form.outcome();
  } catch (const Failure& failure) {
    show();  // the list stays, and says why no form came
    showFailure(seams_.prompter, failure);
    return;
  }
  if (outcome == frmA11::Outcome::Elsewhere) {
    // The user was sent on to correct the row elsewhere; that window has closed again.
    done(QDialog::Rejected);
    return;
  }
  applyMode();  // the form may bring the list back in entry mode
  show();
}

void frmA1::switchTo(QChar letter) {
  if (letter == letter_) return;
  // The old table's recordset is closed before letter_ changes, because afterwards sharedRecordset
  // would return the new table's recordset.
  seams_.session.sharedRecordset(letter_).close();
  monthly_list::switchTable(seams_.session.tags, letter);
  letter_ = letter;
  applyTable();
  centreOnScreen(*this);
  // refresh is called directly, because the dialog is already visible and no show event comes.
  refresh();
}

void frmA1::leaveToMainWindow() {
  seams_.session.sharedRecordset(letter_).close();
  OperationTags& tags = seams_.session.tags;
  // Clears the tags the list and its forms use before the main window is shown.
  tags.menA.clear();
  tags.menB.clear();
  tags.menE.clear();
  tags.menX.clear();
  done(QDialog::Rejected);
  seams_.navigator.showMainWindow();
}

// Esc and the close box go through the same clean-up as the Quit button.
void frmA1::reject() {
  leaveToMainWindow();  // Esc and the close box
}

void frmA1::printList() {
  seams_.operations.reporting().printMonthlyList(letter_);
}

}  // namespace varnholt
