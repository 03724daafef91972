#pragma once

#include <QString>

namespace varnholt {

class Database;

// Prepares the report tables for a newly set-up working agency, in one transaction:
// an individual agency gets the fourteen period rows ("累計", "1月".."12月", "應付數") in
// each of A, B, C, D; a consolidating agency gets its own row in A-D, a month table per
// period 1-13 and letter, and a cumulative table per letter, each a copy of the template.
void setUpAgencyTables(Database& db, const QString& agencyCode);

}  // namespace varnholt
