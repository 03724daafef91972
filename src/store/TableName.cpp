/*
 * Builds and validates table names. Each factory checks its parts before it composes the text: the
 * agency code must be five ASCII digits, the period must be 1-13, and the letter must be A-D in
 * either case. parse first matches the fixed names without regard to case, then tells the
 * report-shaped forms apart by length and hands each to its factory. That way a parsed name passes
 * the same checks as a built one.
 */
#include "store/TableName.h"

#include "common/Failure.h"

namespace varnholt {

namespace {

[[noreturn]] void invalid(const QString& what) {
  throw failures::invalidArgument(QStringLiteral("TableName"),
                                  QStringLiteral("資料表名稱 ") + what);
}

QChar checkedLetter(QChar letter) {
  const QChar upper = letter.toUpper();
  // The letter is folded to upper case, so 'b' yields table "B"; a letter such as 'E' or a digit
  // throws.
  if (upper < QLatin1Char('A') || upper > QLatin1Char('D')) invalid(QString(letter));
  return upper;
}

void checkCode(const QString& code) {
  if (!TableName::isAgencyCode(code)) invalid(code);
}

}  // namespace

bool TableName::isAgencyCode(const QString& code) {
  if (code.size() != 5) return false;
  for (QChar c : code) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

TableName TableName::report(QChar letter) {
  return TableName(QString(checkedLetter(letter)));
}

TableName TableName::month(const QString& agencyCode, int period, QChar letter) {
  checkCode(agencyCode);
  // A period of 1-9 gives a 7-character name ("370003B") and 10-13 an 8-character one
  // ("3700013B"); parse relies on these two lengths.
  if (period < 1 || period > 13) invalid(agencyCode + QString::number(period));
  return TableName(agencyCode + QString::number(period) + checkedLetter(letter));
}

TableName TableName::cumulative(const QString& agencyCode, QChar letter) {
  checkCode(agencyCode);
  return TableName(agencyCode + checkedLetter(letter));
}

TableName TableName::scratch(QChar letter) {
  return TableName(QStringLiteral("TEMP") + checkedLetter(letter));
}

TableName TableName::parse(const QString& name) {
  for (const TableName& fixed : {who(), unit(), unitTemp(), allIn(), notIn(), errLog()}) {
    if (fixed.text_.compare(name, Qt::CaseInsensitive) == 0) return fixed;
  }
  if (name.size() == 1) return report(name[0]);
  if (name.size() == 5 && name.startsWith(QLatin1String("TEMP"), Qt::CaseInsensitive)) {
    return scratch(name[4]);
  }
  // A six-character name is read as code plus letter, so "TEMPAB" or "ABCDEF" fails in checkCode
  // rather than here.
  if (name.size() == 6) return cumulative(name.left(5), name[5]);
  if (name.size() == 7 || name.size() == 8) {
    // For "3700013B" this takes mid(5, 2) = "13". The round trip through QString::number rejects
    // forms such as "03", " 3" or "+3", because they do not come back unchanged.
    const QString digits = name.mid(5, name.size() - 6);
    bool ok = false;
    const int period = digits.toInt(&ok);
    if (ok && digits == QString::number(period)) return month(name.left(5), period, name.back());
  }
  // invalid never returns, so control cannot fall off the end of parse.
  invalid(name);
}

QChar TableName::letter() const {
  const QChar last = text_.back().toUpper();
  // Fixed names (longer than one character, not a TEMP name, not starting with a digit) get a null
  // letter, whatever their last character.
  const bool fixedName = text_.size() > 1 &&
                         !text_.startsWith(QLatin1String("TEMP"), Qt::CaseInsensitive) &&
                         !text_[0].isDigit();
  if (fixedName || last < QLatin1Char('A') || last > QLatin1Char('D')) return {};
  return last;
}

}  // namespace varnholt
