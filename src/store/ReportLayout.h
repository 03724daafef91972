#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>

namespace varnholt {

// The four report tables. Every report-shaped table has the columns U_NO, TOTAL, A1..A9 and
// then B1..Bk, k depending on the letter; columns are addressed by position as well as by name.
struct ReportLayout {
  QChar letter;     // 'B', 'A', 'D', 'C'
  QChar keyLetter;  // lower case, used in consolidation message keys
  int menuNumber;   // 1..4 in the menus
  QString title;    // "當年度經常門", ...
  int lastBColumn;  // 8 for B, 4 for A and C, 1 for D

  // U_NO, TOTAL, A1..A9, B1..Bk.
  QStringList columnNames() const;
  // Number of columns including U_NO and TOTAL.
  int columnCount() const { return 2 + 9 + lastBColumn; }
  // Number of amount columns after TOTAL.
  int amountCount() const { return 9 + lastBColumn; }
};

// The layout of one letter (upper or lower case); throws Failure for any other letter.
const ReportLayout& reportLayout(QChar letter);

// The letters in the order the menus, checks and spreadsheets always use: B, A, D, C.
inline constexpr std::array<char, 4> kMenuOrder{'B', 'A', 'D', 'C'};
// The letters in alphabetical order, used where tables are set up and files written.
inline constexpr std::array<char, 4> kAlphabeticalOrder{'A', 'B', 'C', 'D'};

// Period labels of an individual agency's table rows: "累計", "1月".."12月", "應付數".
QString periodRowLabel(int period);  // 1..13
inline const QString kCumulativeLabel = QStringLiteral("累計");
inline const QString kPayablesLabel = QStringLiteral("應付數");

}  // namespace varnholt
