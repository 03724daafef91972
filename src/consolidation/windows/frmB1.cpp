/*
 * Drives the import window through the states Ready, NothingToImport, Running and Finished. On the
 * first non-spontaneous show it queues the preparation, so the window is painted before DOWNLOAD
 * is scanned. The one button either starts the run or leaves, depending on state_. During the run
 * the window acts as the ImportProgress: fileDone and summing update the labels, at most once per
 * repaint interval except for the last file. After a run with errors it warns, closes accepted,
 * points the messages tag at all tables of the month and opens the messages window. Escape and the
 * close box leave only when leavable() allows.
 */
#include "consolidation/windows/frmB1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/Failure.h"
#include "common/Navigator.h"
#include "common/Prompter.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "common/widgets/WindowSupport.h"
#include "store/MonthText.h"
#include "store/Session.h"

namespace varnholt {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// At most this often the labels are repainted while a run goes on.
constexpr qint64 kRepaintMilliseconds = 40;

// Rounds to the nearest whole percent: 0.24975 gives "25%".
QString percent(double fraction) {
  return QString::number(std::lround(fraction * 100)) + QLatin1Char('%');
}

}  // namespace

QString frmB1::errorsText() {
  return QStringLiteral("匯入資料有誤！！　　 請至 ") + kCrLf + kCrLf +
         QStringLiteral("主畫面　彙整資料[B]　3.彙整訊息[3]　") + kCrLf + kCrLf +
         QStringLiteral("查詢詳細資料。");
}

