/*
 * Lays out the agency windows as a vertical stack: the content first, then a row of buttons
 * centred between two stretches. SetFixedSize keeps the window exactly as large as the layout.
 */
#include "agencies/windows/WindowLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnholt::window_layout {

namespace {

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  row->addStretch();
  return row;
}

}  // namespace

void form(QDialog& window, QLayout* fields, std::initializer_list<QPushButton*> buttons) {
  // Every form button gets the same minimum: the width of the four-character text plus 24 pixels.
  const int width = window.fontMetrics().horizontalAdvance(QStringLiteral("儲存儲存")) + 24;
  for (QPushButton* button : buttons) button->setMinimumWidth(width);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->addLayout(fields);
  layout->addSpacing(12);
  layout->addLayout(buttonRow(buttons));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void list(QDialog& window, QWidget& grid, std::initializer_list<QPushButton*> buttons) {
  // List buttons each grow from their own size hint, so their widths can differ.
  for (QPushButton* button : buttons) button->setMinimumSize(button->sizeHint() + QSize(24, 8));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(&grid);
  layout->addLayout(buttonRow(buttons));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace varnholt::window_layout
