#include "navigation/ChooserModel.h"

#include "store/Database.h"
#include "store/OperationTags.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"

namespace varnholt::chooser {

Layout layoutFor(const OperationTags& tags) {
  if (tags.menB == QLatin1String("B3")) return Layout::Messages;
  if ((!tags.menE.isEmpty() && tags.menE != QLatin1String("E5")) ||
      tags.menC == QLatin1String("C3")) {
    return Layout::AgencyChoice;
  }
  return Layout::MonthOnly;
}

QStringList monthEntries() {
  QStringList entries;
  for (int month = 1; month <= 12; ++month) entries.append(QString::number(month));
  entries.append(kPayablesLabel);
  return entries;
}

int preselectedMonthIndex(const QDate& today) {
  return std::max(0, today.month() - 2);
}

QStringList tableEntries() {
  QStringList entries;
  for (char letter : kMenuOrder)
    entries.append(QLatin1Char(' ') + reportLayout(QLatin1Char(letter)).title);
  return entries;
}

QChar tableKeyLetter(const QString& entry) {
  for (char letter : kMenuOrder) {
    const ReportLayout& layout = reportLayout(QLatin1Char(letter));
    if (entry == QLatin1Char(' ') + layout.title) return layout.keyLetter;
  }
  return {};
}

QChar unitTempLetter(const OperationTags& tags) {
  if (tags.menC == QLatin1String("C3")) return QLatin1Char('B');
  return tags.queryLetter();
}

void rebuildUnitTemp(Database& db, const QString& agencyCode, QChar letter) {
  Transaction transaction(db);
  db.execute(QStringLiteral("DELETE FROM UNITTEMP"));
  db.execute(QStringLiteral("INSERT INTO UNITTEMP (U_NO, U_NAME) SELECT U_NO, U_NAME FROM UNIT"));
  for (int month = 1; month <= 12; ++month) {
    const TableName table = TableName::month(agencyCode, month, letter);
    if (!db.tableExists(table.text())) continue;
    for (const QVariantList& row :
         db.rows(QStringLiteral("SELECT U_NO FROM ") + table.quoted() +
                 QStringLiteral(" WHERE U_NO IS NOT NULL ORDER BY rowid"))) {
      const QString code = row[0].toString();
      const double value = valueOfText(code);
      const bool listed =
          db.scalar(QStringLiteral("SELECT count(*) FROM UNITTEMP WHERE val(U_NO) = ?1"), {value})
              .toLongLong() > 0;
      if (!listed) {
        db.execute(QStringLiteral("INSERT INTO UNITTEMP (U_NO, U_NAME) VALUES (?1, ' ')"), {code});
      }
    }
  }
  transaction.commit();
}

QStringList agencyEntries(Database& db, const OperationTags& tags, const QString& agencyCode,
                          bool upperConsolidator) {
  QString table = QStringLiteral("UNIT");
  if (upperConsolidator) {
    const QChar letter = unitTempLetter(tags);
    if (!letter.isNull()) {
      rebuildUnitTemp(db, agencyCode, letter);
      table = QStringLiteral("UNITTEMP");
    }
  }
  QStringList entries;
  for (const QVariantList& row : db.rows(QStringLiteral("SELECT U_NO, U_NAME FROM ") + table +
                                         QStringLiteral(" ORDER BY U_NO"))) {
    entries.append(row[0].toString() + QLatin1Char(' ') + row[1].toString());
  }
  return entries;
}

}  // namespace varnholt::chooser
