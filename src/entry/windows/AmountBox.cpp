/*
 * Implements the entry form's amount box on top of QLineEdit. Key presses are filtered so that
 * only the printable characters passed by amount_entry::keptCharacters are inserted. Every text
 * change that follows runs through applyChangeRule, which moves the caret to the end, turns the
 * text red, reformats it, and replaces an overlong text with a selected "0". The applying_ flag is
 * set for the length of a rule run or of a showAmount call, so the setText calls made inside them
 * do not re-enter the rule. Focus events select the whole text when the box is entered and emit
 * left only when the focus really moves away.
 */
#include "entry/windows/AmountBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include "common/widgets/WindowSupport.h"
#include "entry/AmountEntry.h"
#include "store/AmountText.h"

namespace varnholt {

// The textChanged connection is made after setText("0"), so the initial text neither emits changed
// nor turns red.
AmountBox::AmountBox(bool totalBox, QWidget* parent) : QLineEdit(parent), totalBox_(totalBox) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  // Amounts are typed on a Latin keyboard; nothing reaches the box but through the keys.
  setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
  setContextMenuPolicy(Qt::NoContextMenu);
  setDragEnabled(false);
  setAcceptDrops(false);
  // Sums in disabled boxes must stay easy to read.
  QPalette p = palette();
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x40, 0x40, 0x40));
  setPalette(p);
  setText(QStringLiteral("0"));
  connect(this, &QLineEdit::textChanged, this, &AmountBox::applyChangeRule);
}

void AmountBox::showAmount(double value) {
  {
    // While the guard is set, applyChangeRule returns at once for this setText. A stored figure
    // therefore neither emits changed nor is reformatted or checked for length, and it is shown
    // whole. The colour goes back to black after the guard ends.
    const QScopedValueRollback guard(applying_, true);
    setText(groupedAmount(value));
  }
  setTextColour(Qt::black);
}

double AmountBox::amount() const {
  return amount_entry::value(text()).value_or(0.0);
}

bool AmountBox::signAccepted() const {
  return amount_entry::signAccepted(text());
}

void AmountBox::applyChangeRule(const QString& text) {
  // Calls caused by the setText calls below are ignored. The rollback guard clears the flag again
  // on every return path.
  if (applying_) return;
  const QScopedValueRollback guard(applying_, true);
  setCursorPosition(static_cast<int>(text.size()));
  // changed is emitted before the reformat, so its handlers still see the text as the user left
  // it.
  emit changed();
  setTextColour(Qt::red);
  const QString formatted = amount_entry::formatted(text);
  if (formatted != text) setText(formatted);
  // The reset to "0" happens inside the guard, so it does not emit changed again. The red colour
  // set above remains.
  if (amount_entry::tooLong(formatted, totalBox_)) {
    emit overflowed();
    setText(QStringLiteral("0"));
    selectAll();
    return;
  }
  setCursorPosition(static_cast<int>(formatted.size()));
}

void AmountBox::setTextColour(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::Active, QPalette::Text, colour);
  p.setColor(QPalette::Inactive, QPalette::Text, colour);
  setPalette(p);
}

void AmountBox::keyPressEvent(QKeyEvent* event) {
  // Backspace always removes the last character through setText, whatever the caret position or
  // selection. The resulting textChanged runs the change rule.
  if (event->key() == Qt::Key_Backspace) {
    setText(amount_entry::withoutLastCharacter(text()));
    return;
  }
  // Nothing comes in or goes out but through the rules above.
  if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
      event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
      event->matches(QKeySequence::DeleteStartOfWord) ||
      event->matches(QKeySequence::DeleteEndOfWord) ||
      event->matches(QKeySequence::DeleteEndOfLine) ||
      event->matches(QKeySequence::DeleteCompleteLine)) {
    return;
  }
  const QString typed = event->text();
  // Keys with printable text are filtered; a key whose characters are all refused does nothing.
  // Keys with no printable text, such as the arrows, fall through to QLineEdit.
  if (!typed.isEmpty() && typed.front().isPrint()) {
    const QString kept = amount_entry::keptCharacters(typed);
    if (!kept.isEmpty()) insert(kept);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void AmountBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  selectAll();
  // A click places the caret after the focus arrived; select once it has.
  if (event->reason() == Qt::MouseFocusReason) selectAllSoon(*this);
}

void AmountBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
      emit left(this);
      break;
    default:  // another window or a popup took the focus for a while
      break;
  }
}

}  // namespace varnholt
