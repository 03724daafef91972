#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

namespace varnholt {

class Database;
struct OperationTags;

// What the month chooser shows, without the window.
namespace chooser {

enum class Layout {
  AgencyChoice,  // a month or an agency: queries of a table, printing by agency (C3)
  Messages,      // consolidation messages: month and table, each with a filter box
  MonthOnly,     // every other operation
};

// The layout for the operation the tags hold.
Layout layoutFor(const OperationTags& tags);

// "1".."12" and "應付數"; entry i is period i + 1.
QStringList monthEntries();
// The previous calendar month's entry, the first entry in January and February.
int preselectedMonthIndex(const QDate& today);

// The four report-table entries of the consolidation messages, each with a leading space,
// and the key letter of an entry ("b", "a", "d", "c"; null for any other text).
QStringList tableEntries();
QChar tableKeyLetter(const QString& entry);

// The report letter whose month tables complete UNITTEMP for the operation ("E1" and "C3": B,
// "E2": A, "E3": D, "E4": C); null when the operation lists UNIT as it is.
QChar unitTempLetter(const OperationTags& tags);

// The agency entries ("code name"), in code order: from UNITTEMP rebuilt for an upper
// consolidating agency's queries and prints, else from UNIT.
QStringList agencyEntries(Database& db, const OperationTags& tags, const QString& agencyCode,
                          bool upperConsolidator);

}  // namespace chooser
}  // namespace varnholt
