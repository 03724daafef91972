#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <set>

#include "ImportFixture.h"
#include "consolidation/ImportRun.h"
#include "store/Database.h"
#include "store/ReportLayout.h"

namespace varnholt {
namespace {

using testing::SubordinateArchives;

// The import killed (SIGKILL) at many points, by a helper process that counts the statements it
// starts and the archives it deletes: whatever the point, the database is whole, every agency's
// month and table is as before or fully imported, and every archive whose files are not all
// imported is still in DOWNLOAD. Run again, the import finishes the work.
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
    db().execute(QStringLiteral("PRAGMA synchronous=FULL"));
    session.reset();  // the helper works on the folder alone
    pristine_.makeFolder(QStringLiteral("DOWNLOAD/TEMP"));
    copyInto(folder.root(), pristine_.root());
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
          const QString table = QStringLiteral("37000") + QString::number(month) + letter;
          QStringList totals;
          for (const QVariantList& row : db().rows(QStringLiteral("SELECT TOTAL FROM \"") + table +
                                                       QStringLiteral("\" WHERE U_NO = ?1"),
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

  static void copyInto(const QString& from, const QString& to) {
    for (const char* place : {"", "/DOWNLOAD"}) {
      QDir().mkpath(to + QLatin1String(place) + QStringLiteral("/TEMP"));
      for (const QFileInfo& file :
           QDir(from + QLatin1String(place)).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile::remove(to + QLatin1String(place) + QLatin1Char('/') + file.fileName());
        QFile::copy(file.filePath(),
                    to + QLatin1String(place) + QLatin1Char('/') + file.fileName());
      }
    }
  }

  // Runs the helper on the program folder; its output.
  QProcess& runHelper(long killAt) {
    helper_.start(QStringLiteral(IMPORT_KILL_HELPER),
                  {folder.root(), QString::number(kMonth), QStringLiteral("0"),
                   QString::number(killAt), QStringLiteral("3")});
    helper_.waitForFinished(60000);
    return helper_;
  }

  void reopen() {
    session = std::make_unique<Session>(
        folder.folder(), std::make_unique<Database>(folder.path(QStringLiteral("tavo.mdb"))));
    session->reloadAgency();
  }

  State before_;
  testing::TempProgramFolder pristine_;
  QProcess helper_;
};

TEST_F(ImportKillTest, EveryPointLeavesTheOldStateOrTheImportedOne) {
  // A run to its end tells how many events there are and where the commits fall.
  QProcess& dry = runHelper(0);
  ASSERT_EQ(dry.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(dry.exitCode(), 0) << dry.readAllStandardError().toStdString();
  const QStringList lines =
      QString::fromLatin1(dry.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  const long events = lines[0].toLong();
  std::set<long> points;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const long at = lines[i].section(u' ', 1).toLong();
    for (long near : {at - 1, at, at + 1}) {
      if (near >= 1 && near <= events) points.insert(near);
    }
  }
  const long step = std::max(1L, events / 40);
  for (long at = 1; at <= events; at += step) points.insert(at);
  reopen();
  const State all = imported();
  ASSERT_EQ(snapshot(), all);
  session.reset();

  // The points reach into the run: some kills leave part of the months imported, some leave part
  // of the archives deleted.
  int partlyImported = 0;
  int partlyConsumed = 0;
  for (long at : points) {
    SCOPED_TRACE("killed at event " + std::to_string(at) + " of " + std::to_string(events));
    copyInto(pristine_.root(), folder.root());
    QProcess& run = runHelper(at);
    ASSERT_EQ(run.exitStatus(), QProcess::CrashExit);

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
      EXPECT_TRUE(left.contains(code + QString::number(kMonth) + QStringLiteral("u106.zip")))
          << code.toStdString() << " lost its archive";
    }

    // The next import finishes what was left.
    ImportRun(*session, kMonth, prepare(kMonth)).run();
    EXPECT_EQ(snapshot(), all);
    EXPECT_TRUE(downloadFiles().isEmpty());
    session.reset();
  }
  EXPECT_GT(partlyImported, 0);
  EXPECT_GT(partlyConsumed, 0);
  EXPECT_GT(points.size(), 30u);
}

}  // namespace
}  // namespace varnholt
