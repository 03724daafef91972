#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "AgencyFixture.h"
#include "agencies/UnitTxt.h"
#include "exchange/ConsolidationLog.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"

namespace varnholt {

using namespace Qt::Literals::StringLiterals;

inline QList<int> range(int first, int last) {
  QList<int> periods;
  for (int p = first; p <= last; ++p) periods.append(p);
  return periods;
}

// A consolidating agency with subordinates and their consolidated data, and what to look at.
class AgencyDataFixture : public testing::AgencyFixture {
 protected:
  // 37000 with its own row and two subordinates reporting all year; each subordinate has a row
  // in every month table, every cumulative table, and a message for every period of table B.
  void startWithData() {
    startAs(u"37000"_s);
    addUnit(u"37000"_s, u"測試機關"_s);
    addUnit(u"37001"_s, u"甲所"_s);
    addUnit(u"37002"_s, u"乙所"_s);
    for (const QString& code : {u"37001"_s, u"37002"_s}) {
      for (char c : kMenuOrder) {
        const QChar letter = QLatin1Char(c);
        for (int period = 1; period <= 13; ++period) addMonthRow(period, letter, code);
        setAmounts(TableName::cumulative(u"37000"_s, letter).text(), code, {{"TOTAL", 1}});
      }
      for (int period = 1; period <= 13; ++period) {
        addErr(db(), u"0"_s, code + QString::number(period) + u"b"_s);
      }
    }
  }

  // The periods whose month table of `letter` has a row `code`.
  QList<int> monthsWithRow(QChar letter, const QString& code) {
    QList<int> periods;
    for (int period = 1; period <= 13; ++period) {
      if (rowExists(TableName::month(u"37000"_s, period, letter).text(), code)) {
        periods.append(period);
      }
    }
    return periods;
  }
  bool anyCumulativeRow(const QString& code) {
    for (char c : kMenuOrder) {
      if (rowExists(TableName::cumulative(u"37000"_s, QLatin1Char(c)).text(), code)) return true;
    }
    return false;
  }
  QList<int> messagePeriods(const QString& code) {
    QList<int> periods;
    for (const QVariantList& row :
         db().rows(u"SELECT Errmon FROM ErrLog WHERE substr(Errtable, 1, 5) = ?1"_s, {code})) {
      periods.append(row[0].toInt());
    }
    std::sort(periods.begin(), periods.end());
    return periods;
  }
  QStringList unitRows() {
    QStringList rows;
    for (const QVariantList& row :
         db().rows(u"SELECT U_NO, U_NAME, B_MON, E_MON FROM UNIT ORDER BY rowid"_s)) {
      QStringList fields;
      for (const QVariant& field : row) fields.append(field.toString());
      rows.append(fields.join(QLatin1Char(' ')));
    }
    return rows;
  }
  qint64 rowidOf(const QString& code) {
    return db().scalar(u"SELECT rowid FROM UNIT WHERE U_NO = ?1"_s, {code}).toLongLong();
  }
  // UNIT.TXT and its copy hold UNIT as it is now.
  void expectUnitTxtFollowsUnit() {
    QByteArray expected;
    for (const QVariantList& row :
         db().rows(u"SELECT U_NO, U_NAME, B_MON, E_MON FROM UNIT ORDER BY rowid"_s)) {
      expected += unittxt::record(
          {row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString()});
    }
    EXPECT_EQ(folder.read(u"UNIT.TXT"_s), expected);
    EXPECT_EQ(folder.read(u"BACKUP/UNIT.TXT"_s), expected);
  }
};

}  // namespace varnholt
