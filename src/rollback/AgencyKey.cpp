/*
 * Reads the agency code from WHO.TXT and derives from it the restore mode and the pattern of the
 * files offered.
 */
#include "rollback/AgencyKey.h"

#include "store/WhoTxt.h"

namespace varnholt {

RollbackMode AgencyKey::mode() const {
  return settingsRead && code.endsWith(QLatin1String("000")) ? RollbackMode::Archive
                                                             : RollbackMode::Database;
}

AgencyKey AgencyKey::read(const ProgramFolder& folder) {
  const std::optional<AgencySettings> settings =
      whotxt::read(folder.path(ProgramFolder::Place::WhoTxt));
  // An unread file gives an empty code with settingsRead false, which mode() turns into Database.
  if (!settings) return {};
  AgencyKey key{settings->code, true};
  // A four-character code such as 1000 becomes 01000.
  if (key.code.size() == 4) key.code.prepend(QLatin1Char('0'));
  return key;
}

QString sourcePattern(RollbackMode mode) {
  return mode == RollbackMode::Archive ? QStringLiteral("*.zip") : QStringLiteral("*.mdb");
}

}  // namespace varnholt
