#include "store/AgencyLogin.h"

#include "store/Database.h"
#include "store/PasswordHash.h"
#include "store/Session.h"

namespace varnholt {

bool AgencyLogin::logIn(const QString& typed) {
  const QString stored = session_.agency.password;
  if (!PasswordHash::matches(stored, typed)) return false;
  if (stored.isEmpty() || PasswordHash::isHash(stored)) return true;
  // The password in clear leaves the database now that the agency has shown it knows it.
  const QString hash = PasswordHash::hash(typed);
  session_.db().execute(
      QStringLiteral("UPDATE WHO SET U_PASSWORD = ?1 "
                     "WHERE rowid = (SELECT rowid FROM WHO ORDER BY rowid LIMIT 1)"),
      {hash});
  session_.agency.password = hash;
  return true;
}

}  // namespace varnholt
