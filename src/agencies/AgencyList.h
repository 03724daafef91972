#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace varnholt {

class Database;

// One row of the subordinate agency list (table UNIT): code, name, and the first and last
// period in which the agency reports ("1".."12" and "1".."13", "13" standing for December and
// the payables period).
struct AgencyRow {
  QString code;
  QString name;
  QString firstPeriod;
  QString lastPeriod;
};

// A row of UNIT together with where it is stored, so that a window changes exactly that row.
struct ListedAgency {
  qint64 rowid = 0;
  AgencyRow row;
};

// How the last period 13 is shown and chosen: December together with the payables period.
inline const QString kThroughPayablesText = QStringLiteral("12月及應付數");

// The column headers of the list in the windows and the printed list.
inline const QStringList kAgencyListHeaders{QStringLiteral("代碼"), QStringLiteral("機關名稱"),
                                            QStringLiteral("起始月份"), QStringLiteral("截止月份")};

// UNIT in code order.
std::vector<ListedAgency> readAgencyList(Database& db);

// The last period as the list window shows it: "13" as "12月及應付數", anything else as stored.
inline QString lastPeriodShown(const QString& stored) {
  return stored == QLatin1String("13") ? kThroughPayablesText : stored;
}

// The last period as UNIT.TXT and the printed list treat it: "12" and "13" both mean December
// together with the payables period.
inline bool reachesPayables(const QString& stored) {
  return stored == QLatin1String("12") || stored == QLatin1String("13");
}

}  // namespace varnholt
