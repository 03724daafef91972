/*
 * Classifies agency codes against a fixed list of seven upper consolidators, and tells from the
 * first row of UNIT whether an agency list was ever entered.
 */
#include "store/AgencyKind.h"

#include <QStringList>

#include "store/Database.h"

namespace varnholt {

bool isUpperConsolidatorCode(const QString& code) {
  static const QStringList upper{QStringLiteral("63000"), QStringLiteral("64000"),
                                 QStringLiteral("65000"), QStringLiteral("66000"),
                                 QStringLiteral("67000"), QStringLiteral("68000"),
                                 QStringLiteral("69000")};
  return upper.contains(code);
}

bool agencyListNotEntered(Database& db) {
  const QVariant first = db.scalar(QStringLiteral("SELECT U_NO FROM UNIT ORDER BY rowid LIMIT 1"));
  // scalar gives an invalid QVariant when UNIT has no row, so an empty table takes the first
  // branch.
  return !first.isValid() || first.toString() == kPlaceholderCode;
}

}  // namespace varnholt
