/*
 * Shows the subordinate agency list and replaces it from UNIT.TXT through AgencyListImport. As in
 * the list window, each show not caused by the system queues a click on the hidden cmdAllShow,
 * which fills the grid with each stored last period as it is. One import attempt is allowed per
 * opening. Whatever the outcome, finishAttempt disables 開始匯入 and relabels the way back.
 */
#include "agencies/windows/frmD2.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "agencies/AgencyList.h"
#include "agencies/AgencyListImport.h"
#include "agencies/windows/AgencyListGrid.h"
#include "agencies/windows/WindowLayout.h"
#include "common/Failure.h"
#include "common/Navigator.h"
#include "common/ProgramFolder.h"
#include "common/Prompter.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "common/widgets/WindowSupport.h"
#include "store/Session.h"

namespace varnholt {

frmD2::frmD2(const Seams& seams, QWidget* parent) : QDialog(parent), seams_(seams) {
  setObjectName(QStringLiteral("frmD2"));
  setWindowTitle(QStringLiteral("機關代碼轉檔作業"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  spd_ = named<QTableWidget>(this, QStringLiteral("spd"));
  spd_->setToolTip(QStringLiteral("請移動捲軸查看資料"));
  agency_list_grid::prepare(*spd_, {8, 41, 8, 8});
  spd_->setMinimumHeight(360);

  cmdMerge_ = namedButton(this, QStringLiteral("cmdMerge"), QStringLiteral("開始匯入"));
  cmdQuit_ = namedButton(this, QStringLiteral("cmdQuit"), QStringLiteral("放棄"));
  cmdAllShow_ = namedButton(this, QStringLiteral("cmdAllShow"), QStringLiteral("秀"));
  cmdAllShow_->hide();
  connect(cmdMerge_, &QPushButton::clicked, this, &frmD2::importList);
  connect(cmdQuit_, &QPushButton::clicked, this, &frmD2::reject);
  connect(cmdAllShow_, &QPushButton::clicked, this, &frmD2::refresh);

  window_layout::list(*this, *spd_, {cmdMerge_, cmdQuit_});
}

void frmD2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  centreOnScreen(*this);
  // Queued, so the grid fills once the window is on the screen.
  QMetaObject::invokeMethod(cmdAllShow_, &QPushButton::click, Qt::QueuedConnection);
}

void frmD2::refresh() {
  try {
    const BusyCursor busy;
    // The last period is shown unchanged, unlike in the list window.
    agency_list_grid::fill(*spd_, readAgencyList(seams_.session.db()),
                           [](const QString& last) { return last; });
  } catch (const Failure& failure) {
    showFailure(seams_.prompter, failure);
  }
}

void frmD2::importList() {
  Prompter& prompter = seams_.prompter;
  AgencyListImport import(seams_.session);
  AgencyListImport::Outcome outcome{};
  try {
    const BusyCursor busy;
    outcome = import.run();
  } catch (const Failure& failure) {
    // Before the message is shown, the grid is read again so it matches the database.
    finishAttempt();
    refresh();
    showFailure(prompter, failure);
    return;
  }
  finishAttempt();
  // Only Imported reads the grid again; FileMissing and Refused return without touching it.
  switch (outcome) {
    case AgencyListImport::Outcome::FileMissing:
      // The message names the program folder's root, written with native separators.
      prompter.alertWarning(QStringLiteral("找不到 UNIT.TXT\r\r\n請先將 UNIT.TXT 拷貝到 ") +
                            QDir::toNativeSeparators(seams_.session.folder().root()) +
                            QStringLiteral(" 目錄下"));
      return;
    case AgencyListImport::Outcome::Refused:
      prompter.alertWarning(import.refusal() +
                            QStringLiteral("，未匯入。\r\n\r\n所屬機關資料未變更。"));
      return;
    case AgencyListImport::Outcome::Imported:
      refresh();
      prompter.alertWarning(QStringLiteral("資料匯入完成！"));
      return;
  }
}

void frmD2::finishAttempt() {
  cmdMerge_->setEnabled(false);
  cmdQuit_->setText(QStringLiteral("回主畫面"));
}

void frmD2::reject() {
  QDialog::reject();
  seams_.navigator.showMainWindow();
}

}  // namespace varnholt
