/*
 * Shows one report table of the consolidation month in a grid and lets the user edit, add, delete
 * or export its rows; for an upper consolidating agency a second grid lists the members of the
 * selected group. The constructor builds the controls once, and applyTable sets the parts that
 * depend on the table: title, table buttons, add/delete/Excel state and window size. Each time the
 * window is shown, a queued click on the hidden cmdAllShow runs refresh. refresh reloads
 * editing_'s rows and fills the grids; a selection moves the recordset positions and updates the
 * delete button. Editing, adding and deleting all come back through cameBack or refresh, so the
 * grids are reread after every change.
 */
#include "consolidation/windows/frmB21.h"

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
#include "common/Prompter.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "common/widgets/ModalWindows.h"
#include "common/widgets/WindowSupport.h"
#include "consolidation/windows/frmUno.h"
#include "entry/windows/ReportGrid.h"
#include "spreadsheet/SpreadsheetOutput.h"
#include "spreadsheet/Workbook.h"
#include "store/ColumnModel.h"
#include "store/ReportLayout.h"
#include "store/Session.h"

namespace varnholt {

namespace {

// Width of the code column in the grid's character units.
constexpr int kCodeColumnUnits = 9;
// Rows the window has room for: the grid, or each of the two grids.
constexpr int kVisibleRows = 16;

// Tooltip set on both grids, since a double-click on either one opens the entry form for that row.
const QString kTip = QStringLiteral("請雙擊滑鼠進入全螢幕編輯畫面");

}  // namespace

// The "\r\n\r" between the two parts puts CR LF CR in the text; add shows it when editing_ reports
// that no subordinate is still missing.
QString frmB21::nothingToAddText() {
  return QStringLiteral("所屬機關資料已全部匯入") + QStringLiteral("\r\n\r") +
         QStringLiteral("不能再新增！");
}

// editing_ is built from the session and the table letter. buildControls must run before
// applyTable, because applyTable sets the texts and states of the buttons and grids that
// buildControls creates.
frmB21::frmB21(QChar letter, const QString& title, const Seams& seams, QWidget* parent)
    : QDialog(parent), seams_(seams), editing_(seams.session, letter), title_(title) {
  // Fixed single border, no minimise or maximise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // A first title taken from the table layout; applyTable replaces it at once with title_ or the
  // title editing_ gives.
  setWindowTitle(QStringLiteral("彙整資料編修作業－") + reportLayout(letter).title);
  buildControls();
  applyTable();
}

void frmB21::buildControls() {
  // Both grids get the same settings: read-only cells, single whole-row selection, no row numbers
  // and fixed column widths. Index 0 goes to upper_ and index 1 to lower_.
  for (int index : {0, 1}) {
    auto* grid = named<QTableWidget>(this, QStringLiteral("spd(%1)").arg(index));
    grid->setToolTip(kTip);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    (index == 0 ? upper_ : lower_) = grid;
  }
  // A single click only positions the recordset (and, in the upper grid, reloads the members). A
  // double-click opens the entry form, and its flag picks which recordset is edited.
  connect(upper_, &QTableWidget::cellClicked, this, [this](int row, int) { selectUpper(row); });
  connect(lower_, &QTableWidget::cellClicked, this, [this](int row, int) { selectLower(row); });
  connect(upper_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { edit(row, false); });
  connect(lower_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { edit(row, true); });

  auto* buttons = new QHBoxLayout;
  // The returned map goes from table letter to button, which lets applyTable rename and disable
  // the buttons by letter.
  tableButtons_ = addTableButtons(this, buttons, [this](QChar letter) { switchTo(letter); });
  buttons->addStretch();
  // Only add, delete, Excel and quit go into the button row; cmdAllShow is never placed in the
  // layout and serves only as the refresh trigger.
  buttons_ = namedListButtons(this);
  for (QPushButton* button :
       {buttons_.cmdAdd, buttons_.cmdDele, buttons_.cmdExcel, buttons_.cmdQuit})
    buttons->addWidget(button);
  // Every push button, the table buttons included, is made 8 pixels taller than its size hint.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setMinimumHeight(button->sizeHint().height() + 8);
  }
  connect(buttons_.cmdAdd, &QPushButton::clicked, this, &frmB21::add);
  connect(buttons_.cmdDele, &QPushButton::clicked, this, &frmB21::remove);
  connect(buttons_.cmdExcel, &QPushButton::clicked, this, &frmB21::printSheet);
  connect(buttons_.cmdQuit, &QPushButton::clicked, this, &frmB21::leave);
  connect(buttons_.cmdAllShow, &QPushButton::clicked, this, &frmB21::refresh);

