/*
 * Runs the entry form for one row of a report table's shared recordset: one AmountBox per amount
 * column, with the total box (box 0, field 1) placed last, below a rule. load either starts a new
 * row, with a new agency code and zero amounts, or shows the current row. It then sets the button
 * to the check caption or the leave caption, depending on whether the total equals the sum of the
 * other boxes. A click first checks every box's sign format. With the check caption it compares
 * total and sum and then stores, warns or departs; otherwise it leaves. Every exit goes through
 * depart, which ends the dialog with the outcome frmA1 reads.
 */
#include "entry/windows/frmA11.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Failure.h"
#include "common/Navigator.h"
#include "common/Prompter.h"
#include "common/widgets/Controls.h"
#include "common/widgets/WindowSupport.h"
#include "entry/TotalRows.h"
#include "entry/windows/AmountBox.h"
#include "exchange/ConsolidationLog.h"
#include "store/ColumnModel.h"
#include "store/Database.h"
#include "store/OperationTags.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"
#include "store/Session.h"

namespace varnholt {

namespace {

// indexed("Text1", 3) gives "Text1(3)", the name of an element of the control array.
QString indexed(const char* name, int index) {
  return QLatin1String(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

}  // namespace

frmA11::frmA11(QChar letter, QString callerTitle, const Seams& seams, QWidget* parent)
    : QDialog(parent),
      letter_(letter.toUpper()),
      callerTitle_(std::move(callerTitle)),
      seams_(seams) {
  const ReportLayout& layout = reportLayout(letter_);
  setObjectName(QStringLiteral("frmA") + QString::number(layout.menuNumber) + QStringLiteral("1"));
  // Fixed single border, no control box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(layout.title);
  buildControls();
  load();
}

void frmA11::buildControls() {
  const ReportLayout& layout = reportLayout(letter_);
  const QStringList labels = EntryBoxLabels(letter_);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(4);

  std::vector<QLabel*> captions;
  // A table of n columns gets n-1 boxes, one per field after the code column; box 0 is the total
  // box.
  for (int k = 0; k < layout.columnCount() - 1; ++k) {
    auto* box = new AmountBox(k == 0, this);
    box->setObjectName(indexed("Text1", k));
    auto* label = namedLabel(this, indexed("Label1", k), labels.value(k));
    label->setBuddy(box);
    boxes_.push_back(box);
    captions.push_back(label);
    box->installEventFilter(this);
    // Any typing turns the leave caption into the check caption, so the next click checks the
    // total before leaving.
    connect(box, &AmountBox::changed, this, [this] {
      if (cmdQuit_->text() == kLeaveCaption) cmdQuit_->setText(kCheckCaption);
    });
    connect(box, &AmountBox::overflowed, this,
            [this] { seams_.prompter.alertWarning(QStringLiteral("數值太大：超過有效位數")); });
    connect(box, &AmountBox::left, this, &frmA11::boxLeft);
  }
  // Wide enough for a signed sum of sixteen digits in bold.
  const int boxWidth =
      boxes_.front()->fontMetrics().horizontalAdvance(QStringLiteral("-9,999,999,999,999,999")) +
      24;
  for (AmountBox* box : boxes_) box->setFixedWidth(boxWidth);

  int row = 0;
  // Boxes 1 onward go down the grid in field order; the total box follows after a separator rule.
  for (size_t k = 1; k < boxes_.size(); ++k, ++row) {
    grid->addWidget(captions[k], row, 0);
    grid->addWidget(boxes_[k], row, 1);
  }
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  grid->addWidget(rule, row++, 0, 1, 2);
  grid->addWidget(captions[0], row, 0);
  grid->addWidget(boxes_[0], row++, 1);

  cmdQuit_ = namedButton(this, QStringLiteral("cmdQuit"), kLeaveCaption);
  cmdQuit_->installEventFilter(this);
  cmdQuit_->setMinimumWidth(cmdQuit_->fontMetrics().horizontalAdvance(kCheckCaption) + 40);
  connect(cmdQuit_, &QPushButton::clicked, this, &frmA11::quitClicked);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addSpacing(8);
  outer->addWidget(cmdQuit_, 0, Qt::AlignHCenter);
  outer->setSizeConstraint(QLayout::SetFixedSize);

  // Box after box down the column, then the total, then the button.
  for (size_t k = 2; k < boxes_.size(); ++k) setTabOrder(boxes_[k - 1], boxes_[k]);
  setTabOrder(boxes_.back(), boxes_[0]);
  setTabOrder(boxes_[0], cmdQuit_);
}

EntryContext frmA11::context() const {
  return {letter_, seams_.session.agency.code, seams_.session.upperConsolidator, rowCode_};
}

void frmA11::load() {
  Recordset& rs = seams_.session.sharedRecordset(letter_);
  // addMode and newAgencyCode are read before rowCode_ is set, so context() still carries the
  // previous code here.
  const bool addMode = EntryRules(seams_.session.tags, context()).addMode();
  try {
    if (addMode) {
      rowCode_ = EntryRules(seams_.session.tags, context()).newAgencyCode();
      // The new row is left pending (addNew without update): store writes it and depart cancels
      // it.
      rs.addNew();
      rs.setValue(0, rowCode_);
      for (int c = 1; c < rs.fieldCount(); ++c) rs.setValue(c, 0.0);
      adding_ = true;
      for (AmountBox* box : boxes_) box->showAmount(0);
    } else {
      // Box k shows field k+1, because field 0 holds the row code.
      rowCode_ = rs.text(0);
      for (size_t k = 0; k < boxes_.size(); ++k) {
        boxes_[k]->showAmount(rs.number(static_cast<int>(k) + 1));
      }
    }
  } catch (const Failure& failure) {
    // No row to show: nothing can be changed here.
    showFailure(seams_.prompter, failure);
    // With every box disabled, showEvent gives the focus to the button.
    for (AmountBox* box : boxes_) box->setEnabled(false);
    return;
  }

  const EntryRules rules(seams_.session.tags, context());
  setWindowTitle(rules.title(callerTitle_));
  for (AmountBox* box : boxes_) box->setEnabled(rules.boxesEnabled());

  // The comparison is an exact double equality with the table's own total rule, applied by
  // addedSum to boxes 1 onward.
  const bool adds = boxes_[0]->amount() == addedSum();
  cmdQuit_->setText(adds ? kLeaveCaption : kCheckCaption);
  // In consolidated mode a row that adds up is a correct row (a row being added is not
  // there yet).
  if (adds && rules.consolidatedMode() && !addMode && rules.recordsMessage()) {
    try {
      // A failure to record the message is shown, but the form still opens.
      addErr(seams_.session.db(), QStringLiteral("0"), rules.messageKey());
    } catch (const Failure& failure) {
      showFailure(seams_.prompter, failure);
    }
  }
}

double frmA11::addedSum() const {
  std::vector<double> amounts;
  for (size_t k = 1; k < boxes_.size(); ++k) amounts.push_back(boxes_[k]->amount());
  // The qualified name calls the free addedSum, which takes the letter, and not this member.
  return varnholt::addedSum(letter_, amounts);
}

void frmA11::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  centreOnScreen(*this);
  // The focus goes to the first enabled amount box, never the total box. The button gets the focus
  // when every amount box is disabled.
  for (size_t k = 1; k < boxes_.size(); ++k) {
    if (boxes_[k]->isEnabled()) {
      boxes_[k]->setFocus(Qt::TabFocusReason);
      return;
    }
  }
  cmdQuit_->setFocus(Qt::TabFocusReason);
}

// The filter is installed on every box and on the button, so Enter and Esc are handled here before
// those widgets see them.
bool frmA11::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter moves on as Tab does, anywhere in the window.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      cmdQuit_->click();  // the Cancel button
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmA11::closeEvent(QCloseEvent* event) {
  event->ignore();  // no control box: the form is left through its button
}

void frmA11::reject() {
  cmdQuit_->click();  // Esc presses the Cancel button
}

void frmA11::boxLeft(AmountBox* box) {
  leftBox_ = box;
  // The check is queued so that it runs after the focus change has finished. If the button was
  // clicked, boxesWellFormed clears leftBox_ first, and the queued check then does nothing.
  QMetaObject::invokeMethod(this, &frmA11::checkLeftBox, Qt::QueuedConnection);
}

void frmA11::checkLeftBox() {
  AmountBox* box = leftBox_;
  leftBox_ = nullptr;
  // leftBox_ is null when boxesWellFormed already took the box, and nothing is checked once the
  // form is hidden.
  if (!box || !isVisible()) return;
  if (!box->signAccepted()) refuseFormat(box);
}

void frmA11::refuseFormat(AmountBox* box) {
  seams_.prompter.alertWarning(QStringLiteral("輸入格式錯誤"));
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
}

bool frmA11::boxesWellFormed() {
  AmountBox* bad = nullptr;
  // The box just left is checked first, so the alert points at the box the user was in. Clearing
  // leftBox_ keeps the queued checkLeftBox from alerting a second time.
  if (leftBox_ && !leftBox_->signAccepted()) bad = leftBox_;
  leftBox_ = nullptr;
  for (size_t k = 0; !bad && k < boxes_.size(); ++k) {
    if (!boxes_[k]->signAccepted()) bad = boxes_[k];
  }
  if (!bad) return true;
  refuseFormat(bad);
  return false;
}

void frmA11::quitClicked() {
  // A box whose text is not an amount is never read.
  if (!boxesWellFormed()) return;
  if (cmdQuit_->text() == kCheckCaption) {
    checkTotal();
  } else {
    leave();
  }
}

void frmA11::checkTotal() {
  Recordset& rs = seams_.session.sharedRecordset(letter_);
  const EntryRules rules(seams_.session.tags, context());
  if (adding_) rs.moveLast();
  const bool adds = boxes_[0]->amount() == addedSum();
  // Rows other than the own row and the cumulative row are stored when they add up. The own and
  // cumulative rows are never stored here: when they add up, the form simply stays open.
  if (!rules.isOwnRow() && !rules.isCumulativeRow()) {
    if (adds) {
      store();
    } else if (!rules.queryMode()) {
      seams_.prompter.alertWarning(QStringLiteral("合計錯誤，請重新檢查。"));
      // The focus goes back to the first amount box below the total.
      boxes_[1]->setFocus(Qt::OtherFocusReason);
    } else {
      depart(wrongTotalDeparture(seams_.session.tags, context()));
    }
    return;
  }
  if (!adds) depart(wrongTotalDeparture(seams_.session.tags, context()));
}

void frmA11::store() {
  Recordset& rs = seams_.session.sharedRecordset(letter_);
  const EntryRules rules(seams_.session.tags, context());
  const QString key = rules.messageKey();
  // The departure is worked out on a copy of the tags, which become the session's tags only after
  // the commit.
  OperationTags after = seams_.session.tags;
  const Departure departure = storedDeparture(after, context());
  const int position = rs.absolutePosition();
  try {
    // The value writes, the update, the message and the total-row sum commit together; a throw
    // skips the commit.
    Transaction transaction(seams_.session.db());
    for (size_t k = 0; k < boxes_.size(); ++k) {
      rs.setValue(static_cast<int>(k) + 1, boxes_[k]->amount());
    }
    rs.update();
    if (departure.recordMessage) addErr(seams_.session.db(), QStringLiteral("0"), key);
    // The total row: the first row of an individual agency, the own row of a month table.
    SumTotalRow(rs, seams_.session);
    transaction.commit();
  } catch (const Failure& failure) {
    // The recordset is restored before the alert is shown.
    recoverAfterFailedStore(position);
    showFailure(seams_.prompter, failure);
    return;
  }
  adding_ = false;
  seams_.prompter.alertBeep();
  seams_.session.tags = after;
  depart(departure);
}

void frmA11::recoverAfterFailedStore(int position) {
  // Nothing was written: read the table again and stand where the form stood.
  Recordset& rs = seams_.session.sharedRecordset(letter_);
  try {
    // requery drops the failed edits. An added row is started again with its code and zeros, so
    // the user can still try to store it.
    rs.requery();
    if (adding_) {
      rs.addNew();
      rs.setValue(0, rowCode_);
      for (int c = 1; c < rs.fieldCount(); ++c) rs.setValue(c, 0.0);
    } else if (position > 0) {
      rs.setAbsolutePosition(position);
    }
  } catch (const Failure&) {
    rs.close();  // the caller opens it afresh
  }
}

void frmA11::leave() {
  const QString key = EntryRules(seams_.session.tags, context()).messageKey();
  const Departure departure = leavingDeparture(seams_.session.tags, context());
  if (departure.recordMessage) {
    try {
      addErr(seams_.session.db(), QStringLiteral("0"), key);
    } catch (const Failure& failure) {
      showFailure(seams_.prompter, failure);
    }
  }
  depart(departure);
}

void frmA11::depart(const Departure& departure) {
  if (!departure.message.isEmpty()) seams_.prompter.alertWarning(departure.message);
  Recordset& rs = seams_.session.sharedRecordset(letter_);
  // A pending added row is cancelled, so a row that was never stored does not reach the table.
  if (adding_ && rs.isOpen() && rs.absolutePosition() > 0) {
    rs.moveLast();
    rs.cancelUpdate();  // the row being added was never stored
    adding_ = false;
  }
  if (departure.closeSharedRecordset) rs.close();
  outcome_ =
      departure.destination == Destination::Caller ? Outcome::BackToCaller : Outcome::Elsewhere;
  // The form hides before another window opens, so only the destination is left on screen.
  hide();
  switch (departure.destination) {
    case Destination::Caller:
      break;
    case Destination::ConsolidatedEditing:
      if (departure.hideMainWindow) seams_.navigator.hideMainWindow();
      seams_.navigator.openConsolidatedEditing(letter_, departure.title);
      break;
    case Destination::ConsolidationMessages:
      seams_.navigator.openConsolidationMessages(departure.title);
      break;
  }
  // The result is Accepted for Caller and Rejected otherwise; frmA1 reads outcome() after exec
  // returns.
  done(outcome_ == Outcome::BackToCaller ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace varnholt
