#pragma once

#include <QChar>
#include <QString>
#include <map>
#include <optional>

namespace varnholt {

class Database;

// The subordinates as the import filters see them: for the numeric value of each UNIT code, the
// first and last period of the first row with that value (texts read through val()).
class SubordinatePeriods {
 public:
  struct Periods {
    double first = 0;
    double last = 0;
  };

  static SubordinatePeriods read(Database& db);
  void add(const QString& code, const QString& first, const QString& last);
  // The periods of the subordinate whose code has the numeric value of `code`; null when none.
  const Periods* find(const QString& code) const;
  const Periods* find(double value) const;

 private:
  std::map<double, Periods> byValue_;
};

// A table file's name taken apart: "370013B.TXT" is agency 37001, month 3, table b.
struct TableFileName {
  QString agencyCode;
  int month = 0;
  QChar letter;  // a, b, c or d

  // The consolidation message key of the file: agency code + month + letter ("370013b").
  QString messageKey() const { return messageKeyOf(agencyCode); }
  // The key of a row of the file with another code.
  QString messageKeyOf(const QString& code) const { return code + QString::number(month) + letter; }
};

// Which files of DOWNLOAD the import of the working agency takes for the chosen month, by their
// names. An archive (agency code, month, sender kind letter, system year, ".zip") must come from
// a subordinate in UNIT due in that month and be for exactly the chosen month; a table file
// (agency code, month, table letter, ".TXT") from a subordinate due in its month, for the chosen
// month or an earlier one. Which senders count as subordinates depends on the working agency:
// an ordinary consolidating agency takes the individual agencies of its own two-digit group,
// an upper consolidating agency the consolidating agencies of other groups (never 63-69 or 99),
// agency 99000 every agency but the consolidating ones whose fourth and fifth digits are "00"
// (those ending in 900 excepted). Nobody takes its own files.
class ImportRules {
 public:
  ImportRules(QString ownCode, bool upperConsolidator, int chosenMonth,
              SubordinatePeriods subordinates);

  bool acceptsArchive(const QString& name) const;
  // The table file's parts when the import takes it; nothing otherwise.
  std::optional<TableFileName> acceptedTableFile(const QString& name) const;

 private:
  // Rules shared by archives and table files: a subordinate (its periods), not the working
  // agency, and of the kind the working agency consolidates.
  const SubordinatePeriods::Periods* sender(const QString& name) const;

  QString ownCode_;
  bool upper_;
  int chosenMonth_;
  SubordinatePeriods subordinates_;
};

}  // namespace varnholt
