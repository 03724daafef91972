#pragma once

#include <QString>

namespace varnholt {

class Database;

// The consolidated data of one subordinate agency that its place in the agency list no longer
// covers. Codes go into the statements as bound values; the caller holds the transaction.
namespace periodcleanup {

// Narrowed periods: the agency's rows in the four cumulative tables of `ownCode` (they are
// rebuilt from the months), its rows in the month tables of periods 1..12 outside
// `first`..`last` (period 13 is never touched), and its consolidation messages of periods
// outside `first`..`last`.
void removeOutside(Database& db, const QString& ownCode, const QString& agencyCode, double first,
                   double last);

// A deleted agency: its rows in the cumulative tables and the month tables of periods 1..12,
// and all its consolidation messages.
void removeAll(Database& db, const QString& ownCode, const QString& agencyCode);

}  // namespace periodcleanup
}  // namespace varnholt
