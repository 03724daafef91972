#pragma once

#include <QLineEdit>

namespace varnholt {

// An amount box of the entry form (an element of the control array Text1). It takes only the
// digits and "-" from the keyboard; Backspace removes the last character wherever the caret
// stands; every change puts the caret at the end, colours the text red and writes the amount
// with thousands separators; a text too long for the box is reported (overflowed) and replaced
// by a selected "0"; an empty box reads "0". The whole text is selected when the box gets the
// focus.
class AmountBox : public QLineEdit {
  Q_OBJECT

 public:
  // The total box takes 13 digits, an amount box 12.
  AmountBox(bool totalBox, QWidget* parent = nullptr);

  bool isTotalBox() const { return totalBox_; }

  // Shows a stored figure in black, grouped; sums of any length show whole.
  void showAmount(double value);
  // The amount the box holds; 0 when its text is not a number (see signAccepted()).
  double amount() const;
  // The check when the focus leaves the box: at most one "-", and only in front.
  bool signAccepted() const;

 signals:
  // The user changed the text (before it is reformatted).
  void changed();
  // The formatted text is too long; when the handlers return the box reads a selected "0".
  void overflowed();
  // The user moved the focus away from the box (Tab, Enter, a click elsewhere).
  void left(AmountBox* box);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void applyChangeRule(const QString& text);
  void setTextColour(const QColor& colour);

  bool totalBox_;
  bool applying_ = false;
};

}  // namespace varnholt