  // Both grids have stretch factor 1, so they share the height equally when the lower one is
  // visible.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(upper_, 1);
  layout->addWidget(lower_, 1);
  layout->addLayout(buttons);
}

void frmB21::applyTable() {
  const QChar letter = editing_.letter();
  // The object name follows the table, so a layout whose menuNumber is 3 names the window
  // "frmB23".
  setObjectName(QStringLiteral("frmB2") + QString::number(reportLayout(letter).menuNumber));
  setWindowTitle(title_.isEmpty() ? editing_.title() : title_);
  // The current-year buttons of the other three windows have no leading spaces.
  tableButtons_[QLatin1Char('B')]->setText(letter == QLatin1Char('B')
                                               ? QStringLiteral("   當年度　經常門 ")
                                               : QStringLiteral("當年度　經常門 "));
  tableButtons_[QLatin1Char('A')]->setText(letter == QLatin1Char('B')
                                               ? QStringLiteral("   當年度　資本門 ")
                                               : QStringLiteral("當年度　資本門 "));
  // The current table's button is disabled, so the user can only switch to another table.
  for (auto& [table, button] : tableButtons_) button->setEnabled(table != letter);

  // In query mode only Excel is active and is the default button; in edit mode add is the default.
  const bool query = editing_.queryMode();
  buttons_.cmdAdd->setEnabled(!query);
  buttons_.cmdDele->setEnabled(!query);
  buttons_.cmdExcel->setEnabled(query);
  buttons_.cmdExcel->setDefault(query);
  buttons_.cmdAdd->setDefault(!query);

  // Room for the rows and, on a wide screen, for every column.
  const bool upper = editing_.upper();
  // The member grid is used only for an upper consolidating agency.
  lower_->setVisible(upper);
  // The upper grid is prepared here only so its columns can be measured; fill prepares it again
  // with the code header.
  report_grid::prepare(*upper_, SetColumnCaptions(letter, true), kCodeColumnUnits);
  // The wanted width is both frames plus 4 pixels plus the sum of the column widths.
  int width = upper_->frameWidth() * 2 + 4;
  for (int c = 0; c < upper_->columnCount(); ++c) width += upper_->columnWidth(c);
  const int rowHeight = upper_->verticalHeader()->defaultSectionSize();
  const int gridHeight = upper_->horizontalHeader()->height() + kVisibleRows * rowHeight +
                         upper_->horizontalScrollBar()->sizeHint().height();
  // If neither the window's screen nor a primary screen exists, the size falls back to a 1280×1024
  // area.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
  // Width is capped at the screen width minus 80, but never below 640: a 1500-pixel table on a
  // 1280-wide screen gets min(1524, 1200) = 1200. Height is two grids for an upper agency, capped
  // at the screen height minus 160, plus 80 for the buttons.
  resize(std::min(width + 24, std::max(room.width() - 80, 640)),
         std::min(upper ? 2 * gridHeight : gridHeight, room.height() - 160) + 80);
}

void frmB21::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system (for example a restore) and neither recentre nor
  // refresh.
  if (event->spontaneous()) return;
  centreOnScreen(*this);
  // Every activation refreshes, once the window is on the screen.
  QMetaObject::invokeMethod(buttons_.cmdAllShow, &QPushButton::click, Qt::QueuedConnection);
}

