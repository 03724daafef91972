// Times the cumulative build of a consolidating agency with a few thousand subordinates.
//
//   bench_cumulative_build [agencies] [repetitions]
//
// Builds a throw-away database (agency 37000, every subordinate due in every period, rows in
// most month tables), then times BuildCumulativeTables for months 3, 12 and 13. For comparison
// it also times gathering a sample of agencies one by one (BuildAgencyPeriods and SumTotalRow per
// agency and letter, as the period list does) and scales that to all agencies.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <random>

#include "Timing.h"
#include "entry/TotalRows.h"
#include "reporting/CumulativeBuild.h"
#include "store/AgencySetup.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"
#include "store/Schema.h"
#include "store/Session.h"
#include "store/TableName.h"

using namespace varnholt;

namespace {

void fill(Database& db, int agencies) {
  std::mt19937 random(42);
  Transaction transaction(db);
  for (int i = 0; i < agencies; ++i) {
    db.execute(
        QStringLiteral("INSERT INTO UNIT (U_NO, U_NAME, B_MON, E_MON) VALUES (?1, ?2, '1', '13')"),
        {QStringLiteral("%1").arg(37001 + i, 5, 10, QLatin1Char('0')), QStringLiteral("機關")});
  }
  for (char c : kMenuOrder) {
    const QChar letter = QLatin1Char(c);
    const QStringList columns = reportLayout(letter).columnNames();
    QStringList marks;
    for (int k = 1; k <= columns.size(); ++k) marks.append(QLatin1Char('?') + QString::number(k));
    for (int period = 1; period <= 13; ++period) {
      Statement insert = db.prepare(
          QStringLiteral("INSERT INTO ") +
          TableName::month(QStringLiteral("37000"), period, letter).quoted() +
          QStringLiteral(" (") + columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
          marks.join(QLatin1Char(',')) + QLatin1Char(')'));
      for (int i = 0; i < agencies; ++i) {
        if (random() % 10 == 0) continue;  // about one in ten has not reported
        insert.reset();
        insert.bind(1, QStringLiteral("%1").arg(37001 + i, 5, 10, QLatin1Char('0')));
        double total = 0;
        for (int k = 3; k <= columns.size(); ++k) {
          const double amount = static_cast<double>(random() % 1000000);
          total += amount;
          insert.bind(k, amount);
        }
        insert.bind(2, total);
        while (insert.step()) {
        }
      }
    }
  }
  transaction.commit();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int agencies = argc > 1 ? std::atoi(argv[1]) : 3000;
  const int repetitions = argc > 2 ? std::atoi(argv[2]) : 3;

  QTemporaryDir folder;
  const QString path = folder.path() + QStringLiteral("/tavo.mdb");
  schema::writeEmptyDatabase(path);
  Session session(ProgramFolder(folder.path()), std::make_unique<Database>(path));
  session.db().execute(QStringLiteral("UPDATE WHO SET U_NO = '37000', U_NAME = 'bench'"));
  setUpAgencyTables(session.db(), QStringLiteral("37000"));
  session.reloadAgency();
  const double filling = millisecondsOf([&] { fill(session.db(), agencies); });
  std::printf("%d agencies, 13 periods x 4 tables filled in %.0f ms\n", agencies, filling);

  for (int month : {3, 12, 13}) {
    double best = 1e300;
    for (int r = 0; r < repetitions; ++r) {
      best = std::min(best, millisecondsOf([&] { BuildCumulativeTables(session, month); }));
    }
    std::printf("cumulative build, month %2d: best of %d %8.1f ms\n", month, repetitions, best);
  }

  // One by one, as the period list gathers a single agency: a sample, scaled up.
  const int sample = std::min(agencies, 50);
  const double oneByOne = millisecondsOf([&] {
    for (char c : kMenuOrder) {
      for (int i = 0; i < sample; ++i) {
        session.tags.menX = QStringLiteral("%1").arg(37001 + i, 5, 10, QLatin1Char('0'));
        Recordset periods;
        BuildAgencyPeriods(session, QLatin1Char(c), periods, 13);
        SumTotalRow(periods, session);
      }
    }
  });
  std::printf("agency by agency, month 13: %.1f ms for %d agencies, about %.0f ms for %d\n",
              oneByOne, sample, oneByOne / sample * agencies, agencies);
  return 0;
}
