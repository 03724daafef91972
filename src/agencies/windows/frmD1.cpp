/*
 * Runs the subordinate agency list window. Each show not caused by the system centres the window
 * and queues a click on the hidden cmdAllShow, which rereads the list and refills the grid,
 * keeping the previous row index where possible. The selection in selected_ decides which buttons
 * are enabled. Double-click opens frmUnitEdit and 新增 opens frmUnitAdd; this window is hidden while
 * either runs, and comeBack shows it again, which starts a fresh refresh. A delete goes through
 * SubordinateList and is followed by a refresh. Printing builds a workbook and hands it to
 * SpreadsheetOutput.
 */
#include "agencies/windows/frmD1.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "agencies/SubordinateList.h"
#include "agencies/windows/AgencyListGrid.h"
#include "agencies/windows/WindowLayout.h"
#include "agencies/windows/frmUnitAdd.h"
#include "agencies/windows/frmUnitEdit.h"
#include "common/Clock.h"
#include "common/Failure.h"
#include "common/Navigator.h"
#include "common/ProgramFolder.h"
#include "common/Prompter.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "common/widgets/ModalWindows.h"
#include "common/widgets/WindowSupport.h"
#include "spreadsheet/SpreadsheetOutput.h"
#include "spreadsheet/Workbook.h"
#include "store/AgencyKind.h"
#include "store/Session.h"

namespace varnholt {

namespace {

const QString kCaption = QStringLiteral("所屬機關資料維護");

}  // namespace

frmD1::frmD1(const Seams& seams, QWidget* parent) : QDialog(parent), seams_(seams) {
  setObjectName(QStringLiteral("frmD1"));
  setWindowTitle(kCaption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The flag follows the code here as well, whatever the way the program was entered.
  seams_.session.upperConsolidator = isUpperConsolidatorCode(seams_.session.agency.code);

  spd_ = named<QTableWidget>(this, QStringLiteral("spd"));
  spd_->setToolTip(QStringLiteral("請雙擊滑鼠進入全螢幕編輯畫面"));
  // The last-period column is 16 units wide here, against 8 in the import window, and it is filled
  // through lastPeriodShown.
  agency_list_grid::prepare(*spd_, {8, 41, 4, 16});
  spd_->setMinimumHeight(360);
  connect(spd_, &QTableWidget::cellClicked, this, [this](int row, int) { selectRow(row); });
  // Clicks and keyboard moves both go through selectRow, which maps any row outside the list to no
  // selection.
  connect(spd_, &QTableWidget::currentCellChanged, this, [this](int row) { selectRow(row); });
  connect(spd_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openRow(row); });

  buttons_ = namedListButtons(this);
  connect(buttons_.cmdAdd, &QPushButton::clicked, this, &frmD1::addAgency);
  connect(buttons_.cmdDele, &QPushButton::clicked, this, &frmD1::deleteSelected);
  connect(buttons_.cmdExcel, &QPushButton::clicked, this, &frmD1::printList);
  connect(buttons_.cmdQuit, &QPushButton::clicked, this, &frmD1::reject);
  connect(buttons_.cmdAllShow, &QPushButton::clicked, this, &frmD1::refresh);

  window_layout::list(*this, *spd_,
                      {buttons_.cmdAdd, buttons_.cmdDele, buttons_.cmdExcel, buttons_.cmdQuit});
}

void frmD1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  centreOnScreen(*this);
  // Every activation refreshes the list, once the window is on the screen.
  QMetaObject::invokeMethod(buttons_.cmdAllShow, &QPushButton::click, Qt::QueuedConnection);
}

void frmD1::refresh() {
  // Remembers the row to select again. With nothing selected it falls back to row 0.
  const int keep = std::max(selected_, 0);
  try {
    const BusyCursor busy;
    list_ = readAgencyList(seams_.session.db());
  } catch (const Failure& failure) {
    // After a failed read the grid is emptied rather than left showing old rows.
    list_.clear();
    showFailure(seams_.prompter, failure);
  }
  agency_list_grid::fill(*spd_, list_, lastPeriodShown);
  // Reset before setCurrentCell, whose currentCellChanged signal sets it again through selectRow.
  // For example, keep 5 with 3 rows selects row 2.
  selected_ = -1;
  if (!list_.empty()) {
    spd_->setCurrentCell(std::min(keep, static_cast<int>(list_.size()) - 1), 1);
  }
  updateButtons();
}

