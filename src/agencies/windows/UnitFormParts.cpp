/*
 * Builds the parts shared by the agency add and edit windows, and the event filters that restrict
 * their boxes. DigitKeys swallows typed non-digit characters in code and period boxes.
 * makeCodeBox, makePeriodBox and makeNameBox configure the boxes, and makeFormGrid places them
 * beside numbered lblPmt captions. PeriodBoxes watches both period boxes. When the focus moves to
 * another control of the window, it rewrites an out-of-range entry and, where the rule asks,
 * queues the focus back to the box. settle applies the same rules on demand.
 */
#include "agencies/windows/UnitFormParts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>

#include "agencies/AgencyList.h"
#include "agencies/SubordinateChecks.h"
#include "common/widgets/Controls.h"
#include "common/widgets/WindowSupport.h"

namespace varnholt::unit_form {

// Returning true swallows the key. Only key presses are examined; every other event goes on to the
// default handling.
bool DigitKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // In a code box Backspace drops the last character and never reaches the box, so the caret
  // position does not matter.
  if (backspaceTakesLast_ && key->key() == Qt::Key_Backspace) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
      QString text = box->text();
      text.chop(1);
      box->setText(text);
      return true;
    }
  }
  const QString text = key->text();
  // Keys that type nothing, and the navigation and editing keys listed here, return false so the
  // box or dialog still handles them.
  if (text.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab ||
      key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape ||
      key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    return false;
  }
  // A single character from '0' to '9' passes. Any other text is swallowed, including key text
  // longer than one character.
  const bool digit = text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
  return !digit;
}

namespace {

class SelectAllOnFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The cast relies on selectAllOnFocus installing this filter only on a QLineEdit. The event
    // still goes on to the box.
    if (event->type() == QEvent::FocusIn) selectAllSoon(*static_cast<QLineEdit*>(watched));
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void selectAllOnFocus(QLineEdit& box) {
  // The filter is parented to the box, so it is deleted with the box.
  box.installEventFilter(new SelectAllOnFocus(&box));
}

void makeCodeBox(QLineEdit& box, int length) {
  box.setMaxLength(length);
  // The validator allows 0 to `length` digits, so text that arrives without a key press is held to
  // digits too.
  box.setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(length)), &box));
  box.setAttribute(Qt::WA_InputMethodEnabled, false);
  box.setInputMethodHints(Qt::ImhDigitsOnly);
  box.installEventFilter(new DigitKeys(&box, true));
  // Every text change puts the caret back at the end, which matches Backspace taking off the last
  // character.
  QObject::connect(&box, &QLineEdit::textChanged, &box,
                   [&box] { box.setCursorPosition(static_cast<int>(box.text().size())); });
}

QComboBox* makePeriodBox(QDialog& window, const QString& objectName, bool last) {
  auto* box = new QComboBox(&window);
  box->setObjectName(objectName);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setToolTip(QStringLiteral("請選取月份"));
  // Width is the through-payables text plus 48 pixels; that text is the widest item either list
  // holds.
  box->setFixedWidth(window.fontMetrics().horizontalAdvance(kThroughPayablesText) + 48);
  // The last-period list stops at 11 because kThroughPayablesText takes the place of 12. A
  // first-period box gets items 1..12; a last-period box gets 1..11 plus that text, also 12 items.
  for (int period = 1; period <= (last ? 11 : 12); ++period) box->addItem(QString::number(period));
  if (last) box->addItem(kThroughPayablesText);
  // The combo box hands its keys to its line edit itself: the filter sits on the combo box.
  box->setAttribute(Qt::WA_InputMethodEnabled, false);
  box->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
  // Passing false leaves Backspace to the line edit, so in a period box it deletes at the caret.
  box->installEventFilter(new DigitKeys(box, false));
  return box;
}

void makeNameBox(QLineEdit& box) {
  box.setMaxLength(20);
  box.setToolTip(QStringLiteral("機關名稱最多二十個中文字"));
  // Width is 21 copies of one character, one more than the 20 the box allows, plus 16 pixels.
  box.setFixedWidth(box.fontMetrics().horizontalAdvance(QString(21, QChar(0x570B))) + 16);
  selectAllOnFocus(box);
}

