/*
 * Holds the four report layouts in menu order and looks one up by letter; it also gives the column
 * names and the period row labels.
 */
#include "store/ReportLayout.h"

#include "common/Failure.h"

namespace varnholt {

namespace {

const std::array<ReportLayout, 4>& layouts() {
  // The menu numbers 1..4 follow the array's B, A, D, C order, matching kMenuOrder.
  static const std::array<ReportLayout, 4> all{{
      {QLatin1Char('B'), QLatin1Char('b'), 1, QStringLiteral("當年度經常門"), 8},
      {QLatin1Char('A'), QLatin1Char('a'), 2, QStringLiteral("當年度資本門"), 4},
      {QLatin1Char('D'), QLatin1Char('d'), 3, QStringLiteral("以前年度經常門"), 1},
      {QLatin1Char('C'), QLatin1Char('c'), 4, QStringLiteral("以前年度資本門"), 4},
  }};
  return all;
}

}  // namespace

QStringList ReportLayout::columnNames() const {
  QStringList names{QStringLiteral("U_NO"), QStringLiteral("TOTAL")};
  for (int i = 1; i <= 9; ++i) names.append(QStringLiteral("A") + QString::number(i));
  // For B this gives U_NO, TOTAL, A1..A9 and B1..B8: 19 names, matching columnCount.
  for (int i = 1; i <= lastBColumn; ++i) names.append(QStringLiteral("B") + QString::number(i));
  return names;
}

const ReportLayout& reportLayout(QChar letter) {
  // Upper-casing lets 'b' find B; a letter outside A..D falls through to the throw.
  const QChar upper = letter.toUpper();
  for (const ReportLayout& layout : layouts()) {
    if (layout.letter == upper) return layout;
  }
  throw failures::invalidArgument(QStringLiteral("reportLayout"),
                                  QStringLiteral("報表代號 ") + QString(letter));
}

QString periodRowLabel(int period) {
  if (period == 13) return kPayablesLabel;
  return QString::number(period) + QStringLiteral("月");
}

}  // namespace varnholt
