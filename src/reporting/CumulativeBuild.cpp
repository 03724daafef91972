#include "reporting/CumulativeBuild.h"

#include <QHash>
#include <QStringList>
#include <vector>

#include "entry/TotalRows.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/Session.h"
#include "store/TableName.h"
#include "store/UnitTemp.h"

namespace varnholt {

namespace {

// The agencies of the list in the order of the cumulative table (by code, then list order),
// and their sums over the periods.
class AgencySums {
 public:
  AgencySums(Database& db, const TableName& list, int amountCount) : amountCount_(amountCount) {
    for (const QVariantList& row : db.rows(QStringLiteral("SELECT COALESCE(U_NO, '') FROM ") +
                                           list.quoted() + QStringLiteral(" ORDER BY 1, rowid"))) {
      const QString code = row[0].toString();
      // An agency listed twice gets the same sums on each of its rows.
      const auto found = index_.constFind(code);
      const int agency = found != index_.constEnd() ? found.value() : addAgency(code);
      rows_.push_back(agency);
    }
  }

  // Adds the agency's first row of a month table (the row its period list takes); the
  // table's rows of agencies outside the list and later rows of the same agency do not count.
  void addMonth(Database& db, const TableName& month, const QStringList& amounts) {
    std::vector<bool> seen(codes_.size(), false);
    Statement select =
        db.prepare(QStringLiteral("SELECT U_NO, ") + amounts.join(QLatin1Char(',')) +
                   QStringLiteral(" FROM ") + month.quoted() + QStringLiteral(" ORDER BY rowid"));
    while (select.step()) {
      const QVariant code = select.value(0);
      if (code.isNull()) continue;  // matches no listed agency, not even one without a code
      const auto found = index_.constFind(code.toString());
      if (found == index_.constEnd()) continue;
      const auto agency = static_cast<size_t>(found.value());
      if (seen[agency]) continue;
      seen[agency] = true;
      double* sums = &sums_[agency * static_cast<size_t>(amountCount_)];
      for (int k = 0; k < amountCount_; ++k) sums[k] += select.number(k + 1);
    }
  }

  // One row per listed agency, in order: its code, then its sums (zeros without data).
  void insertInto(Database& db, const TableName& target, const QStringList& columns) const {
    Statement insert = db.prepare(insertStatement(target, columns));
    for (int agency : rows_) {
      insert.reset();
      insert.bind(1, codes_[static_cast<size_t>(agency)]);
      const double* sums = &sums_[static_cast<size_t>(agency) * static_cast<size_t>(amountCount_)];
      for (int k = 0; k < amountCount_; ++k) insert.bind(k + 2, sums[k]);
      while (insert.step()) {
      }
    }
  }

 private:
  int addAgency(const QString& code) {
    const int agency = static_cast<int>(codes_.size());
    index_.insert(code, agency);
    codes_.push_back(code);
    sums_.resize(sums_.size() + static_cast<size_t>(amountCount_), 0.0);
    return agency;
  }

  int amountCount_;
  QHash<QString, int> index_;
  std::vector<QString> codes_;
  std::vector<double> sums_;  // amountCount_ per agency
  std::vector<int> rows_;     // the agency of each row of the cumulative table
};

}  // namespace

void BuildCumulativeTables(Session& session, int month) {
  Database& db = session.db();
  const QString& code = session.agency.code;
  Transaction transaction(db);
  TableName list = TableName::unit();
  if (session.upperConsolidator) {
    RebuildUnitTemp(db, code, QLatin1Char('B'));
    list = TableName::unitTemp();
  }
  for (char c : kMenuOrder) {
    const QChar letter = QLatin1Char(c);
    const QStringList columns = reportLayout(letter).columnNames();
    const QStringList amounts = columns.mid(1);  // TOTAL and the amount columns
    // Each month table is read once, in stored order; the sums add up in period order as the
    // period list's SumTotalRow adds them.
    AgencySums sums(db, list, static_cast<int>(amounts.size()));
    for (int period = 1; period <= month; ++period) {
      sums.addMonth(db, TableName::month(code, period, letter), amounts);
    }
    const TableName cumulative = TableName::cumulative(code, letter);
    db.execute(QStringLiteral("DELETE FROM ") + cumulative.quoted());
    sums.insertInto(db, cumulative, columns);
    ResortByCode(db, cumulative, TableName::report(letter));
  }
  transaction.commit();
}

}  // namespace varnholt
