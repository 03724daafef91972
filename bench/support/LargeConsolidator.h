#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "common/ProgramFolder.h"
#include "store/Session.h"

namespace varnholt::bench {

// The workload of the benchmarks: a throw-away program folder (the folders of a first start and
// the shipped empty database) in which the large consolidating agency 99000 is set up with
// `subordinates` individual agencies, each due in every period. Every subordinate has a row in
// each of the 52 month tables of periods 1..13, as its own report file brings it: whole amounts
// that keep the total rule (table B's "of which" items inside their group), mostly zeros in the
// capital and prior-year tables, rows in the order the archives arrived. The own rows hold the
// column sums of the subordinates, as after an import. With BENCH_KEEP set in the environment
// the folder stays, for a profiler.
class LargeConsolidator {
 public:
  static inline const QString kCode = QStringLiteral("99000");

  explicit LargeConsolidator(int subordinates = 2000);

  Session& session() { return *session_; }
  const ProgramFolder& folder() const { return folder_; }
  QString root() const { return dir_.path(); }
  QString databasePath() const;
  // The subordinates' codes in UNIT order.
  const QStringList& subordinates() const { return codes_; }

  // Drops the connection (the database file stays), e.g. to start the program on the folder.
  void closeSession() { session_.reset(); }

 private:
  void fillMonthTables();

  QTemporaryDir dir_;
  ProgramFolder folder_;
  std::unique_ptr<Session> session_;
  QStringList codes_;
};

}  // namespace varnholt::bench