frmB1::frmB1(const Seams& seams, QWidget* parent)
    : QDialog(parent),
      seams_(seams),
      label1_(namedLabel(this, QStringLiteral("Label1"), QStringLiteral("此次共匯入"))),
      label2_(namedLabel(this, QStringLiteral("Label2"), QStringLiteral("0%"))),
      label3_(namedLabel(this, QStringLiteral("Label3"), QStringLiteral("0"))),
      label4_(namedLabel(this, QStringLiteral("Label4"), QStringLiteral("處理進度："))),
      label5_(namedLabel(this, QStringLiteral("Label5"), QStringLiteral("筆資料表"))),
      label6_(namedLabel(this, QStringLiteral("Label6"), QStringLiteral("資料整理中，請稍待..."))),
      cmdQuit_(namedDialogButton(this, QStringLiteral("cmdQuit"), kStartCaption)) {
  setObjectName(QStringLiteral("frmB1"));
  setWindowTitle(QStringLiteral("彙整資料－各機關電傳檔匯入作業"));
  // No control box, no minimise or maximise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  label6_->hide();
  for (QLabel* figure : {label2_, label3_}) {
    figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figure->setMinimumWidth(figure->fontMetrics().horizontalAdvance(QStringLiteral("000000%")));
  }
  cmdQuit_->setMinimumWidth(cmdQuit_->fontMetrics().horizontalAdvance(kStartCaption) + 48);
  cmdQuit_->setMinimumHeight(cmdQuit_->sizeHint().height() + 8);
  connect(cmdQuit_, &QPushButton::clicked, this, &frmB1::quitClicked);

  auto* figures = new QGridLayout;
  figures->setHorizontalSpacing(8);
  figures->setVerticalSpacing(12);
  figures->addWidget(label4_, 0, 0);
  figures->addWidget(label2_, 0, 1);
  figures->addWidget(label1_, 1, 0);
  figures->addWidget(label3_, 1, 1);
  figures->addWidget(label5_, 1, 2);
  figures->setColumnStretch(3, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(32, 24, 32, 20);
  layout->addLayout(figures);
  layout->addWidget(label6_);
  layout->addSpacing(12);
  layout->addWidget(cmdQuit_, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The month is the consolidation tag without its operation ("3B1" gives "3").
  const QString& tag = seams_.session.tags.menB;
  // Dropping the last two characters gives the month: "3B1" gives "3", and "13B1" gives "13".
  month_ = tag.left(tag.size() - 2);
}

void frmB1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, and prepared_ keeps the preparation to a
  // single pass.
  if (event->spontaneous() || prepared_) return;
  prepared_ = true;
  centreOnScreen(*this);
  // The window is on the screen while DOWNLOAD is looked through.
  QMetaObject::invokeMethod(this, &frmB1::prepare, Qt::QueuedConnection);
}

void frmB1::prepare() {
  BusyCursor busy;
  try {
    period_ = periodOfMonthText(month_);
    plan_ = ImportPreparation(seams_.session, seams_.prompter, period_).prepare();
  } catch (const Failure& failure) {
    // The busy cursor is released before the failure is shown, so the message box does not appear
    // under it.
    busy.release();
    showFailure(seams_.prompter, failure);
    // The plan is cleared so that no partly prepared plan can be run; the switch then acts on an
    // empty plan's outcome.
    plan_ = {};
  }
  switch (plan_.outcome) {
    case ImportPlan::Outcome::Ready:
      showReady();
      break;
    case ImportPlan::Outcome::NoArchive:
      endWithText(kNoArchiveText);
      break;
    case ImportPlan::Outcome::NoTableFile:
      endWithText(kNoTableFileText);
      break;
  }
}

void frmB1::showReady() {
  state_ = State::Ready;
  label1_->setText(QStringLiteral("本次可匯入"));
  label2_->setText(QStringLiteral("0%"));
  label3_->setText(QString::number(plan_.files.size()));
  // The same button leaves in the other states, so its caption is set back to the start caption
  // here.
  cmdQuit_->setText(kStartCaption);
  cmdQuit_->setFocus();
}

void frmB1::endWithText(const QString& text) {
  state_ = State::NothingToImport;
  const ProgramFolder& folder = seams_.session.folder();
  // The text names the program's root folder and the download folder's name, so the user knows
  // where to check.
  label1_->setText(text + QStringLiteral("\n\r\n") + QStringLiteral("請檢查　") + folder.root() +
                   kCrLf + kCrLf + QStringLiteral("　　　　") + QDir::separator() +
                   QDir(folder.path(ProgramFolder::Place::Download)).dirName() +
                   QStringLiteral(" 下檔案"));
  for (QLabel* label : {label2_, label3_, label4_, label5_}) label->hide();
  cmdQuit_->setText(kLeaveCaption);
  cmdQuit_->setFocus();
}

void frmB1::quitClicked() {
  // While Running the button is disabled; in NothingToImport and Finished a click leaves, if
  // leavable() allows.
  if (state_ == State::Ready) {
    run();
  } else if (leavable()) {
    leave();
  }
}

void frmB1::run() {
  state_ = State::Running;
  cmdQuit_->setEnabled(false);
  BusyCursor busy;
  sinceRepaint_.start();
  bool errors = false;
  try {
    // The window passes itself as the progress listener, and period_ is passed as the chosen
    // month.
    errors = ImportRun(seams_.session, period_, plan_, this).run();
  } catch (const Failure& failure) {
    busy.release();
    showFailure(seams_.prompter, failure);
  }
  busy.release();
  // Clearing the plan keeps the same files from being run a second time.
  plan_ = {};
  state_ = State::Finished;
  label1_->setText(QStringLiteral("本次共匯入"));
  seams_.prompter.alertBeep();
  label6_->setText(QStringLiteral("資料整理完畢..."));
  label6_->show();
  cmdQuit_->setText(kLeaveCaption);
  cmdQuit_->setEnabled(true);
  cmdQuit_->setFocus();
  // Without errors the window stays open until the user leaves it with the button.
  if (!errors) return;

  // The messages tell which files were wrong.
  seams_.prompter.alertWarning(errorsText());
  // With errors the window closes itself, and menB becomes month + "e", so the messages window
  // lists every table up to this month.
  done(QDialog::Accepted);
  OperationTags& tags = seams_.session.tags;
  tags.menB = month_ + QLatin1Char('e');
  seams_.navigator.hideMainWindow();
  seams_.navigator.openConsolidationMessages({});
}

void frmB1::fileDone(int done, int total) {
  // Repaints are skipped within kRepaintMilliseconds of the last one, but the final file always
  // repaints so the end figures show.
  if (done < total && sinceRepaint_.elapsed() < kRepaintMilliseconds) return;
  showProgress(done, total);
}

void frmB1::showProgress(int done, int total) {
  // The last value the label steps through for a file: (k + 0.999) / N.
  label2_->setText(percent((done - 0.001) / total));
  label3_->setText(QString::number(done));
  // The run executes on the GUI thread, so events are processed here to let the labels repaint.
  QCoreApplication::processEvents();
  sinceRepaint_.restart();
}

void frmB1::summing() {
  label1_->setText(QStringLiteral("本次共匯入"));
  label6_->setText(QStringLiteral("資料整理中，請稍待..."));
  label6_->show();
  QCoreApplication::processEvents();
}

void frmB1::leave() {
  // Clearing the tag before the main window is shown again leaves no operation selected there.
  seams_.session.tags.menB.clear();
  done(QDialog::Rejected);
  seams_.navigator.showMainWindow();
}

void frmB1::closeEvent(QCloseEvent* event) {
  // The close is ignored and handled through leave(), so the main window is shown again and the
  // tag is cleared.
  event->ignore();
  if (leavable()) leave();
}

void frmB1::keyPressEvent(QKeyEvent* event) {
  // Escape leaves when the key is released.
  if (event->key() == Qt::Key_Escape) {
    // Accepting the press keeps QDialog's own Escape handling from acting before the release.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmB1::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
    event->accept();
    if (leavable()) leave();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

void frmB1::reject() {
  // Escape is handled on its release; nothing else rejects the window.
}

}  // namespace varnholt
