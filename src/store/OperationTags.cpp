/*
 * Reads and builds the operation tag texts. Menu tags end in a prefix and a menu number 1..4. A
 * number maps to a report letter through kMenuOrder, and a letter maps back to its number through
 * reportLayout's menuNumber.
 */
#include "store/OperationTags.h"

#include "store/ReportLayout.h"

namespace varnholt {

namespace {

// The letter of a tag that ends in `prefix` and a menu number 1..4 ("3B21" with "B2" gives B).
QChar letterOfSuffix(const QString& tag, const QString& prefix) {
  // The prefix plus one digit: "3B21" with "B2" takes "B21", and its digit 1 gives B. "B2" alone
  // is too short, and "B25" gives 5, so both give null.
  const qsizetype length = prefix.size() + 1;
  if (tag.size() < length) return {};
  const QString suffix = tag.right(length);
  if (!suffix.startsWith(prefix)) return {};
  return OperationTags::letterOfMenuNumber(suffix.back().digitValue());
}

}  // namespace

void OperationTags::clearTopMenus() {
  menA.clear();
  menB.clear();
  menC.clear();
  menE.clear();
}

std::optional<int> OperationTags::consolidatedPeriod() const {
  // Only leading digits count: "B21" has none and gives nothing, and "14B1" gives 14, which is out
  // of range, so also nothing.
  qsizetype digits = 0;
  while (digits < menB.size() && menB[digits].isDigit()) ++digits;
  if (digits == 0) return std::nullopt;
  const int period = menB.left(digits).toInt();
  if (period < 1 || period > 13) return std::nullopt;
  return period;
}

QChar OperationTags::consolidatedLetter() const {
  return letterOfSuffix(menB, QStringLiteral("B2"));
}

QChar OperationTags::dataEntryLetter() const {
  // Only the bare two-character tag counts, so a longer text that merely ends in "A1" is not read
  // as data entry; "A5" passes the length but its 5 gives null.
  return menA.size() == 2 ? letterOfSuffix(menA, QStringLiteral("A")) : QChar();
}

QChar OperationTags::queryLetter() const {
  return menE.size() == 2 ? letterOfSuffix(menE, QStringLiteral("E")) : QChar();
}

// reportLayout throws Failure for a letter other than A..D in either case, so this function and
// the two below throw for such a letter too.
QString OperationTags::dataEntryTag(QChar letter) {
  return QStringLiteral("A") + QString::number(menuNumberOfLetter(letter));
}

QString OperationTags::editOperation(QChar letter) {
  return QStringLiteral("B2") + QString::number(menuNumberOfLetter(letter));
}

QString OperationTags::queryOperation(QChar letter) {
  return QStringLiteral("E") + QString::number(menuNumberOfLetter(letter));
}

QChar OperationTags::letterOfMenuNumber(int number) {
  if (number < 1 || number > 4) return {};
  // The number indexes kMenuOrder from zero: 3 gives 'D'.
  return QLatin1Char(kMenuOrder[static_cast<size_t>(number - 1)]);
}

int OperationTags::menuNumberOfLetter(QChar letter) {
  return reportLayout(letter).menuNumber;
}

QString monthText(int period) {
  return QString::number(period);
}

QString periodDisplay(int period) {
  return period == 13 ? kPayablesLabel : QString::number(period);
}

}  // namespace varnholt
