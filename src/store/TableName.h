#pragma once

#include <QChar>
#include <QString>

namespace varnholt {

// The name of a table of the database. Names are built and validated only here, so that
// nothing from outside can change what a statement does: a month table is five digits, a
// period 1-13 and a report letter ("370003B"), a cumulative table five digits and a letter
// ("37000B"), the rest are fixed names. Names compare without regard to letter case.
class TableName {
 public:
  static TableName report(QChar letter);  // A, B, C, D
  static TableName month(const QString& agencyCode, int period, QChar letter);
  static TableName cumulative(const QString& agencyCode, QChar letter);
  static TableName scratch(QChar letter);  // TEMPA..TEMPD
  static TableName who() { return TableName(QStringLiteral("WHO")); }
  static TableName unit() { return TableName(QStringLiteral("UNIT")); }
  static TableName unitTemp() { return TableName(QStringLiteral("UNITTEMP")); }
  static TableName allIn() { return TableName(QStringLiteral("ALLIN")); }
  static TableName notIn() { return TableName(QStringLiteral("NOTIN")); }
  static TableName errLog() { return TableName(QStringLiteral("ErrLog")); }

  // Accepts any valid name of the forms above (e.g. a name read from a tag); throws Failure.
  static TableName parse(const QString& name);

  // True when `code` is five ASCII digits.
  static bool isAgencyCode(const QString& code);

  const QString& text() const { return text_; }
  // The name quoted for a statement: "370003B".
  QString quoted() const { return QLatin1Char('"') + text_ + QLatin1Char('"'); }
  // The report letter of a report-shaped table (A-D, month, cumulative, TEMPx); null otherwise.
  QChar letter() const;

  bool operator==(const TableName& other) const {
    return text_.compare(other.text_, Qt::CaseInsensitive) == 0;
  }

 private:
  explicit TableName(QString text) : text_(std::move(text)) {}
  QString text_;
};

}  // namespace varnholt
