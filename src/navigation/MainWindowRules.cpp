/*
 * Keeps a set of disabled menu entry names. The set is filled by load when the main window is
 * built and adjusted by activate at each activation, both according to role. isEnabled reads it,
 * and the window applies it only to governedItems. role tests in a fixed order: an individual
 * code, then the database check for subordinates, then the upper-consolidator flag, then code
 * "99000".
 */
#include "navigation/MainWindowRules.h"

#include "store/AgencyKind.h"
#include "store/Database.h"
#include "store/Session.h"

namespace varnholt {

namespace {

QStringList items(std::initializer_list<const char*> names) {
  QStringList result;
  for (const char* name : names) result.append(QString::fromLatin1(name));
  return result;
}

}  // namespace

// Built once, on the first call. The window updates only these names, so a rule naming any other
// entry would have no visible effect.
const QStringList& MainWindowRules::governedItems() {
  static const QStringList all =
      items({"menA", "menB", "menB1", "menB2", "menB3", "menB4", "menC", "menC1", "menC2", "menC3",
             "menC4", "menC5", "menD1", "menD2", "menD3", "menE", "menE5", "menE6"});
  return all;
}

// This reads the database, so each role() call, and therefore each activation, queries UNIT again.
bool MainWindowRules::withoutSubordinates() const {
  return agencyListNotEntered(session_.db());
}

AgencyRole MainWindowRules::role() const {
  const QString& code = session_.agency.code;
  if (isIndividualCode(code)) return AgencyRole::Individual;
  if (withoutSubordinates()) return AgencyRole::WithoutSubordinates;
  if (session_.upperConsolidator) return AgencyRole::UpperConsolidating;
  if (code == QLatin1String("99000")) return AgencyRole::Agency99000;
  return AgencyRole::OrdinaryConsolidating;
}

// Later calls win for the same name. For example, activate enables "menB" and then disables
// "menB2" for an upper consolidator.
void MainWindowRules::set(const QStringList& names, bool enabled) {
  for (const QString& name : names) {
    if (enabled) {
      disabled_.remove(name);
    } else {
      disabled_.insert(name);
    }
  }
}

// Folders are ensured before the rules are applied. load only disables entries; entries are
// enabled again only by activate.
void MainWindowRules::load() {
  using Place = ProgramFolder::Place;
  const ProgramFolder& folder = session_.folder();
  if (isConsolidatingCode(session_.agency.code)) {
    for (Place place : {Place::Download, Place::DownloadTemp, Place::Temp})
      folder.ensureFolder(place);
  }
  for (Place place : {Place::Backup, Place::Upload}) folder.ensureFolder(place);

  switch (role()) {
    case AgencyRole::Individual:
      set(items({"menB", "menC4", "menC5", "menD1", "menD2"}), false);
      break;
    case AgencyRole::WithoutSubordinates:
      set(items({"menA", "menB", "menC", "menE", "menD3"}), false);
      break;
    case AgencyRole::UpperConsolidating:
      set(items({"menA", "menB2"}), false);
      break;
    case AgencyRole::Agency99000:
    case AgencyRole::OrdinaryConsolidating:
      set(items({"menA"}), false);
      break;
  }
}

void MainWindowRules::activate() {
  const AgencyRole kind = role();
  switch (kind) {
    case AgencyRole::Individual:
      set(items({"menA", "menC1", "menC2", "menC3", "menE", "menD3"}), true);
      set(items({"menB", "menC4", "menC5", "menD1", "menD2", "menE5", "menE6"}), false);
      // Returning here skips the common line at the end, so "menE5", "menE6", "menD1" and "menD2"
      // stay disabled for an individual agency.
      return;
    case AgencyRole::WithoutSubordinates:
      return;  // nothing changes until the agency list is entered
    case AgencyRole::UpperConsolidating:
      set(items({"menA"}), false);
      set(items({"menB", "menB1"}), true);
      set(items({"menB2"}), false);
      set(items({"menB3", "menB4", "menC"}), true);
      set(items({"menC5"}), false);
      break;
    case AgencyRole::Agency99000:
      set(items({"menA"}), false);
      set(items({"menB", "menB1", "menB2", "menB3", "menB4", "menC"}), true);
      break;
    case AgencyRole::OrdinaryConsolidating:
      set(items({"menA"}), false);
      set(items({"menB", "menC"}), true);
      break;
  }
  set(items({"menE", "menD1", "menD2", "menD3", "menE5", "menE6"}), true);
}

}  // namespace varnholt
