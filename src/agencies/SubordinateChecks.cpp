/*
 * Holds the add and edit window rules of the agency list as functions that return a message or
 * refusal instead of showing it. `codeBoxes` decides which code parts are typed, and
 * `leavingPrefix` and `leavingSuffix` check those parts. The period functions correct the period
 * boxes. `confirmingAdd` repeats the box checks in a fixed order before querying UNIT for a
 * duplicate code or name.
 */
#include "agencies/SubordinateChecks.h"

#include <cmath>

#include "agencies/AgencyList.h"
#include "store/AgencyNames.h"
#include "store/Database.h"

namespace varnholt::subordinatechecks {

namespace {

const QString kThousands = QStringLiteral("000");

// A whole number first..last, or nothing.
std::optional<int> wholeNumberIn(const QString& text, int first, int last) {
  const double value = valueOfText(text);
  // A fraction is refused as well as an out-of-range value: with 1..12, both "3.5" and "13" give
  // nothing.
  if (value < first || value > last || value != std::floor(value)) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

CodeBoxes codeBoxes(const QString& ownCode, bool upperConsolidator) {
  // The upper consolidator is tested before the code 99000, so it decides when both hold.
  if (upperConsolidator) return {QString(), kThousands, true, false};
  if (ownCode == QLatin1String("99000")) return {QString(), QString(), true, true};
  return {ownCode.left(2), QString(), false, true};
}

std::optional<QString> leavingPrefix(const QString& ownCode, const QString& text) {
  // A prefix shorter than two characters, or equal to the working agency's own prefix, is refused:
  // for own code 12000, "12" fails.
  if (text.size() < 2 || text == ownCode.left(2)) return QStringLiteral("機關代碼前二碼錯誤");
  return std::nullopt;
}

std::optional<QString> leavingSuffix(const QString& text) {
  if (text == kThousands || text.size() < 3) return QStringLiteral("機關代碼後三碼錯誤");
  return std::nullopt;
}

std::optional<QString> nameForm(const QString& text) {
  return agencyNameForm(text);
}

std::optional<QString> leavingName(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("機關名稱不可為空白");
  return nameForm(text);
}

PeriodBox leavingFirstPeriod(const QString& text) {
  if (const auto period = wholeNumberIn(text, 1, 12)) return {QString::number(*period), false};
  return {QStringLiteral("1"), true};
}

PeriodBox leavingLastPeriod(const QString& text, int highest) {
  const auto period = wholeNumberIn(text, 1, highest);
  if (!period) return {kThroughPayablesText, true};
  // With `highest` 13, a typed 13 stays "13"; only 12 turns into the payables text.
  if (*period == 12) return {kThroughPayablesText, false};
  return {QString::number(*period), false};
}

double periodValue(const QString& text) {
  return valueOfText(text);
}

QString storedLastPeriod(const QString& text) {
  if (text == kThroughPayablesText || text == QLatin1String("12")) return QStringLiteral("13");
  return text;
}

std::optional<AddRefusal> confirmingAdd(Database& db, const QString& ownCode,
                                        bool upperConsolidator, const NewAgencyTexts& texts) {
  using Kind = AddRefusal::Kind;
  if (texts.name.isEmpty())
    return AddRefusal{Kind::EmptyName, QStringLiteral("機關名稱不可為空白")};
  if (auto message = nameForm(texts.name)) return AddRefusal{Kind::NameForm, *message};
  // The boxes' own checks again: a code that is not five digits is never stored, however the
  // button was reached.
  const CodeBoxes boxes = codeBoxes(ownCode, upperConsolidator);
  if (boxes.prefixTyped) {
    if (auto message = leavingPrefix(ownCode, texts.prefix))
      return AddRefusal{Kind::Prefix, *message};
  }
  if (boxes.suffixTyped) {
    if (auto message = leavingSuffix(texts.suffix)) return AddRefusal{Kind::Suffix, *message};
  }
  // An upper consolidator's typed "35" joins the fixed "000" to make "35000"; any other
  // consolidator's own prefix joins its typed suffix.
  const QString code = texts.prefix + texts.suffix;
  // `scalar` gives an invalid value when SELECT 1 finds no row, so a valid one means the code is
  // taken. These queries run only after the local checks pass.
  if (db.scalar(QStringLiteral("SELECT 1 FROM UNIT WHERE U_NO = ?1"), {code}).isValid()) {
    return AddRefusal{Kind::CodeExists, QStringLiteral("機關代碼已存在，請重新設定或放棄。")};
  }
  if (db.scalar(QStringLiteral("SELECT 1 FROM UNIT WHERE U_NAME = ?1"), {texts.name}).isValid()) {
    return AddRefusal{Kind::NameExists, QStringLiteral("機關名稱已存在，請重新設定或放棄。")};
  }
  // The periods are compared as numbers, so first "5" with last "3" is refused, while equal
  // periods pass.
  if (periodValue(texts.lastPeriod) < periodValue(texts.firstPeriod)) {
    return AddRefusal{Kind::PeriodsReversed,
                      QStringLiteral("起始月份大於截止月份，請重新設定或放棄。")};
  }
  return std::nullopt;
}

std::optional<EditRefusal> confirmingEdit(const QString& name, const QString& firstPeriod,
                                          const QString& lastPeriod) {
  using Kind = EditRefusal::Kind;
  // Unlike adding, editing checks neither the code nor whether the name is already used.
  if (name.isEmpty()) return EditRefusal{Kind::EmptyName, QStringLiteral("請輸入機關名稱 ! ")};
  if (auto message = nameForm(name)) return EditRefusal{Kind::NameForm, *message};
  if (periodValue(lastPeriod) < periodValue(firstPeriod)) {
    return EditRefusal{Kind::PeriodsReversed, QStringLiteral("起始月份大於截止月份，請重設定。")};
  }
  return std::nullopt;
}

}  // namespace varnholt::subordinatechecks
