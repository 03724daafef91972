/*
 * Builds the working agency's settings from the first row of WHO, reading each of the six fields
 * by its column name.
 */
#include "store/Session.h"

#include "store/Recordset.h"

namespace varnholt {

AgencySettings readAgencySettings(Database& db) {
  Recordset who;
  who.open(db, TableName::who());
  // Every text() read below takes its value from the row that moveFirst positions on, so later
  // rows of WHO are never seen.
  who.moveFirst();
  AgencySettings settings;
  settings.code = who.text(who.fieldIndex(QStringLiteral("U_NO")));
  settings.name = who.text(who.fieldIndex(QStringLiteral("U_NAME")));
  settings.password = who.text(who.fieldIndex(QStringLiteral("U_PASSWORD")));
  settings.email = who.text(who.fieldIndex(QStringLiteral("E_MAIL")));
  settings.contactName = who.text(who.fieldIndex(QStringLiteral("W_NAME")));
  settings.contactTel = who.text(who.fieldIndex(QStringLiteral("W_TEL")));
  return settings;
}

}  // namespace varnholt
