#pragma once

#include <initializer_list>

class QDialog;
class QLayout;
class QPushButton;
class QWidget;

namespace varnholt {

// How the agency windows are laid out: their content above a centred row of buttons, the window
// as large as its content.
namespace window_layout {

// A form: the grid of captioned boxes, then the buttons, each wide enough for four characters.
void form(QDialog& window, QLayout* fields, std::initializer_list<QPushButton*> buttons);

// A list: the grid, then the buttons, each a little larger than its text.
void list(QDialog& window, QWidget& grid, std::initializer_list<QPushButton*> buttons);

}  // namespace window_layout
}  // namespace varnholt