void frmD1::selectRow(int row) {
  // Any row outside the list, such as -1, means no selection.
  selected_ = row >= 0 && row < static_cast<int>(list_.size()) ? row : -1;
  updateButtons();
}

const ListedAgency* frmD1::selected() const {
  // Points into list_, which refresh replaces, so callers take what they need before a refresh.
  return selected_ >= 0 ? &list_[static_cast<size_t>(selected_)] : nullptr;
}

// 新增 is always there; an empty list or its placeholder can be neither deleted nor printed,
// nor can the working agency's own row be deleted.
void frmD1::updateButtons() {
  buttons_.cmdAdd->setEnabled(true);
  buttons_.cmdAdd->setDefault(true);
  const ListedAgency* agency = selected();
  // The placeholder row does not count as a real agency.
  const bool real = agency != nullptr && agency->row.code != kPlaceholderCode;
  buttons_.cmdExcel->setEnabled(real);
  buttons_.cmdDele->setEnabled(real && agency->row.code != seams_.session.agency.code);
}

void frmD1::openRow(int row) {
  selectRow(row);
  const ListedAgency* agency = selected();
  if (agency == nullptr) return;
  if (agency->row.code == kPlaceholderCode) {
    seams_.prompter.alertWarning(
        QStringLiteral("環境初始設定，請選擇【新增】作業\r\n\r\n或　主畫面　基本資料[D]\r\n\r\n"
                       "由　2.匯入所屬機關資料[2]　進入作業"));
    return;
  }
  // A copy, so the edit window holds nothing inside list_.
  const ListedAgency chosen = *agency;
  // exec blocks until the child window closes. comeBack then shows this window, and its showEvent
  // queues the refresh.
  hideWhileWaiting(*this);
  frmUnitEdit edit(chosen, seams_, this);
  edit.exec();
  comeBack();
}

void frmD1::addAgency() {
  hideWhileWaiting(*this);
  frmUnitAdd add(seams_, this);
  add.exec();
  comeBack();
}

void frmD1::comeBack() {
  show();
  activateWindow();
}

void frmD1::deleteSelected() {
  const ListedAgency* agency = selected();
  // The button's enabled state carries updateButtons' rules, so the own row and the placeholder
  // are refused here as well.
  if (agency == nullptr || !buttons_.cmdDele->isEnabled()) return;
  Prompter& prompter = seams_.prompter;
  prompter.alertBeep();
  if (prompter.ask(QStringLiteral("確定刪除 機關：") + agency->row.name + QStringLiteral(" ?"),
                   kCaption, Icon::None, Answer::Yes) != Answer::Yes) {
    return;
  }
  // A returned Failure is shown once the busy cursor has ended; a thrown one is caught below. The
  // list is refreshed in both cases.
  try {
    std::optional<Failure> fileFailure;
    {
      const BusyCursor busy;
      fileFailure = SubordinateList(seams_.session).remove(agency->row.code);
    }
    if (fileFailure) showFailure(prompter, *fileFailure);
  } catch (const Failure& failure) {
    showFailure(prompter, failure);
  }
  refresh();
}

void frmD1::printList() {
  // Nothing is printed while the database folder is missing.
  if (!seams_.session.folder().exists(ProgramFolder::Place::Database)) {
    seams_.prompter.alertBeep();
    seams_.prompter.inform(kDatabaseMissingText);
    return;
  }
  try {
    BusyCursor busy;
    const Workbook workbook = agencyListWorkbook(seams_.session, seams_.clock.today());
    // The busy cursor ends before SpreadsheetOutput, which is given the prompter.
    busy.release();
    SpreadsheetOutput(seams_.session.folder(), seams_.prompter, seams_.desktop).present(workbook);
  } catch (const Failure& failure) {
    showFailure(seams_.prompter, failure);
  }
}

void frmD1::reject() {
  QDialog::reject();
  seams_.navigator.showMainWindow();
}

}  // namespace varnholt
