/*
 * Lists the consolidation messages selected by the consolidation tag in a two-column grid (table,
 * message), filtered to all, unfinished or finished messages by the buttons. messages_ is built
 * from the tag and supplies the rows and the titles; list rebuilds the grid on each filter change.
 * 貼至Excel exports every unfinished message to a workbook through SpreadsheetOutput. Leaving clears
 * the consolidation and message tags and shows the main window.
 */
#include "consolidation/windows/frmB3.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Failure.h"
#include "common/Navigator.h"
#include "common/ProgramFolder.h"
#include "common/Prompter.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "common/widgets/WindowSupport.h"
#include "spreadsheet/SpreadsheetOutput.h"
#include "spreadsheet/Workbook.h"
#include "store/Session.h"

namespace varnholt {

namespace {

// Column widths in character units: the row header, 資料表, 訊息; wider where the longest texts
// of the columns need more (Chinese characters are twice as wide as digits).
constexpr int kRowHeaderUnits = 4;
// These unit widths are minimums; the constructor widens a column when its sample text, plus
// padding, needs more.
constexpr int kTableUnits = 22;
constexpr int kMessageUnits = 48;
constexpr int kCellPadding = 16;
// Rows counted into the grid's minimum height.
constexpr int kVisibleRows = 14;

// Sample texts measured with the grid's font to size the 資料表 and 訊息 columns.
const QString kWidestLabel = QStringLiteral("00000-應付數-以前年度經常門");
const QString kWidestMessage =
    QStringLiteral("資料不能匯入：內含機關代碼錯誤。請向所屬機關 00000 查證。");

}  // namespace

frmB3::frmB3(const QString& title, const Seams& seams, QWidget* parent)
    : QDialog(parent),
      seams_(seams),
      messages_(seams.session.tags.menB),
      spd_(named<QTableWidget>(this, QStringLiteral("spd"))) {
  setObjectName(QStringLiteral("frmB3"));
  // A tool window: not in the task bar.
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The message tag is given the value of the consolidation tag; reject clears both.
  seams_.session.tags.messages = seams_.session.tags.menB;
  // baseTitle_ is kept separately because list adds the kind to it each time.
  baseTitle_ = title.isEmpty() ? messages_.baseTitle() : title;
  setWindowTitle(baseTitle_);

  spd_->setToolTip(QStringLiteral("請移動捲軸查看資料"));
  spd_->setColumnCount(2);
  spd_->setHorizontalHeaderLabels({QStringLiteral("資料表"), QStringLiteral("訊息")});
  spd_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  spd_->setSelectionBehavior(QAbstractItemView::SelectRows);
  spd_->setSelectionMode(QAbstractItemView::SingleSelection);
  const QFontMetrics metrics = spd_->fontMetrics();
  // One unit is the width of the digit '0' in the grid's font.
  const int unit = metrics.horizontalAdvance(QLatin1Char('0'));
  const int header = kRowHeaderUnits * unit + 8;
  // Each column gets the larger of its unit width and its measured text plus 16 pixels.
  const int label =
      std::max(kTableUnits * unit, metrics.horizontalAdvance(kWidestLabel) + kCellPadding);
  const int message =
      std::max(kMessageUnits * unit, metrics.horizontalAdvance(kWidestMessage) + kCellPadding);
  spd_->verticalHeader()->setFixedWidth(header);
  spd_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  spd_->setColumnWidth(0, label);
  spd_->setColumnWidth(1, message);
  spd_->horizontalHeader()->setStretchLastSection(true);
  // Minimum width is the header, both columns, the vertical scroll bar and both frames; minimum
  // height is the header row plus 14 rows.
  spd_->setMinimumSize(header + label + message + spd_->verticalScrollBar()->sizeHint().width() +
                           spd_->frameWidth() * 2,
                       spd_->horizontalHeader()->sizeHint().height() +
                           kVisibleRows * spd_->verticalHeader()->defaultSectionSize());

  QPushButton* all = namedButton(this, QStringLiteral("cmdAll"), QStringLiteral("所有訊息"));
  QPushButton* notIn = namedButton(this, QStringLiteral("cmdNotIn"), QStringLiteral("未完成訊息"));
  QPushButton* in = namedButton(this, QStringLiteral("cmdIn"), QStringLiteral("已完成訊息"));
  QPushButton* excel = namedButton(this, QStringLiteral("cmdExcel"), QStringLiteral("貼至Excel"));
  excel->setToolTip(QStringLiteral("輸出至EXCEL"));
  QPushButton* quit = namedButton(this, QStringLiteral("cmdQuit"), QStringLiteral("回主畫面"));

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {all, notIn, in}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(excel);
  buttons->addWidget(quit);
  for (QPushButton* b : findChildren<QPushButton*>()) {
    b->setMinimumHeight(b->sizeHint().height() + 8);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(spd_);
  layout->addLayout(buttons);

  connect(all, &QPushButton::clicked, this, [this] { list(MessageList::Kind::All); });
  connect(notIn, &QPushButton::clicked, this, [this] { list(MessageList::Kind::Unfinished); });
  connect(in, &QPushButton::clicked, this, [this] { list(MessageList::Kind::Finished); });
  connect(excel, &QPushButton::clicked, this, &frmB3::printUnfinished);
  // 回主畫面 goes through reject, the same path as Escape and the close box.
  connect(quit, &QPushButton::clicked, this, &frmB3::reject);

  // All messages are listed while the window is being built, before it is shown.
  list(MessageList::Kind::All);
}

void frmB3::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) centreOnScreen(*this);
}

void frmB3::list(MessageList::Kind kind) {
  // The title and the emptied grid come first, so a failure or an empty result leaves an empty
  // grid under the new kind's title.
  setWindowTitle(MessageList::title(baseTitle_, kind));
  spd_->clearContents();
  spd_->setRowCount(0);
  std::vector<std::pair<QString, QString>> rows;
  try {
    rows = messages_.rows(seams_.session.db(), kind);
  } catch (const Failure& failure) {
    showFailure(seams_.prompter, failure);
    return;
  }
  if (rows.empty()) {
    seams_.prompter.alertWarning(MessageList::emptyText(kind));
    return;
  }
  spd_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    spd_->setItem(r, 0, new QTableWidgetItem(rows[static_cast<size_t>(r)].first));
    spd_->setItem(r, 1, new QTableWidgetItem(rows[static_cast<size_t>(r)].second));
  }
}

void frmB3::printUnfinished() {
  // Without the database folder, the user hears a beep and is told, and no export is attempted.
  if (!seams_.session.folder().exists(ProgramFolder::Place::Database)) {
    seams_.prompter.alertBeep();
    seams_.prompter.inform(kDatabaseMissingText);
    return;
  }
  Workbook workbook;
  try {
    BusyCursor busy;
    // The busy cursor covers only building the workbook; it ends before the workbook is presented.
    workbook =
        unfinishedMessagesWorkbook(seams_.session.db(), seams_.session.agency.name, seams_.clock);
  } catch (const Failure&) {
    return;  // the export stops quietly
  }
  SpreadsheetOutput(seams_.session.folder(), seams_.prompter, seams_.desktop).present(workbook);
}

void frmB3::reject() {
  seams_.session.tags.menB.clear();
  seams_.session.tags.messages.clear();
  // The dialog closes before the main window is shown.
  QDialog::reject();
  seams_.navigator.showMainWindow();
}

}  // namespace varnholt
