/*
 * Builds and runs the dialog that adds a subordinate agency: a code split into a prefix and a
 * suffix box, a name box and two period combo boxes. The code parts and which of them can be typed
 * come from the working agency's code and its upper consolidator. An event filter on the five
 * input boxes makes Enter act as Tab, selects a line edit's text when it gets the focus, and
 * checks a code or name box when the focus leaves it. A failed check sets refused_ and queues the
 * message. save does nothing while refused_ is set; otherwise it confirms the whole entry against
 * the database, stores it through SubordinateList and accepts.
 */
#include "agencies/windows/frmUnitAdd.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "agencies/AgencyList.h"
#include "agencies/SubordinateChecks.h"
#include "agencies/SubordinateList.h"
#include "agencies/windows/UnitFormParts.h"
#include "agencies/windows/WindowLayout.h"
#include "common/Failure.h"
#include "common/Prompter.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "common/widgets/WindowSupport.h"
#include "store/Session.h"

namespace varnholt {

namespace checks = subordinatechecks;

frmUnitAdd::frmUnitAdd(const Seams& seams, QWidget* parent) : QDialog(parent), seams_(seams) {
  setObjectName(QStringLiteral("frmUnitAdd"));
  setWindowTitle(QStringLiteral("新增所屬機關資料"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  prefix_ = named<QLineEdit>(this, QStringLiteral("txtU_no(0)"));
  prefix_->setToolTip(QStringLiteral("請輸入二碼"));
  unit_form::makeCodeBox(*prefix_, 2);
  suffix_ = named<QLineEdit>(this, QStringLiteral("txtU_no(1)"));
  suffix_->setToolTip(QStringLiteral("請輸入三碼"));
  unit_form::makeCodeBox(*suffix_, 3);
  name_ = named<QLineEdit>(this, QStringLiteral("txtU_name"));
  unit_form::makeNameBox(*name_);
  first_ = unit_form::makePeriodBox(*this, QStringLiteral("Combo1"), false);
  last_ = unit_form::makePeriodBox(*this, QStringLiteral("Combo2"), true);
  // These defaults are the same ones save puts back when the periods come out reversed.
  first_->setCurrentText(QStringLiteral("1"));
  last_->setCurrentText(kThroughPayablesText);
  periods_ = new unit_form::PeriodBoxes(*this, *first_, *last_, 13);

  // A part the working agency may not type keeps the text codeBoxes gives it and is disabled, so
  // typedCodeBox then picks the other box.
  const checks::CodeBoxes boxes =
      checks::codeBoxes(seams_.session.agency.code, seams_.session.upperConsolidator);
  prefix_->setText(boxes.prefix);
  suffix_->setText(boxes.suffix);
  prefix_->setEnabled(boxes.prefixTyped);
  suffix_->setEnabled(boxes.suffixTyped);

  const QFontMetrics metrics(font());
  // The widths are measured in the dialog's own font, so they follow that font: four or five zero
  // digits plus 16 pixels.
  prefix_->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("0000")) + 16);
  suffix_->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("00000")) + 16);
  // Both parts sit in one widget with no margins, so the grid holds the whole code in a single
  // cell.
  auto* code = new QWidget(this);
  auto* codeLine = new QHBoxLayout(code);
  codeLine->setContentsMargins(0, 0, 0, 0);
  codeLine->addWidget(prefix_);
  codeLine->addWidget(suffix_);
  QGridLayout* grid =
      unit_form::makeFormGrid(*this, 0, *code, *typedCodeBox(), *name_, *first_, *last_);

  cmdOk_ = namedButton(this, QStringLiteral("cmdOk"), QStringLiteral("儲存"));
  cmdQuit_ = namedButton(this, QStringLiteral("cmdQuit"), QStringLiteral("放棄"));
  for (QPushButton* button : {cmdOk_, cmdQuit_}) {
    button->setAutoDefault(true);  // Enter on a focused button presses it
  }
  // The reject override also runs for Esc and the close box, so each of those ways out restores
  // the list as well.
  connect(cmdOk_, &QPushButton::clicked, this, &frmUnitAdd::save);
  connect(cmdQuit_, &QPushButton::clicked, this, &frmUnitAdd::reject);

  window_layout::form(*this, grid, {cmdOk_, cmdQuit_});

  // Only the input boxes are filtered. Enter on a focused button still reaches the button and
  // presses it through autoDefault.
  for (QWidget* box : std::initializer_list<QWidget*>{prefix_, suffix_, name_, first_, last_}) {
    box->installEventFilter(this);
  }
  // This chain also decides where focusNextChild sends the focus when Enter is pressed in the
  // filtered boxes.
  setTabOrder(prefix_, suffix_);
  setTabOrder(suffix_, name_);
  setTabOrder(name_, first_);
  setTabOrder(first_, last_);
  setTabOrder(last_, cmdOk_);
  setTabOrder(cmdOk_, cmdQuit_);
  // The focus starts in the first code part that can be typed.
  typedCodeBox()->setFocus();
}

QLineEdit* frmUnitAdd::typedCodeBox() const {
  return prefix_->isEnabled() ? prefix_ : suffix_;
}

