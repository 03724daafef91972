#include <gtest/gtest.h>

#include <set>

#include "FolderTree.h"
#include "ImportFixture.h"
#include "KillLoop.h"
#include "consolidation/ImportRun.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"

namespace varnholt {
namespace {

using testing::SubordinateArchives;

// The import killed (SIGKILL) at many points, by a helper process that counts the statements it
// starts and the changes it makes to files: whatever the point, the database is whole, every
// agency's month and table is as before or fully imported, and every archive whose files are not
// all imported is still in DOWNLOAD. Run again, the import finishes the work.
class ImportKillTest : public testing::ImportFixture {
 protected:
  static constexpr int kMonth = 2;

  void SetUp() override {
    startAs(QStringLiteral("37000"));
    for (const QString& code : agencies()) {
      addUnit(code, QStringLiteral("所屬機關"));
      archives.individual(code, kMonth, download());
    }
    // What was there before: an old row and message of 37001, a row of 37002 in another month.
    addMonthRow(1, QLatin1Char('B'), QStringLiteral("37001"), {{"TOTAL", 7}, {"A1", 7}});
    addMonthRow(2, QLatin1Char('A'), QStringLiteral("37001"), {{"TOTAL", 8}, {"A1", 8}});
    addMonthRow(3, QLatin1Char('B'), QStringLiteral("37002"), {{"TOTAL", 9}, {"A1", 9}});
    db().execute(
        QStringLiteral("INSERT INTO ErrLog (Errfname, ErrMsg, Errtable, Errcode, "
                       "Errmon) VALUES ('x', 'old', '370011b', '1', '1')"));
    before_ = snapshot();
    session.reset();  // the helper works on the folder alone
  }

  static QStringList agencies() {
    return {QStringLiteral("37001"), QStringLiteral("37002"), QStringLiteral("37003")};
  }

  // For every agency, month and table: the agency's rows (TOTAL values) and its message code.
  using State = std::map<QString, std::pair<QStringList, QString>>;
  State snapshot() {
    State state;
    for (const QString& code : agencies()) {
      for (int month = 1; month <= kMonth; ++month) {
        for (char c : kMenuOrder) {
          const QChar letter = QLatin1Char(c);
          const TableName table = TableName::month(QStringLiteral("37000"), month, letter);
          QStringList totals;
          for (const QVariantList& row :
               db().rows(QStringLiteral("SELECT TOTAL FROM ") + table.quoted() +
                             QStringLiteral(" WHERE U_NO = ?1"),
                         {code})) {
            totals.append(row[0].toString());
          }
          const QString key = code + QString::number(month) + QChar(letter).toLower();
          const QString message =
              db().scalar(QStringLiteral("SELECT Errcode FROM ErrLog WHERE Errtable = ?1"), {key})
                  .toString();
          state[key] = {totals, message};
        }
      }
    }
    return state;
  }
  static State imported() {
    State state;
    for (const QString& code : agencies()) {
      for (int month = 1; month <= kMonth; ++month) {
        for (char c : kMenuOrder) {
          const QChar letter = QLatin1Char(c);
          state[code + QString::number(month) + QChar(letter).toLower()] = {
              {QString::number(
                  static_cast<qint64>(SubordinateArchives::amountOf(code, month, letter)))},
              QStringLiteral("0")};
        }
      }
    }
    return state;
  }

  void reopen() {
    session = std::make_unique<Session>(
        folder.folder(), std::make_unique<Database>(folder.path(QStringLiteral("tavo.mdb"))));
    db().execute(QStringLiteral("PRAGMA synchronous=OFF"));
    session->reloadAgency();
  }

  State before_;
};

TEST_F(ImportKillTest, EveryPointLeavesTheOldStateOrTheImportedOne) {
  const testing::FolderTree files = testing::readTree(folder.root());
  // Three files to a commit, so that the kills fall between commits as well as within them.
  testing::KillLoop loop(QStringLiteral(IMPORT_KILL_HELPER),
                         {folder.root(), QString::number(kMonth), QStringLiteral("3")});
  ASSERT_TRUE(loop.measure());
  ASSERT_GE(loop.record().killPoints(50).size(), 50u);
  reopen();
  const State all = imported();
  ASSERT_EQ(snapshot(), all);
  session.reset();

  // The points reach into the run: some kills leave part of the months imported, some leave part
  // of the archives deleted.
  int partlyImported = 0;
  int partlyConsumed = 0;
  loop.run([&] { testing::writeTree(folder.root(), files); },
           [&](long) {
             reopen();  // the journal left behind is rolled back here
             EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                       QStringLiteral("ok"));
             const State now = snapshot();
             std::set<QString> unfinished;
             for (const auto& [key, state] : now) {
               EXPECT_TRUE(state == before_.at(key) || state == all.at(key)) << key.toStdString();
               if (state != all.at(key)) unfinished.insert(key.left(5));
             }
             const QStringList left = downloadFiles();
             if (!unfinished.empty() && now != before_) ++partlyImported;
             if (!left.isEmpty() && left.size() < agencies().size()) ++partlyConsumed;
             for (const QString& code : unfinished) {
               const QString archive =
                   QStringLiteral("DOWNLOAD/") + code + QString::number(kMonth) + u"u106.zip";
               EXPECT_EQ(folder.read(archive), files.value(archive))
                   << code.toStdString() << " lost its archive";
             }

             // The next import finishes what was left.
             ImportRun(*session, kMonth, prepare(kMonth)).run();
             EXPECT_EQ(snapshot(), all);
             EXPECT_TRUE(downloadFiles().isEmpty());
             session.reset();
           });
  EXPECT_GT(partlyImported, 0);
  EXPECT_GT(partlyConsumed, 0);
}

}  // namespace
}  // namespace varnholt
