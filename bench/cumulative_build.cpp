// The cumulative build and the period list of one agency, for the large consolidating agency.
//
//   bench_cumulative_build [subordinates=2000] [rounds=5]
//
// Cumulative build (列印累計檔, month 13): BuildCumulativeTables against one INSERT … SELECT …
// GROUP BY per letter over the same 13 month tables, in one transaction.
// Period list (列印資料檔 of one agency): BuildAgencyPeriods and SumTotalRow for the four
// letters against one prepared SELECT … WHERE U_NO = ? on each of the agency's 52 month tables,
// the rows added up in memory. Printed as "period ratio <x>".
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "entry/TotalRows.h"
#include "reporting/CumulativeBuild.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"
#include "support/LargeConsolidator.h"
#include "support/Measure.h"

using namespace varnholt;
using bench::LargeConsolidator;

namespace {

constexpr int kMonth = 13;

void baselineCumulative(Database& db) {
  const QString& code = LargeConsolidator::kCode;
  Transaction transaction(db);
  for (char c : kMenuOrder) {
    const QChar letter = QLatin1Char(c);
    const QStringList columns = reportLayout(letter).columnNames();
    QStringList sums;
    for (const QString& column : columns.mid(1)) {
      sums.append(QStringLiteral("SUM(") + column + QLatin1Char(')'));
    }
    QStringList months;
    for (int period = 1; period <= kMonth; ++period) {
      months.append(QStringLiteral("SELECT * FROM ") +
                    TableName::month(code, period, letter).quoted());
    }
    const TableName target = TableName::cumulative(code, letter);
    db.execute(QStringLiteral("DELETE FROM ") + target.quoted());
    db.execute(QStringLiteral("INSERT INTO ") + target.quoted() + QStringLiteral(" SELECT U_NO, ") +
               sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
               months.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") GROUP BY U_NO"));
  }
  transaction.commit();
}

// The agency's 52 rows read one by one and added up; returns a checksum so the work stays.
double baselinePeriods(Database& db, const QString& agency) {
  double checksum = 0;
  for (char c : kMenuOrder) {
    const QChar letter = QLatin1Char(c);
    const QStringList amounts = reportLayout(letter).columnNames().mid(1);
    std::vector<double> sums(static_cast<size_t>(amounts.size()), 0.0);
    for (int period = 1; period <= kMonth; ++period) {
      Statement select = db.prepare(
          QStringLiteral("SELECT ") + amounts.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
          TableName::month(LargeConsolidator::kCode, period, letter).quoted() +
          QStringLiteral(" WHERE U_NO = ?1"));
      select.bind(1, agency);
      while (select.step()) {
        for (int k = 0; k < select.columnCount(); ++k) {
          sums[static_cast<size_t>(k)] += select.value(k).toDouble();
        }
      }
    }
    checksum += sums[0];
  }
  return checksum;
}

double productPeriods(Session& session, const QString& agency) {
  double checksum = 0;
  session.tags.menX = agency;
  for (char c : kMenuOrder) {
    Recordset periods;
    BuildAgencyPeriods(session, QLatin1Char(c), periods, kMonth);
    SumTotalRow(periods, session);
    periods.moveFirst();
    checksum += periods.number(1);
  }
  session.tags.menX.clear();
  return checksum;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int subordinates = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

  LargeConsolidator workload(subordinates);
  Session& session = workload.session();
  std::printf("agency %s, %d subordinates, month tables 1..13 filled\n",
              qPrintable(LargeConsolidator::kCode), subordinates);

  // The period list of agencies spread over the list, each against the baseline for itself.
  bench::Comparison periods("period");
  const qsizetype sample = std::min<qsizetype>(20, workload.subordinates().size());
  for (int r = 0; r < rounds; ++r) {
    double product = 0;
    double baseline = 0;
    for (qsizetype i = 0; i < sample; ++i) {
      const QString agency = workload.subordinates()[i * workload.subordinates().size() / sample];
      double built = 0;
      double read = 0;
      product += millisecondsOf([&] { built = productPeriods(session, agency); });
      baseline += millisecondsOf([&] { read = baselinePeriods(session.db(), agency); });
      if (built != read) {
        std::fprintf(stderr, "period list of %s: %.0f, baseline %.0f\n", qPrintable(agency), built,
                     read);
        return 1;
      }
    }
    periods.add(product / static_cast<double>(sample), baseline / static_cast<double>(sample));
  }
  std::printf("(per agency)\n");
  periods.print();

  bench::Comparison cumulative("bench_cumulative_build");
  for (int r = 0; r < rounds; ++r) {
    cumulative.round([&] { BuildCumulativeTables(session, kMonth); },
                     [&] { baselineCumulative(session.db()); });
  }
  std::printf("peak memory %.0f MiB\n", bench::peakMemoryMiB());
  cumulative.print();
  return 0;
}
