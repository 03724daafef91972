#pragma once

#include <QString>

namespace varnholt {

class Database;

// The consolidation messages (table ErrLog): at most one per key of agency code, period and
// table letter ("370013b"). Code "0" data correct, "1" imported with a wrong total, "2" refused;
// any other code only deletes the key's message.
void addErr(Database& db, const QString& errCode, const QString& key);

}  // namespace varnholt
