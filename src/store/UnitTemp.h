#pragma once

#include <QChar>
#include <QString>

namespace varnholt {

class Database;

// Refills UNITTEMP, the working copy of the agency list of an upper consolidating agency: the
// codes and names of UNIT, then every code found in its month tables of periods 1-12 of
// `letter` whose numeric value is not listed yet (name " "). Codes compare through their
// numeric value ("1234" counts as listed when "01234" is). One transaction.
void RebuildUnitTemp(Database& db, const QString& agencyCode, QChar letter);

}  // namespace varnholt
