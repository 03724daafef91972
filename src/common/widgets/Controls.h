#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>

namespace varnholt {

// Controls carry the system's control names as object names, so that tests find them.

template <typename Widget>
Widget* named(QWidget* parent, const QString& objectName) {
  auto* widget = new Widget(parent);
  widget->setObjectName(objectName);
  return widget;
}

inline QLabel* namedLabel(QWidget* parent, const QString& objectName, const QString& text) {
  auto* label = named<QLabel>(parent, objectName);
  label->setText(text);
  return label;
}

// A button that Enter presses only when it is the window's default button.
inline QPushButton* namedButton(QWidget* parent, const QString& objectName, const QString& text) {
  auto* button = named<QPushButton>(parent, objectName);
  button->setText(text);
  button->setAutoDefault(false);
  return button;
}

// A dialog's button that Enter presses while it has the focus, as dialogs do by default (and
// the default button otherwise).
inline QPushButton* namedDialogButton(QWidget* parent, const QString& objectName,
                                      const QString& text) {
  auto* button = named<QPushButton>(parent, objectName);
  button->setText(text);
  button->setAutoDefault(true);
  return button;
}

}  // namespace varnholt
