#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QDialog;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace varnholt {

// Pieces shared by the add and edit windows of the agency list.
namespace unit_form {

// Keys in a code or period box: digits pass, every other character is swallowed (keys that type
// nothing keep their meaning). In a code box Backspace takes off the last character wherever
// the caret is.
class DigitKeys : public QObject {
 public:
  DigitKeys(QObject* parent, bool backspaceTakesLast)
      : QObject(parent), backspaceTakesLast_(backspaceTakesLast) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool backspaceTakesLast_;
};

// A box that selects its whole text whenever it gets the focus.
void selectAllOnFocus(QLineEdit& box);

// A code box: at most `length` digits, the caret kept at the end, Latin input.
void makeCodeBox(QLineEdit& box, int length);

// A period box: a drop-down list of "1".."12" (first period) or "1".."11" and "12月及應付數"
// (last period), in which digits may also be typed.
QComboBox* makePeriodBox(QDialog& window, const QString& objectName, bool last);

// The name box: 20 characters, wide enough for them, its whole text selected on focus.
void makeNameBox(QLineEdit& box);

// The rows both windows share: "機關代碼" (caption lblPmt(`codeCaption`), buddy `codeBuddy`)
// with `code`, "機關名稱" with the name box, "起始月份" and "截止月份" with the period boxes, each
// followed by "月".
QGridLayout* makeFormGrid(QDialog& window, int codeCaption, QWidget& code, QWidget& codeBuddy,
                          QLineEdit& name, QComboBox& first, QComboBox& last);

// The two period boxes of a window and their rules when left: a first period outside 1..12
// becomes "1", a last period outside 1..`highest` becomes "12月及應付數" (both keep the focus),
// a last period 12 becomes "12月及應付數".
class PeriodBoxes : public QObject {
 public:
  PeriodBoxes(QDialog& window, QComboBox& first, QComboBox& last, int highest);

  // Applies the rules to both boxes as if they were left; false when one keeps the focus (it
  // has been given it).
  bool settle();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Applies the rule of `box`; true when the box keeps the focus.
  bool applyRule(QComboBox& box);

  QDialog& window_;
  QComboBox& first_;
  QComboBox& last_;
  int highest_;
};

}  // namespace unit_form
}  // namespace varnholt