// If the rows fail to open, the message is shown and the grids keep their old contents. Otherwise
// the old current row is kept, clamped to the new count: row 5 with only 3 rows left becomes row
// 2.
void frmB21::refresh() {
  BusyCursor busy;
  try {
    editing_.openRows();
  } catch (const Failure& failure) {
    // The busy cursor is released before any message box, so the user does not see a wait cursor
    // over the dialog.
    busy.release();
    showFailure(seams_.prompter, failure);
    return;
  }
  const int active = std::max(upper_->currentRow(), 0);
  fill(*upper_, editing_.rows(), editing_.codeHeader(false));
  busy.release();
  if (upper_->rowCount() > 0) {
    upper_->setCurrentCell(std::min(active, upper_->rowCount() - 1), 0);
    selectUpper(upper_->currentRow());
  } else {
    // With no rows left, the delete button still has to be disabled.
    followUpperSelection();
  }
}

// Recordset positions are 1-based (grid row r is position r+1). The walk that rewrites column 0
// moves the cursor, so the position is saved first and restored only if a record was current.
// Column 0 is replaced by centred, non-editable cells in the button colour.
void frmB21::fill(QTableWidget& grid, Recordset& rows, const QString& codeHeader) {
  QStringList captions = SetColumnCaptions(editing_.letter(), true);
  captions[0] = codeHeader;
  report_grid::prepare(grid, captions, kCodeColumnUnits);
  FillGrid(rows, grid);
  const int keep = rows.absolutePosition();
  int r = 0;
  for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++r) {
    auto* code = new QTableWidgetItem(rows.text(0));
    code->setTextAlignment(Qt::AlignCenter);
    code->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    code->setBackground(palette().button());
    grid.setItem(r, 0, code);
  }
  if (keep > 0) rows.setAbsolutePosition(keep);
  report_grid::fitContents(grid);
}

void frmB21::selectUpper(int row) {
  Recordset& rows = editing_.rows();
  // Clicks outside the recordset's range, or before it is open, are ignored.
  if (!rows.isOpen() || row < 0 || row >= rows.recordCount()) return;
  rows.setAbsolutePosition(row + 1);
  if (editing_.upper()) {
    try {
      // The members of the group whose code is in column 0 are loaded into members_. A load
      // failure is reported and leaves the lower grid unchanged.
      editing_.openMembers(members_, rows.text(0));
    } catch (const Failure& failure) {
      showFailure(seams_.prompter, failure);
      return;
    }
    fill(*lower_, members_, editing_.codeHeader(true));
    if (members_.recordCount() == 0) {
      seams_.prompter.warning(QStringLiteral("尚無所屬機關資料匯入"));
    } else {
      lower_->setCurrentCell(0, 0);
      selectLower(0);
    }
  }
  // Runs on every path, because the delete button depends only on the upper selection.
  followUpperSelection();
}

void frmB21::selectLower(int row) {
  if (!members_.isOpen() || row < 0 || row >= members_.recordCount()) return;
  // Only the member recordset moves; the delete button still follows the upper row.
  members_.setAbsolutePosition(row + 1);
  followUpperSelection();
}

// Delete: only in edit mode, and never the own row.
void frmB21::followUpperSelection() {
  const Recordset& rows = editing_.rows();
  // absolutePosition must be above 0, meaning a record is current, before column 0 is read.
  const bool ownRow =
      rows.isOpen() && rows.absolutePosition() > 0 && editing_.isOwnRow(rows.text(0));
  buttons_.cmdDele->setEnabled(!editing_.queryMode() && rows.isOpen() && rows.recordCount() > 0 &&
                               !ownRow);
}

void frmB21::edit(int row, bool lower) {
  Recordset& rows = lower ? members_ : editing_.rows();
  if (!rows.isOpen() || row < 0 || row >= rows.recordCount()) return;
  rows.setAbsolutePosition(row + 1);
  // A member row is edited through the table's shared recordset.
  if (lower) editing_.rows() = members_;
  hideWhileWaiting(*this);
  // The entry form's outcome decides whether this window comes back or closes.
  cameBack(seams_.navigator.openEntryForm(editing_.letter(), windowTitle()));
}

void frmB21::cameBack(Navigator::EntryOutcome outcome) {
  // Elsewhere closes with done and not leave, so the tags are not cleared and the main window is
  // not shown.
  if (outcome == Navigator::EntryOutcome::Elsewhere) {
    done(QDialog::Rejected);
    return;
  }
  if (isVisible()) {
    refresh();
  } else {
    // Showing the window queues the refresh through showEvent, so no explicit refresh is needed
    // here.
    show();  // refreshes
  }
}

