#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

#include "AgencyFixture.h"
#include "Fixtures.h"
#include "FolderTree.h"
#include "KillLoop.h"
#include "ZipContents.h"
#include "backup/ExitBackup.h"
#include "reporting/ReportFile.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/WhoTxt.h"

namespace varnholt {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::FolderTree;

// Every table of a database with its rows in stored order, as one text per table.
using Tables = QMap<QString, QString>;

Tables tablesOf(Database& db) {
  Tables tables;
  for (const QVariantList& table :
       db.rows(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s)) {
    const QString name = u"\""_s + table[0].toString() + u"\""_s;
    QStringList columns;
    for (const QVariantList& column : db.rows(u"PRAGMA table_info("_s + name + u")"_s)) {
      columns.append(u"quote(\""_s + column[1].toString() + u"\")"_s);
    }
    tables.insert(name, db.scalar(u"SELECT group_concat(line, char(10)) FROM (SELECT "_s +
                                  columns.join(u"||'|'||"_s) + u" AS line FROM "_s + name +
                                  u" ORDER BY rowid)"_s)
                            .toString());
  }
  return tables;
}

// A database file as the program finds it at its next start: opened (a journal left by a killed
// write is rolled back), whole, and what it holds. Nothing when it is damaged.
std::optional<Tables> openedTables(const QString& path) {
  Database db(path);
  if (db.scalar(u"PRAGMA integrity_check"_s).toString() != u"ok"_s) return std::nullopt;
  return tablesOf(db);
}

// The tables of a database that travels as bytes (an archive entry).
std::optional<Tables> tablesOfBytes(const QByteArray& bytes) {
  QTemporaryDir dir;
  QFile file(dir.filePath(u"TAVO.MDB"_s));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return std::nullopt;
  file.close();
  return openedTables(file.fileName());
}

// A complete report archive: its entries, and what the database entry's tables hold (its header
// counts the transactions that led there, so two equal copies may differ in their bytes).
struct ReportArchive {
  QMap<QString, QByteArray> entries;
  std::optional<Tables> database;

  explicit ReportArchive(const QMap<QString, QByteArray>& zipEntries)
      : entries(zipEntries), database(tablesOfBytes(zipEntries.value(u"TAVO.MDB"_s))) {}

  bool sameAs(const QMap<QString, QByteArray>& other) const {
    if (other.keys() != entries.keys()) return false;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
      if (it.key() != u"TAVO.MDB"_s && it.value() != other.value(it.key())) return false;
    }
    return database && tablesOfBytes(other.value(u"TAVO.MDB"_s)) == database;
  }
};

// Names the operations leave only while they work: folders of QTemporaryDir ("exit-a1B2c3") and
// files written beside their final name before the rename ("TavoBak.zip.a1B2c3").
bool isWorkingName(const QString& path, const QString& folders) {
  static const QRegularExpression beside(u"\\.[A-Za-z0-9]{6}$"_s);
  return QRegularExpression(u"^("_s + folders + u")-[A-Za-z0-9]{6}/"_s).match(path).hasMatch() ||
         beside.match(path).hasMatch();
}

// The operation in a helper process (crash_helper), killed at many points: what each point leaves
// on disk, and what the next run makes of it.
class CrashTest : public testing::AgencyFixture {
 protected:
  testing::KillLoop helper(const QString& operation, QStringList arguments = {}) {
    return testing::KillLoop(QStringLiteral(CRASH_HELPER),
                             QStringList{operation, folder.root()} + arguments);
  }
  // The session of the program's next start; it need not wait for the disk.
  void reopen() {
    session =
        std::make_unique<Session>(folder.folder(), std::make_unique<Database>(databasePath()));
    db().execute(u"PRAGMA synchronous=OFF"_s);
    session->reloadAgency();
  }

