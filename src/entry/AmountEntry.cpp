/*
 * Typing rules of an amount box: filtering keys, backspace, formatting, length and sign checks.
 * formatted() relies on value() to parse the text and on groupedAmount to write it back, so any
 * text that value() rejects passes through unchanged.
 */
#include "entry/AmountEntry.h"

#include <QRegularExpression>
#include <cmath>

#include "store/AmountText.h"

namespace varnholt::amount_entry {

bool isAccepted(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
}

QString keptCharacters(const QString& typed) {
  QString kept;
  for (QChar c : typed) {
    if (isAccepted(c)) kept.append(c);
  }
  return kept;
}

QString withoutLastCharacter(const QString& text) {
  return text.isEmpty() ? text : text.chopped(1);
}

std::optional<double> value(const QString& text) {
  // An optional leading minus, then digits and commas with at least one digit, then an optional
  // fraction. "1,2,3" matches and gives 123; "-" and "1-" do not match.
  static const QRegularExpression number(QStringLiteral("^-?[0-9,]*[0-9][0-9,]*(\\.[0-9]*)?$"));
  if (!number.match(text).hasMatch()) return std::nullopt;
  QString plain = text;
  plain.remove(QLatin1Char(','));
  bool ok = false;
  const double result = plain.toDouble(&ok);
  if (!ok) return std::nullopt;
  return result;
}

QString formatted(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("0");
  const std::optional<double> amount = value(text);
  if (!amount) return text;
  // Whole amounts only: a fraction is rounded half away from zero, as the number format does.
  const double whole = std::round(*amount);
  // A comparison with 0 folds -0.0 into 0.0: "-0.4" rounds to -0 and is written "0", not "-0".
  return groupedAmount(whole == 0 ? 0.0 : whole);
}

bool tooLong(const QString& formattedText, bool totalBox) {
  // The length counted is that of the formatted text, commas and minus sign included.
  return formattedText.size() > (totalBox ? kTotalBoxLength : kAmountBoxLength);
}

bool signAccepted(const QString& text) {
  const qsizetype first = text.indexOf(QLatin1Char('-'));
  if (first < 0) return true;
  if (text.indexOf(QLatin1Char('-'), first + 1) >= 0) return false;
  // "-" alone fails because nothing follows it, "12-3" fails because the minus is not first, and
  // "--5" fails on the second minus.
  return first == 0 && text.size() > 1;
}

}  // namespace varnholt::amount_entry