bool frmUnitAdd::eventFilter(QObject* watched, QEvent* event) {
  // The key is consumed so that the dialog never sees Enter from an input box and never takes it
  // as a button press.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      focusNextChild();  // Enter moves on as Tab does
      return true;
    }
  }
  // The combo boxes are not line edits, so they get only the Enter handling.
  if (auto* box = qobject_cast<QLineEdit*>(watched)) {
    if (event->type() == QEvent::FocusIn) selectAllSoon(*box);
    if (event->type() == QEvent::FocusOut) checkLeaving(box);
  }
  // Every other event, including the focus events just handled, still goes on to the box.
  return QDialog::eventFilter(watched, event);
}

// A code or name box with a bad value cannot be left for another box or "儲存": the message
// comes once the focus has moved, and the focus goes back. Leaving for "放棄", or losing the
// focus to a message box or another window, checks nothing.
void frmUnitAdd::checkLeaving(QLineEdit* left) {
  // While a message is queued, later focus-outs are ignored, including those caused by
  // refuseLeaving itself, so only one message shows at a time.
  if (refused_ != nullptr) return;
  // This is read during FocusOut, so it names the widget that is taking the focus.
  QWidget* next = QApplication::focusWidget();
  if (next == nullptr || next == left || next == cmdQuit_ || !isAncestorOf(next)) return;
  // Only the prefix check compares against the working agency's own code.
  const QString& ownCode = seams_.session.agency.code;
  std::optional<QString> message;
  if (left == prefix_) message = checks::leavingPrefix(ownCode, left->text());
  if (left == suffix_) message = checks::leavingSuffix(left->text());
  if (left == name_) message = checks::leavingName(left->text());
  if (!message) return;
  // refused_ is set before the message is queued. A click on "儲存" that took the focus away
  // therefore returns at once in save instead of storing.
  refused_ = left;
  // The text is copied into the lambda because message is a local value.
  QMetaObject::invokeMethod(
      this, [this, left, text = *message] { refuseLeaving(left, text); }, Qt::QueuedConnection);
}

void frmUnitAdd::refuseLeaving(QLineEdit* box, const QString& message) {
  // The focus goes back before the message is shown, so the refused box is the one selected behind
  // it.
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
  seams_.prompter.alertBeep();
  seams_.prompter.inform(message);
  // refused_ is cleared only after inform returns, so leave checks and save stay quiet until then.
  refused_ = nullptr;
}

void frmUnitAdd::save() {
  if (refused_ != nullptr) return;  // a box's own check is about to answer
  // When the periods cannot be settled, the dialog stays open and nothing is checked.
  if (!periods_->settle()) return;
  // The texts are read once, so the checks and the stored row see the same values.
  const checks::NewAgencyTexts texts{prefix_->text(), suffix_->text(), name_->text(),
                                     first_->currentText(), last_->currentText()};
  Prompter& prompter = seams_.prompter;
  try {
    if (const auto refusal = checks::confirmingAdd(seams_.session.db(), seams_.session.agency.code,
                                                   seams_.session.upperConsolidator, texts)) {
      using Kind = checks::AddRefusal::Kind;
      // Errors of form in the code or name go through refuseLeaving, with the same beep and
      // information message as a refused leave.
      switch (refusal->kind) {
        case Kind::EmptyName:
        case Kind::NameForm:
        case Kind::Prefix:
        case Kind::Suffix: {
          QLineEdit* box = refusal->kind == Kind::Prefix   ? prefix_
                           : refusal->kind == Kind::Suffix ? suffix_
                                                           : name_;
          refuseLeaving(box, refusal->message);
          return;
        }
        // Duplicates get a warning instead, and the focus goes to the code part that can be typed,
        // or to the name.
        case Kind::CodeExists:
        case Kind::NameExists: {
          prompter.alertWarning(refusal->message);
          QLineEdit* box = refusal->kind == Kind::CodeExists ? typedCodeBox() : name_;
          box->setFocus(Qt::OtherFocusReason);
          box->selectAll();
          return;
        }
        // A reversed pair is put back to the defaults the dialog opened with, not to the user's
        // choice.
        case Kind::PeriodsReversed:
          prompter.alertWarning(refusal->message);
          first_->setCurrentText(QStringLiteral("1"));
          last_->setCurrentText(kThroughPayablesText);
          first_->setFocus(Qt::OtherFocusReason);
          return;
      }
    }
    std::optional<Failure> fileFailure;
    {
      // The busy cursor is scoped to the write, so it is gone before any failure message appears.
      const BusyCursor busy;
      // The stored code joins the two parts: prefix "12" and suffix "345" give "12345".
      fileFailure = SubordinateList(seams_.session)
                        .add({texts.prefix + texts.suffix, texts.name, texts.firstPeriod,
                              checks::storedLastPeriod(texts.lastPeriod)});
    }
    // The agency is stored; only UNIT.TXT is behind, and the next change writes it again.
    if (fileFailure) showFailure(prompter, *fileFailure);
  } catch (const Failure& failure) {
    showFailure(prompter, failure);  // nothing was stored; the window stays
    return;
  }
  // The dialog is accepted even after a file failure, because the agency itself is stored.
  accept();
}

void frmUnitAdd::reject() {
  try {
    // A failure is shown, but the dialog still closes.
    SubordinateList(seams_.session).restoreAfterCancelledAdd();
  } catch (const Failure& failure) {
    showFailure(seams_.prompter, failure);
  }
  QDialog::reject();
}

}  // namespace varnholt
