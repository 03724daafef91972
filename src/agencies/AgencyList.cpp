/*
 * Reads the UNIT table into listed agencies, each keeping its rowid beside its code, name and
 * periods.
 */
#include "agencies/AgencyList.h"

#include "store/Database.h"

namespace varnholt {

std::vector<ListedAgency> readAgencyList(Database& db) {
  std::vector<ListedAgency> list;
  // Ordering by rowid after the code keeps duplicate codes in a stable order.
  for (const QVariantList& row :
       db.rows(QStringLiteral("SELECT rowid, U_NO, U_NAME, B_MON, E_MON FROM UNIT "
                              "ORDER BY U_NO, rowid"))) {
    list.push_back({row[0].toLongLong(),
                    {row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString()}});
  }
  return list;
}

}  // namespace varnholt
