#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <map>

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

// The buttons of the windows that list rows to add, delete and print, with their captions and
// tool tips: cmdAdd, cmdDele, cmdExcel, cmdQuit, and cmdAllShow, hidden, which a window clicks to
// refresh its list once it is shown again.
struct ListButtons {
  QPushButton* cmdAdd;
  QPushButton* cmdDele;
  QPushButton* cmdExcel;
  QPushButton* cmdQuit;
  QPushButton* cmdAllShow;
};

inline ListButtons namedListButtons(QWidget* parent) {
  const ListButtons buttons{
      namedButton(parent, QStringLiteral("cmdAdd"), QStringLiteral("新增")),
      namedButton(parent, QStringLiteral("cmdDele"), QStringLiteral("刪除")),
      namedButton(parent, QStringLiteral("cmdExcel"), QStringLiteral("貼至Excel")),
      namedButton(parent, QStringLiteral("cmdQuit"), QStringLiteral("回主畫面")),
      namedButton(parent, QStringLiteral("cmdAllShow"), QStringLiteral("秀")),
  };
  buttons.cmdAdd->setToolTip(QStringLiteral("新增一筆資料"));
  buttons.cmdDele->setToolTip(QStringLiteral("刪除一筆資料"));
  buttons.cmdExcel->setToolTip(QStringLiteral("輸出至EXCEL"));
  buttons.cmdAllShow->hide();
  return buttons;
}

// The four report-table buttons of the list windows, cmdB, cmdA, cmdD and cmdC in that order,
// made by `make` (namedButton or namedDialogButton), added to `row`; a click calls
// `chosen(letter)`.
template <typename Chosen>
std::map<QChar, QPushButton*> addTableButtons(QWidget* parent, QBoxLayout* row, Chosen chosen,
                                              QPushButton* (*make)(QWidget*, const QString&,
                                                                   const QString&) = namedButton) {
  const std::pair<char, const char16_t*> tables[] = {
      {'B', u"   當年度　經常門 "},
      {'A', u"   當年度　資本門 "},
      {'D', u"以前年度經常門"},
      {'C', u"以前年度資本門"},
  };
  std::map<QChar, QPushButton*> buttons;
  for (const auto& [table, caption] : tables) {
    const QChar letter = QLatin1Char(table);
    QPushButton* button = make(parent, QStringLiteral("cmd") + letter, QString::fromUtf16(caption));
    QObject::connect(button, &QPushButton::clicked, parent, [chosen, letter] { chosen(letter); });
    buttons[letter] = button;
    row->addWidget(button);
  }
  return buttons;
}

}  // namespace varnholt
