/*
 * Keeps one caption list per report letter and derives both the grid header captions and the
 * entry-form labels from it. A sub-item is stored as group, kDash and item, and EntryBoxLabels
 * splits it apart again to decide indentation. isAddedColumn and addedSum apply the TOTAL rule
 * over the same column indices.
 */
#include "store/ColumnModel.h"

#include "store/ReportLayout.h"

namespace varnholt {

namespace {

// EntryBoxLabels finds sub-items by this exact text, so a caption built without it reads as a
// standalone item.
const QString kDash = QStringLiteral("－\n");

QStringList grouped(const QString& group, std::initializer_list<const char16_t*> items) {
  QStringList result;
  for (const char16_t* item : items) result.append(group + kDash + QString::fromUtf16(item));
  return result;
}

// Letters other than A-D give an empty list, which both public builders return as empty. B has 17
// columns: index 0 人事費, 1 its sub-item, 2 業務費, 3-8 its sub-items, 9-15 the grants, 16 債務費.
QStringList amountCaptions(QChar letter) {
  const QString grants = QStringLiteral("獎補助及損失");
  switch (letter.unicode()) {
    case 'B':
      return QStringList{QStringLiteral("人事費")} +
             grouped(QStringLiteral("人事費"), {u"退休退職給付"}) +
             QStringList{QStringLiteral("業務費")} +
             grouped(QStringLiteral("業務費"), {u"兼職費", u"臨時人員酬金", u"按日按件計資酬金",
                                                u"土地租金", u"稅捐及規費", u"保險費"}) +
             grouped(grants, {u"對國內團體之捐助", u"對外之捐助", u"對特種基金之補助", u"差額補貼",
                              u"社會保險負擔", u"社會福利津貼及濟助", u"其他"}) +
             QStringList{QStringLiteral("債務費")};
    case 'D':
      return QStringList{QStringLiteral("人事費"), QStringLiteral("業務費")} +
             grouped(grants, {u"對國內團體之捐助", u"對外之捐助", u"對特種基金之補助", u"差額補貼",
                              u"社會保險負擔", u"社會福利津貼及濟助", u"其他"}) +
             QStringList{QStringLiteral("債務費")};
    case 'A':
    case 'C':
      return grouped(QStringLiteral("設備及投資"),
                     {u"土地", u"房屋建築及設備費", u"公共建設及設施費", u"機械設備費",
                      u"運輸設備費", u"資訊軟硬體設備費", u"雜項設備費", u"權利", u"投資"}) +
             grouped(grants, {u"對國內團體之捐助", u"對外之捐助", u"對特種基金之補助", u"其他"});
    default:
      return {};
  }
}

}  // namespace

// The letter is upper-cased first, so 'b' works like 'B'.
QStringList SetColumnCaptions(QChar letter, bool consolidatingAgency) {
  const QStringList amounts = amountCaptions(letter.toUpper());
  if (amounts.isEmpty()) return {};
  return QStringList{consolidatingAgency ? QStringLiteral("機關代碼") : QStringLiteral("　　"),
                     QStringLiteral("合計")} +
         amounts;
}

QStringList EntryBoxLabels(QChar letter) {
  const QChar upper = letter.toUpper();
  const QStringList amounts = amountCaptions(upper);
  if (amounts.isEmpty()) return {};
  // A letter that gets here and is not A, B or C must be D, because every other letter returned
  // empty above.
  const QString total = upper == QLatin1Char('A')   ? QStringLiteral("當年度資本合計")
                        : upper == QLatin1Char('B') ? QStringLiteral("當年度經常門合計")
                        : upper == QLatin1Char('C') ? QStringLiteral("以前年度資本門合計")
                                                    : QStringLiteral("以前年度經常門合計");
  const QChar space(0x3000);
  QStringList labels{total};
  QString standalone;  // the last item without a group
  QString dashGroup;   // the group of the last dash item
  // Traced for B: "人事費" stands alone, and its sub-item's group equals it, so 退休退職給付 gets two
  // spaces. The first grant's group matches neither tracker, so it reads "獎補助及損失－對國內團體之捐助". Later
  // grants get seven spaces: the group's six characters plus one for the dash.
  for (const QString& caption : amounts) {
    const qsizetype dash = caption.indexOf(kDash);
    if (dash < 0) {
      labels.append(caption);
      standalone = caption;
      dashGroup.clear();
      continue;
    }
    const QString group = caption.left(dash);
    const QString item = caption.mid(dash + kDash.size());
    if (group == standalone) {
      labels.append(QString(2, space) + item);  // an "of which" figure of the item above
    } else if (group == dashGroup) {
      labels.append(QString(group.size() + 1, space) + item);
    } else {
      labels.append(group + QStringLiteral("－") + item);
      dashGroup = group;
      standalone.clear();
    }
  }
  return labels;
}

// Any letter other than B, including letters without columns, counts every index as added.
bool isAddedColumn(QChar letter, int amountIndex) {
  if (letter.toUpper() != QLatin1Char('B')) return true;
  // A2 and A4..A9 are "of which" figures of A1 and A3.
  return amountIndex == 0 || amountIndex == 2 || amountIndex >= 9;
}

// For B with amounts 100, 30, 50 followed by zeros, the sum is 150, because index 1 is skipped.
double addedSum(QChar letter, const std::vector<double>& amounts) {
  double sum = 0;
  for (size_t k = 0; k < amounts.size(); ++k) {
    if (isAddedColumn(letter, static_cast<int>(k))) sum += amounts[k];
  }
  return sum;
}

}  // namespace varnholt