QGridLayout* makeFormGrid(QDialog& window, int codeCaption, QWidget& code, QWidget& codeBuddy,
                          QLineEdit& name, QComboBox& first, QComboBox& last) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(10);
  // Each caption is named lblPmt(index) and becomes the buddy of its control, so its mnemonic
  // moves the focus there.
  const auto caption = [&](int row, int index, const QString& text, QWidget& buddy) {
    QLabel* label = namedLabel(&window, QStringLiteral("lblPmt(%1)").arg(index), text);
    label->setBuddy(&buddy);
    grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
  };
  // Only the code row's caption index differs between windows; the other captions are fixed at 1,
  // 2 and 3.
  caption(0, codeCaption, QStringLiteral("機關代碼"), codeBuddy);
  grid->addWidget(&code, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
  caption(1, 1, QStringLiteral("機關名稱"), name);
  grid->addWidget(&name, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
  // A period row holds its caption, the box, and a "月" label whose own index (4 or 5) follows the
  // caption indices.
  const auto period = [&](int row, int index, const QString& text, int monthIndex, QComboBox& box) {
    caption(row, index, text, box);
    auto* line = new QHBoxLayout;
    line->addWidget(&box);
    line->addSpacing(4);
    QLabel* month =
        namedLabel(&window, QStringLiteral("lblPmt(%1)").arg(monthIndex), QStringLiteral("月"));
    month->setBuddy(&box);
    line->addWidget(month);
    line->addStretch();
    grid->addLayout(line, row, 1);
  };
  period(2, 2, QStringLiteral("起始月份"), 4, first);
  period(3, 3, QStringLiteral("截止月份"), 5, last);
  return grid;
}

// Parented to the window and filtering both boxes, the rules last as long as the window.
PeriodBoxes::PeriodBoxes(QDialog& window, QComboBox& first, QComboBox& last, int highest)
    : QObject(&window), window_(window), first_(first), last_(last), highest_(highest) {
  first_.installEventFilter(this);
  last_.installEventFilter(this);
}

bool PeriodBoxes::applyRule(QComboBox& box) {
  // The rule is chosen by identity: first_ gets the first-period rule, and every other box gets
  // the last-period rule with highest_.
  const subordinatechecks::PeriodBox left =
      &box == &first_ ? subordinatechecks::leavingFirstPeriod(box.currentText())
                      : subordinatechecks::leavingLastPeriod(box.currentText(), highest_);
  // The text is written back only when the rule changed it.
  if (left.text != box.currentText()) box.setCurrentText(left.text);
  return left.keepFocus;
}

bool PeriodBoxes::settle() {
  // The first period is checked first. The first enabled box that keeps the focus receives it, and
  // the other box is not checked. Disabled boxes are skipped.
  for (QComboBox* box : {&first_, &last_}) {
    if (box->isEnabled() && applyRule(*box)) {
      box->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  return true;
}

// Leaving a box for another control of the window applies its rule; a box that keeps the focus
// takes it back once the move has finished. The box's own drop-down list, a message box or
// another window check nothing.
bool PeriodBoxes::eventFilter(QObject* watched, QEvent* event) {
  // PopupFocusReason covers the box opening its own drop-down list, which does not count as
  // leaving it.
  if (event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    auto* box = static_cast<QComboBox*>(watched);
    QWidget* next = QApplication::focusWidget();
    // Nothing happens when the focus goes nowhere, stays in the box, or leaves the window. Only a
    // move to another control of this window applies the rule.
    if (next != nullptr && next != box && window_.isAncestorOf(next) && applyRule(*box)) {
      QPointer<QComboBox> target(box);
      // The focus is given back from the event loop, after the move has finished. The QPointer
      // turns this into nothing if the box has been destroyed in the meantime.
      QMetaObject::invokeMethod(
          box,
          [target] {
            if (target) target->setFocus(Qt::OtherFocusReason);
          },
          Qt::QueuedConnection);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace varnholt::unit_form