void frmB21::add() {
  if (editing_.queryMode()) return;
  OperationTags& tags = seams_.session.tags;
  // The table's menuNumber picks the marker slot: menuNumber 2 uses addMarker[1]. The marker stays
  // set while the picker runs and is cleared when the check fails or nothing is missing.
  const size_t index = static_cast<size_t>(reportLayout(editing_.letter()).menuNumber - 1);
  tags.addMarker[index] = QStringLiteral("Add");
  bool missing = false;
  try {
    missing = editing_.anyMissing();
  } catch (const Failure& failure) {
    tags.addMarker[index].clear();
    showFailure(seams_.prompter, failure);
    return;
  }
  if (!missing) {
    seams_.prompter.alertWarning(nothingToAddText());
    tags.addMarker[index].clear();
    // When nothing is left to add, the whole window closes back to the main window.
    leave();
    return;
  }
  frmUno picker(seams_, windowTitle(), this);
  picker.exec();
  // A picker that ends without an outcome is treated as BackToCaller, so this window refreshes.
  cameBack(picker.entryOutcome().value_or(Navigator::EntryOutcome::BackToCaller));
}

void frmB21::remove() {
  if (editing_.queryMode()) return;
  const int row = upper_->currentRow();
  Recordset& rows = editing_.rows();
  // The code is read from the grid cell, and the own agency's row is never deleted, even if the
  // button were enabled.
  if (row < 0 || !upper_->item(row, 0)) return;
  const QString code = upper_->item(row, 0)->text();
  if (editing_.isOwnRow(code)) return;
  seams_.prompter.alertBeep();
  // The default answer is Yes; any other answer cancels.
  if (seams_.prompter.ask(QStringLiteral("確定刪除 機關：") + code + QStringLiteral(" 月資料 ?"),
                          windowTitle(), Icon::None, Answer::Yes) != Answer::Yes) {
    return;
  }
  try {
    if (rows.isOpen() && rows.recordCount() > row) rows.setAbsolutePosition(row + 1);
    editing_.deleteRow(row + 1);
  } catch (const Failure& failure) {
    showFailure(seams_.prompter, failure);
    // Closing the rows makes the following refresh read them again from the store.
    rows.close();  // read afresh
  }
  refresh();
}

void frmB21::printSheet() {
  // Export works only in query mode, and only when the database is present.
  if (!editing_.queryMode()) return;
  SpreadsheetOutput output(seams_.session.folder(), seams_.prompter, seams_.desktop);
  if (!output.databasePresent()) return;
  Workbook workbook;
  try {
    BusyCursor busy;
    seams_.prompter.alertWarning(QStringLiteral("請按〔確定〕開始整理資料，請耐心等候。"));
    // The two alerts surround the sort, so the user confirms both before the sort starts and
    // before Excel opens.
    editing_.sortByCode();
    seams_.prompter.alertWarning(QStringLiteral("整理完成，請按〔確定〕進入 EXCEL。"));
    workbook = editing_.workbook(seams_.clock);
  } catch (const Failure& failure) {
    showFailure(seams_.prompter, failure);
    refresh();
    return;
  }
  // The busy cursor ended with the try block, so the workbook is presented with the normal cursor.
  output.present(workbook);
  refresh();  // the rows were rewritten in code order
}

void frmB21::switchTo(QChar letter) {
  // Switching to the current table does nothing.
  if (letter == editing_.letter()) return;
  members_.close();
  editing_.switchTo(letter);
  // Clearing title_ makes applyTable use the title from the tags for the new table.
  title_.clear();
  applyTable();
  // The size may change with the table's columns, so the window is centred again.
  centreOnScreen(*this);
  refresh();
}

void frmB21::leave() {
  // The member recordset is closed before editing_ leaves. done(Rejected) closes the dialog
  // without going back through reject.
  members_.close();
  editing_.leave();
  done(QDialog::Rejected);
  seams_.navigator.showMainWindow();
}

void frmB21::reject() {
  leave();  // Escape and the close box
}

}  // namespace varnholt
