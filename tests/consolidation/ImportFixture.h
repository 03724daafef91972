#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

#include "AgencyFixture.h"
#include "SubordinateArchives.h"
#include "consolidation/ImportPreparation.h"

// QString in test messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace varnholt::testing {

// A consolidating agency with archives in DOWNLOAD, and what the import makes of them.
class ImportFixture : public AgencyFixture {
 protected:
  QString download() const { return folder.path(QStringLiteral("DOWNLOAD")); }
  // Files (not folders) left in DOWNLOAD and DOWNLOAD/TEMP, sorted.
  QStringList downloadFiles() const;
  QStringList tempFiles() const;

  ImportPlan prepare(int month);
  // Prepares and runs; the error flag.
  bool import(int month);

  // The rows of a table in stored order; the messages in key order.
  std::vector<QVariantList> rowsOf(const QString& table);
  std::vector<QVariantList> messages();
  // Every row of every table, for "nothing else changed".
  QStringList wholeDatabase();

  // A table file of the report writer's layout with rows (code, TOTAL, A1).
  static QByteArray tableFile(QChar letter,
                              const std::vector<std::tuple<QString, double, double>>& rows);

  SubordinateArchives archives;
};

}  // namespace varnholt::testing