  // Files that differ from `before` or are new, other than the database, the names the test
  // checks itself (`results`) and working names: each one is a file left half-written.
  static QStringList strayChanges(const FolderTree& before, const FolderTree& after,
                                  const QStringList& results, const QString& workingFolders) {
    QStringList stray;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
      const QString& path = it.key();
      if (path.startsWith(u"tavo.mdb"_s) || results.contains(path) ||
          isWorkingName(path, workingFolders)) {
        continue;
      }
      if (!before.contains(path) || before.value(path) != it.value()) stray.append(path);
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
      if (!after.contains(it.key()) && !results.contains(it.key())) stray.append(it.key());
    }
    return stray;
  }
};

TEST_F(CrashTest, ExitBackupLeavesTheOldArchiveOrACompleteNewOne) {
  // A consolidating agency with a year of data from 50 subordinates.
  startAs(u"37000"_s);
  {
    Transaction transaction(db());
    for (int n = 1; n <= 50; ++n) {
      const QString code = QStringLiteral("37%1").arg(n, 3, 10, QLatin1Char('0'));
      addUnit(code, u"所屬"_s + code);
      for (char c : kAlphabeticalOrder) {
        for (int period = 1; period <= 13; ++period) {
          addMonthRow(period, QLatin1Char(c), code,
                      {{"TOTAL", n * 100.0 + period}, {"A1", n * 100.0 + period}});
        }
      }
    }
    transaction.commit();
  }
  ASSERT_EQ(ExitBackup(folder.folder(), db(), prompter).run(), ExitBackup::Result::Written);
  const QByteArray previous = folder.read(u"BACKUP/TavoBak.zip"_s);
  setAmounts(u"370003B"_s, u"37001"_s, {{"TOTAL", 2500}, {"A1", 2500}});
  const Tables now = tablesOf(db());
  session.reset();  // the helper works on the folder alone
  const FolderTree before = testing::readTree(folder.root());
  const QString archive = u"BACKUP/TavoBak.zip"_s;

  testing::KillLoop loop = helper(u"backup"_s);
  ASSERT_TRUE(loop.measure());
  ASSERT_GE(loop.record().events, 50);
  ASSERT_EQ(tablesOfBytes(testing::zipContents(folder.path(archive)).value(u"TAVO.MDB"_s)), now);

  int oldKept = 0;
  int newWritten = 0;
  loop.run(
      [&] { testing::writeTree(folder.root(), before); },
      [&](long) {
        const FolderTree after = testing::readTree(folder.root());
        EXPECT_EQ(strayChanges(before, after, {archive}, u"BACKUP/exit"_s), QStringList());
        const QByteArray left = after.value(archive);
        if (left == previous) {
          ++oldKept;
        } else {
          const QMap<QString, QByteArray> entries = testing::zipContents(folder.path(archive));
          EXPECT_EQ(entries.keys(), QStringList{u"TAVO.MDB"_s})
              << "neither the old archive nor a complete new one";
          EXPECT_EQ(tablesOfBytes(entries.value(u"TAVO.MDB"_s)), now);
          ++newWritten;
        }
        EXPECT_EQ(openedTables(databasePath()), now);

        // The next exit writes its archive whatever the kill left.
        reopen();
        EXPECT_EQ(ExitBackup(folder.folder(), db(), prompter).run(), ExitBackup::Result::Written);
        EXPECT_EQ(testing::zipContents(folder.path(archive)).keys(), QStringList{u"TAVO.MDB"_s});
        session.reset();
      });
  // The points reach into the run: some kills come before the new archive, some after.
  EXPECT_GT(oldKept, 0);
  EXPECT_GT(newWritten, 0);
}

