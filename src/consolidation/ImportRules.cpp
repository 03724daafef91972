/*
 * Decides from file names alone which files of DOWNLOAD an import takes. SubordinatePeriods maps
 * each UNIT code's numeric value to its first and last period. ImportRules checks a name in two
 * steps: sender() checks the five-digit code prefix against those periods and the working agency's
 * kind, then acceptsArchive or acceptedTableFile checks the name's length, its suffix and its
 * month.
 */
#include "consolidation/ImportRules.h"

#include "store/Database.h"
#include "store/Session.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

const QString kAgency99000 = QStringLiteral("99000");

// A month as the report writer spells it in names: 1..13 without a leading zero.
std::optional<int> monthOfName(QStringView text) {
  // Rejects "0", "03" and anything longer than two characters before parsing, so only spellings
  // from 1 to 13 get through.
  if (text.isEmpty() || text.size() > 2 || text.front() == QLatin1Char('0')) return std::nullopt;
  int month = 0;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    month = month * 10 + c.digitValue();
  }
  if (month < 1 || month > 13) return std::nullopt;
  return month;
}

bool due(const SubordinatePeriods::Periods& periods, int month) {
  // Both ends are inclusive: periods 3 to 5 make months 3, 4 and 5 due.
  return periods.first <= month && month <= periods.last;
}

}  // namespace

SubordinatePeriods SubordinatePeriods::read(Database& db) {
  SubordinatePeriods list;
  // Rows are read in rowid order and add() uses try_emplace, so when two codes have the same
  // numeric value, the earlier UNIT row wins.
  for (const QVariantList& row :
       db.rows(QStringLiteral("SELECT U_NO, B_MON, E_MON FROM UNIT ORDER BY rowid"))) {
    list.add(row[0].toString(), row[1].toString(), row[2].toString());
  }
  return list;
}

void SubordinatePeriods::add(const QString& code, const QString& first, const QString& last) {
  byValue_.try_emplace(valueOfText(code), Periods{valueOfText(first), valueOfText(last)});
}

const SubordinatePeriods::Periods* SubordinatePeriods::find(const QString& code) const {
  return find(valueOfText(code));
}

const SubordinatePeriods::Periods* SubordinatePeriods::find(double value) const {
  const auto found = byValue_.find(value);
  return found == byValue_.end() ? nullptr : &found->second;
}

ImportRules::ImportRules(QString ownCode, bool upperConsolidator, int chosenMonth,
                         SubordinatePeriods subordinates)
    : ownCode_(std::move(ownCode)),
      upper_(upperConsolidator),
      chosenMonth_(chosenMonth),
      subordinates_(std::move(subordinates)) {}

const SubordinatePeriods::Periods* ImportRules::sender(const QString& name) const {
  const QStringView code = QStringView(name).left(5);
  // Only a name that begins with an agency code can come from a subordinate.
  int value = 0;
  // Any non-digit among the first five characters rejects the name; a name shorter than five
  // characters gets past this loop but fails the size check below.
  for (QChar c : code) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return nullptr;
    value = value * 10 + c.digitValue();
  }
  // The code is compared to the own code as text, while the lookup below uses its numeric value.
  if (code.size() != 5 || code == ownCode_) return nullptr;
  const SubordinatePeriods::Periods* periods = subordinates_.find(value);
  if (periods == nullptr) return nullptr;
  const QStringView group = code.left(2);
  const QStringView middle = code.mid(2, 3);
  if (upper_) {
    static const QStringList foreignGroups{
        QStringLiteral("63"), QStringLiteral("64"), QStringLiteral("65"), QStringLiteral("66"),
        QStringLiteral("67"), QStringLiteral("68"), QStringLiteral("69"), QStringLiteral("99")};
    if (middle != QLatin1String("000") || foreignGroups.contains(group)) return nullptr;
  } else if (ownCode_ == kAgency99000) {
    // For example, "37000" is rejected, while "37900" and "37001" are kept.
    if (code.mid(3, 2) == QLatin1String("00") && code[2] != QLatin1Char('9')) {
      return nullptr;
    }
  } else if (group != QStringView(ownCode_).left(2) || middle == QLatin1String("000")) {
    return nullptr;
  }
  return periods;
}

bool ImportRules::acceptsArchive(const QString& name) const {
  const SubordinatePeriods::Periods* periods = sender(name);
  // The suffix test here ignores case, but the year plus ".zip" test below is case-sensitive.
  if (periods == nullptr || !name.endsWith(QLatin1String("zip"), Qt::CaseInsensitive)) return false;
  if (!name.endsWith(Session::kSystemYear + QStringLiteral(".zip"))) return false;
  // Code, month, sender kind letter, year and ".zip": 14 characters for a one-digit month.
  if (name.size() != 14 && name.size() != 15) return false;
  // The month runs from just after the code to the sender letter: one character for a 14-character
  // name, two for a 15-character name.
  const std::optional<int> month = monthOfName(QStringView(name).mid(5, name.size() - 14 + 1));
  return month && due(*periods, *month) && *month == chosenMonth_;
}

std::optional<TableFileName> ImportRules::acceptedTableFile(const QString& name) const {
  const SubordinatePeriods::Periods* periods = sender(name);
  if (periods == nullptr || !name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
    return std::nullopt;
  }
  // Code, month, table letter and ".TXT": 11 characters for a one-digit month.
  if (name.size() != 11 && name.size() != 12) return std::nullopt;
  const std::optional<int> month = monthOfName(QStringView(name).mid(5, name.size() - 11 + 1));
  // The letter sits just before ".TXT": "3700113B.TXT" gives month "13" and letter b.
  const QChar letter = name.at(name.size() - 5).toLower();
  // Unlike archives, table files of earlier months also pass, as long as the sender was due in
  // that month.
  if (!month || !due(*periods, *month) || *month > chosenMonth_) return std::nullopt;
  if (letter < QLatin1Char('a') || letter > QLatin1Char('d')) return std::nullopt;
  return TableFileName{name.left(5), *month, letter};
}

}  // namespace varnholt
