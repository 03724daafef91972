/*
 * Computes what the month chooser shows from the operation tags alone: its layout, the thirteen
 * month entries and which one is preselected, the four table entries with their key letters, and
 * the agency list. The agency list comes from UNIT, or from UNITTEMP after rebuilding it for an
 * upper consolidating agency.
 */
#include "navigation/ChooserModel.h"

#include "store/Database.h"
#include "store/OperationTags.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"
#include "store/UnitTemp.h"

namespace varnholt::chooser {

Layout layoutFor(const OperationTags& tags) {
  // "B3" takes precedence. After it, any query other than "E5", or printing "C3", asks for a month
  // or an agency.
  if (tags.menB == QLatin1String("B3")) return Layout::Messages;
  if ((!tags.menE.isEmpty() && tags.menE != QLatin1String("E5")) ||
      tags.menC == QLatin1String("C3")) {
    return Layout::AgencyChoice;
  }
  return Layout::MonthOnly;
}

QStringList monthEntries() {
  QStringList entries;
  for (int month = 1; month <= 12; ++month) entries.append(QString::number(month));
  entries.append(kPayablesLabel);
  return entries;
}

// The index is the month minus two, floored at 0. In March this gives index 1, which is entry "2",
// the previous month; January and February both give 0.
int preselectedMonthIndex(const QDate& today) {
  return std::max(0, today.month() - 2);
}

QStringList tableEntries() {
  QStringList entries;
  for (char letter : kMenuOrder)
    entries.append(QLatin1Char(' ') + reportLayout(QLatin1Char(letter)).title);
  return entries;
}

// The entry must match exactly, leading space included, so only the texts built by tableEntries
// from the same kMenuOrder give a letter. Any other text returns a null QChar.
QChar tableKeyLetter(const QString& entry) {
  for (char letter : kMenuOrder) {
    const ReportLayout& layout = reportLayout(QLatin1Char(letter));
    if (entry == QLatin1Char(' ') + layout.title) return layout.keyLetter;
  }
  return {};
}

QChar unitTempLetter(const OperationTags& tags) {
  // Printing "C3" always uses report letter 'B', before any query letter is consulted.
  if (tags.menC == QLatin1String("C3")) return QLatin1Char('B');
  return tags.queryLetter();
}

QStringList agencyEntries(Database& db, const OperationTags& tags, const QString& agencyCode,
                          bool upperConsolidator) {
  QString table = QStringLiteral("UNIT");
  // Only upper consolidators rebuild UNITTEMP. When there is no letter, they read UNIT like every
  // other agency.
  if (upperConsolidator) {
    const QChar letter = unitTempLetter(tags);
    if (!letter.isNull()) {
      RebuildUnitTemp(db, agencyCode, letter);
      table = QStringLiteral("UNITTEMP");
    }
  }
  QStringList entries;
  for (const QVariantList& row : db.rows(QStringLiteral("SELECT U_NO, U_NAME FROM ") + table +
                                         QStringLiteral(" ORDER BY U_NO"))) {
    // Column 0 is the code and column 1 is the name, joined with one space.
    entries.append(row[0].toString() + QLatin1Char(' ') + row[1].toString());
  }
  return entries;
}

}  // namespace varnholt::chooser