TEST_F(CrashTest, ReportBuildLeavesThePreviousArchiveOrACompleteNewOne) {
  // An upper consolidating agency, whose archive also carries WHO.TXT and the database, builds
  // month 2 again; UPLOAD holds that month's archive of an earlier run and last month's.
  const QString code = u"63000"_s;
  const QString month = u"2"_s;
  startAs(code, true);
  whotxt::outputWhoTxt(db(), folder.folder());
  for (const QString& subordinate : {u"61000"_s, u"62000"_s}) {
    addUnit(subordinate, u"所屬"_s + subordinate);
    for (char c : kAlphabeticalOrder) {
      for (int period = 1; period <= 2; ++period) {
        const double amount = subordinate.left(2).toInt() * 100 + period;
        addMonthRow(period, QLatin1Char(c), subordinate, {{"TOTAL", amount}, {"A1", amount}});
      }
    }
  }
  const QString name = reportArchiveName(code, month, true);
  const QString archive = u"UPLOAD/"_s + name;
  const QString lastMonth = u"UPLOAD/"_s + reportArchiveName(code, u"1"_s, true);
  folder.write(archive, testing::fixtureBytes(u"cp950-names.zip"_s));
  folder.write(lastMonth, testing::fixtureBytes(u"cp950-names.zip"_s) + "last month");
  const Tables tablesBefore = tablesOf(db());
  session.reset();
  const FolderTree before = testing::readTree(folder.root());

  testing::KillLoop loop = helper(u"report"_s, {month});
  ASSERT_TRUE(loop.measure());
  ASSERT_GE(loop.record().events, 50);
  const ReportArchive complete(testing::zipContents(folder.path(archive)));
  ASSERT_EQ(complete.entries.size(), 4 * 2 + 2);  // the table files, WHO.TXT and TAVO.MDB
  ASSERT_TRUE(complete.database);
  const std::optional<Tables> tablesAfter = openedTables(databasePath());
  ASSERT_TRUE(tablesAfter);
  ASSERT_NE(tablesAfter, tablesBefore);  // the own rows of month 2 were summed again

  QStringList results{archive, lastMonth};
  for (const QString& entry : complete.entries.keys()) {
    if (entry.endsWith(u".TXT"_s) && entry != u"WHO.TXT"_s) results.append(u"UPLOAD/"_s + entry);
  }
  int previousKept = 0;
  int newWritten = 0;
  loop.run([&] { testing::writeTree(folder.root(), before); },
           [&](long) {
             const FolderTree after = testing::readTree(folder.root());
             EXPECT_EQ(strayChanges(before, after, results, u"TEMP/report"_s), QStringList());
             // A table file is there whole or not at all.
             for (const QString& path : results.mid(2)) {
               if (after.contains(path)) {
                 EXPECT_EQ(after.value(path), complete.entries.value(path.mid(7)))
                     << path.toStdString();
               }
             }
             // The previous archives stay until the new one is complete.
             const bool previousIntact = after.value(archive) == before.value(archive);
             const bool newComplete =
                 !previousIntact && complete.sameAs(testing::zipContents(folder.path(archive)));
             EXPECT_TRUE(previousIntact || newComplete)
                 << "neither the previous archive nor a complete new one";
             EXPECT_TRUE(after.value(lastMonth) == before.value(lastMonth) || newComplete)
                 << "last month's archive went before the new one was complete";
             previousKept += previousIntact ? 1 : 0;
             newWritten += newComplete ? 1 : 0;

             // The database holds each table as before or as the build leaves it.
             const std::optional<Tables> tables = openedTables(databasePath());
             ASSERT_TRUE(tables) << "the database is damaged";
             for (auto it = tables->cbegin(); it != tables->cend(); ++it) {
               EXPECT_TRUE(it.value() == tablesBefore.value(it.key()) ||
                           it.value() == tablesAfter->value(it.key()))
                   << it.key().toStdString();
             }

             // The next build completes, and UPLOAD then holds its archive alone.
             reopen();
             session->upperConsolidator = true;
             prompter.clear();
             ReportFile(seams()).produce(month, name);
             EXPECT_EQ(QDir(folder.path(u"UPLOAD"_s)).entryList(QDir::Files | QDir::Hidden),
                       QStringList{name})
                 << prompter.texts().join(u'\n').toStdString();
             EXPECT_TRUE(complete.sameAs(testing::zipContents(folder.path(archive))));
             session.reset();
           });
  EXPECT_GT(previousKept, 0);
  EXPECT_GT(newWritten, 0);
}

}  // namespace
}  // namespace varnholt
