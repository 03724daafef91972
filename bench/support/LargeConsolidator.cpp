/*
 * Builds a temporary program folder for a consolidating agency and `subordinates` individual
 * agencies. Its database holds the agency in WHO, its tables, one UNIT row per subordinate, and
 * the 13 month tables of every letter filled with random amounts. Amounts draws one subordinate's
 * row from a shared generator with a fixed seed, so a given count yields the same data on every
 * run. The constructor fills the month tables only after the agency tables and the UNIT rows
 * exist, and reloads the session's agency last.
 */
#include "LargeConsolidator.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "common/Failure.h"
#include "store/AgencySetup.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/Schema.h"
#include "store/TableName.h"

namespace varnholt::bench {

namespace {

// Whole amounts of one subordinate's rows, scaled by the size of the agency.
class Amounts {
 public:
  // Keeps a reference to the caller's generator, which must outlive this object; each row call
  // advances the shared sequence.
  Amounts(std::mt19937& random, double size) : random_(random), size_(size) {}

  // TOTAL, then the amount columns of `letter`.
  std::vector<double> row(QChar letter) {
    // One zero per amount column; TOTAL goes in front at the end, so a row matches the table's
    // columns after the code.
    std::vector<double> amounts(static_cast<size_t>(reportLayout(letter).amountCount()), 0.0);
    double total = 0;
    if (letter == QLatin1Char('B')) {
      // Personnel and operating costs nearly always; their "of which" items inside them; a few
      // grants and debt.
      const double personnel = chance(0.95) ? whole(1.0e6 * uniform(0.8, 1.2)) : 0;
      const double operating = whole(4.0e5 * uniform(0.3, 1.7));
      amounts[0] = personnel;
      amounts[1] = std::floor(personnel * uniform(0.0, 0.12));
      amounts[2] = operating;
      // Items 3 to 8 each take at most half of the share still left, which starts at 0.6. For
      // example, a first part of 0.2 leaves 0.4, so the next part is at most 0.2; together they
      // stay below 60% of operating. They and item 1 are left out of total, being inside operating
      // and personnel.
      double share = 0.6;
      for (size_t item = 3; item <= 8; ++item) {
        if (!chance(0.5)) continue;
        const double part = uniform(0.0, share / 2);
        share -= part;
        amounts[item] = std::floor(operating * part);
      }
      total = personnel + operating;
      for (size_t grant = 9; grant < amounts.size(); ++grant) {
        // The last column is drawn with 2% chance, the other grant columns with 15%.
        if (!chance(grant == amounts.size() - 1 ? 0.02 : 0.15)) continue;
        amounts[grant] = whole(uniform(1.0e3, 2.0e5));
        total += amounts[grant];
      }
    } else {
      // Capital and prior-year spending: most months nothing, else one to three items.
      const double likelihood = letter == QLatin1Char('A')   ? 0.35
                                : letter == QLatin1Char('D') ? 0.25
                                                             : 0.10;
      if (chance(likelihood)) {
        const int items = 1 + static_cast<int>(random_() % 3);
        for (int i = 0; i < items; ++i) {
          // Columns may repeat among the one to three draws, hence the +=; when nothing is drawn
          // the row, TOTAL included, is all zeros.
          const size_t column = random_() % amounts.size();
          amounts[column] += whole(uniform(1.0e4, 1.0e6));
        }
        for (double amount : amounts) total += amount;
      }
    }
    amounts.insert(amounts.begin(), total);
    return amounts;
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  double uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  // Scales by the subordinate's size factor and rounds to a whole amount.
  double whole(double amount) { return std::round(amount * size_); }

  std::mt19937& random_;
  double size_;
};

// Five-digit codes of individual agencies (none ends in "000"), from 10001 on.
QStringList individualCodes(int count) {
  QStringList codes;
  // Skips multiples of 1000: for a count of 2000 the codes run from 10001 to 12002, leaving out
  // 11000 and 12000.
  for (int n = 10001; codes.size() < count; ++n) {
    if (n % 1000 == 0) continue;
    codes.append(QString::number(n));
  }
  return codes;
}

}  // namespace

LargeConsolidator::LargeConsolidator(int subordinates)
    : folder_(dir_.path()), codes_(individualCodes(subordinates)) {
  // With BENCH_KEEP set, the folder stays after the process ends.
  if (qEnvironmentVariableIsSet("BENCH_KEEP")) dir_.setAutoRemove(false);
  if (!dir_.isValid()) throw Failure(75, QStringLiteral("bench"), dir_.errorString());
  // Creates the folder places the benchmarked operations read and write.
  for (const char* place : {"BACKUP", "DOWNLOAD/TEMP", "UPLOAD", "TEMP"}) {
    QDir(dir_.path()).mkpath(QString::fromLatin1(place));
  }
  schema::writeEmptyDatabase(databasePath());
  session_ = std::make_unique<Session>(folder_, std::make_unique<Database>(databasePath()));
  Database& db = session_->db();
  db.execute(QStringLiteral("UPDATE WHO SET U_NO = ?1, U_NAME = ?2, E_MAIL = ?3, W_NAME = ?4, "
                            "W_TEL = ?5"),
             {kCode, QStringLiteral("行政院主計總處"), QStringLiteral("report@example.gov.tw"),
              QStringLiteral("王小明"), QStringLiteral("02-2345-6789")});
  setUpAgencyTables(db, kCode);
  {
    Transaction transaction(db);
    // One prepared insert, reset for each code, all inside one transaction.
    Statement unit = db.prepare(
        QStringLiteral("INSERT INTO UNIT (U_NO, U_NAME, B_MON, E_MON) VALUES (?1, ?2, '1', '13')"));
    for (const QString& code : codes_) {
      unit.reset();
      unit.bind(1, code);
      unit.bind(2, QString(QStringLiteral("所屬機關") + code));
      while (unit.step()) {
      }
    }
    transaction.commit();
  }
  fillMonthTables();
  session_->reloadAgency();
}

QString LargeConsolidator::databasePath() const {
  return folder_.path(ProgramFolder::Place::Database);
}

void LargeConsolidator::fillMonthTables() {
  Database& db = session_->db();
  // The fixed seed makes the workload the same for the same count.
  std::mt19937 random(20170405);
  std::vector<double> sizes;
  for (qsizetype i = 0; i < codes_.size(); ++i) {
    // One size factor per code, e to a power in [-1.5, 2.5], roughly 0.22 to 12.2. It is drawn
    // once, so a subordinate keeps its scale across all periods and letters.
    sizes.push_back(std::exp(std::uniform_real_distribution<double>(-1.5, 2.5)(random)));
  }
  Transaction transaction(db);
  for (int period = 1; period <= 13; ++period) {
    // The archives of a month arrive in no particular order.
    std::vector<qsizetype> arrival(static_cast<size_t>(codes_.size()));
    for (size_t i = 0; i < arrival.size(); ++i) arrival[i] = static_cast<qsizetype>(i);
    // A fresh shuffle per period changes the order of insertion from month to month.
    std::shuffle(arrival.begin(), arrival.end(), random);
    // All random draws share one sequence, so changing the order of letters or periods changes
    // every amount after that point.
    for (char c : kAlphabeticalOrder) {
      const QChar letter = QLatin1Char(c);
      const TableName table = TableName::month(kCode, period, letter);
      const QStringList columns = reportLayout(letter).columnNames();
      Statement insert = db.prepare(insertStatement(table, columns));
      for (qsizetype index : arrival) {
        Amounts amounts(random, sizes[static_cast<size_t>(index)]);
        const std::vector<double> row = amounts.row(letter);
        insert.reset();
        insert.bind(1, codes_[index]);
        for (size_t k = 0; k < row.size(); ++k) insert.bind(static_cast<int>(k) + 2, row[k]);
        while (insert.step()) {
        }
      }
      // The own row holds the sums of the subordinates' rows.
      QStringList sums;
      // columns.mid(1) skips only the code column, so TOTAL is summed too. Each column of the
      // agency's own row becomes the sum over all rows whose U_NO differs from kCode.
      for (const QString& column : columns.mid(1)) {
        sums.append(column + QStringLiteral(" = (SELECT SUM(") + column +
                    QStringLiteral(") FROM ") + table.quoted() +
                    QStringLiteral(" WHERE U_NO <> ?1)"));
      }
      db.execute(QStringLiteral("UPDATE ") + table.quoted() + QStringLiteral(" SET ") +
                     sums.join(QStringLiteral(", ")) + QStringLiteral(" WHERE U_NO = ?1"),
                 {kCode});
    }
  }
  // One commit covers every period and letter.
  transaction.commit();
}

}  // namespace varnholt::bench
