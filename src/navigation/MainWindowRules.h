#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace varnholt {

class Session;

// The kinds of working agency, as the main window tells them apart.
enum class AgencyRole {
  Individual,             // code not ending in "000"
  WithoutSubordinates,    // consolidating, first UNIT row "00000" (or UNIT empty)
  UpperConsolidating,     // consolidating, flag set at login
  Agency99000,            // code "99000"
  OrdinaryConsolidating,  // any other consolidating agency
};

// The main window's rules without the window: the folders it makes sure of when it loads, and
// which menu entries the working agency may use, decided at load and again at every
// activation from the agency code, the upper-consolidator flag and the first row of UNIT.
class MainWindowRules {
 public:
  explicit MainWindowRules(Session& session) : session_(session) {}

  // Creates the missing folders (DOWNLOAD, DOWNLOAD/TEMP and TEMP for a consolidating agency;
  // BACKUP and UPLOAD for every agency), then applies the load rules.
  void load();
  // The rules applied every time the main window becomes active again.
  void activate();

  AgencyRole role() const;
  // Whether a menu entry (by its name, "menB2", "menC5", …) is enabled; entries that the rules
  // never name are always enabled.
  bool isEnabled(const QString& item) const { return !disabled_.contains(item); }
  // The entries whose state the rules set.
  static const QStringList& governedItems();

 private:
  // The first UNIT row in table order is the "00000" placeholder, or there is none.
  bool withoutSubordinates() const;
  void set(const QStringList& items, bool enabled);

  Session& session_;
  QSet<QString> disabled_;
};

}  // namespace varnholt
