/*
 * Exercises DatabaseRestore::run against a program folder prepared by RollbackFixture. Each test
 * checks the returned Outcome, the bytes and agency name of the live tavo.mdb, and the exact
 * sequence of message boxes recorded by rollbackPrompter. Every run first shows a
 * close-the-program warning. What follows depends on the case: a replace question and a completion
 * message in Database mode, an in-use warning while a ProgramFolderLock is held, an error pair for
 * sources that cannot be copied, or a not-a-database notice. Tests also assert that no staged
 * copies are left in the program folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "RollbackFixture.h"
#include "rollback/DatabaseRestore.h"
#include "store/Database.h"
#include "store/ProgramFolderLock.h"
#include "store/Schema.h"

namespace varnholt {
namespace {

using Outcome = DatabaseRestore::Outcome;

// These are the exact texts the restore must show; the tests compare whole strings, so spacing and
// line breaks are part of what is checked.
const QString kTitle = QStringLiteral("資料回復");
const QString kCloseFirst = QStringLiteral("\r\n\r\n注意：請先結束Varnholt...　　");
const QString kRestored = QStringLiteral("資料回復完成...　　");
const QString kInUse =
    QStringLiteral("\r\n\r\n注意：檔案開啟中無法回復資料,　　\r\n\r\n　　　請先結束Varnholt...");

class DatabaseRestoreTest : public testing::RollbackFixture {
 protected:
  Outcome restore(RollbackMode mode, const QString& source) {
    // A fresh DatabaseRestore is built for each call, while every box it shows accumulates in the
    // shared rollbackPrompter.
    return DatabaseRestore(folder.folder(), mode, rollbackPrompter).run(source);
  }

  const std::vector<testing::RecordingPrompter::Shown>& shown() const {
    return rollbackPrompter.shown();
  }
  // The box at `index`, or a failure when fewer were shown.
  const Message& box(size_t index) const {
    // On failure this is returned so callers still get a valid reference instead of indexing past
    // the end; ADD_FAILURE lets the test continue.
    static const Message none;
    if (index >= shown().size()) {
      ADD_FAILURE() << "no box " << index << "; shown: "
                    << rollbackPrompter.texts().join(QStringLiteral(" | ")).toStdString();
      return none;
    }
    return shown()[index].message;
  }
};

TEST_F(DatabaseRestoreTest, DatabaseModeRestoresTheFirstRunCopyAfterAskingToReplace) {
  prepareBackups(QStringLiteral("37001"));
  const QString source = folder.path(QStringLiteral("BACKUP/tavo-o.mdb"));

  // No answers are queued, and the run still goes all the way to Restored.
  EXPECT_EQ(restore(RollbackMode::Database, source), Outcome::Restored);

  EXPECT_EQ(liveBytes(), folder.read(QStringLiteral("BACKUP/tavo-o.mdb")));
  // The live name reverts to savedName, which shows that the first-run copy replaced the database
  // prepareBackups had renamed to laterName.
  EXPECT_EQ(liveName(), savedName);
  ASSERT_EQ(shown().size(), 3u);
  EXPECT_EQ(box(0).text, kCloseFirst);
  EXPECT_EQ(box(0).title, kTitle);
  EXPECT_EQ(box(0).icon, Icon::Warning);
  EXPECT_EQ(box(1).buttons, Buttons::YesNo);
  // The replace question names the live file that will be overwritten.
  EXPECT_TRUE(box(1).text.contains(QStringLiteral("'tavo.mdb'")));
  EXPECT_EQ(box(2).text, kRestored);
  EXPECT_EQ(box(2).title, kTitle);
  EXPECT_EQ(box(2).icon, Icon::Warning);
  EXPECT_TRUE(stagedLeftovers().isEmpty());
  EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("tavo.mdb"))).isWritable());
}

TEST_F(DatabaseRestoreTest, AJournalLeftByTheReplacedDatabaseIsNotPlayedIntoTheRestoredOne) {
  prepareBackups(QStringLiteral("37001"));
  // What a Varnholt stopped in the middle of a large write leaves beside tavo.mdb: a hot
  // journal, holding pages of the old database.
  const QString live = folder.path(QStringLiteral("tavo.mdb"));
  {
    Database writer(live);
    writer.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    writer.execute(QStringLiteral("CREATE TABLE FILL (X)"));
    // This builds 100 rows of 2000 random bytes, about 200 KB, so the later update cannot stay
    // within a one-page cache.
    writer.execute(
        QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                       "WHERE I < 100) INSERT INTO FILL SELECT randomblob(2000) FROM N"));
    writer.execute(QStringLiteral("PRAGMA cache_size = 1"));  // the write spills to the file
    writer.execute(QStringLiteral("BEGIN"));
    writer.execute(QStringLiteral("UPDATE FILL SET X = randomblob(2000)"));
    // The journal is copied while the transaction is still open, because only then does it hold
    // the old pages. ROLLBACK removes the original, and the rename below puts the copy back as a
    // hot journal.
    ASSERT_TRUE(QFile::copy(live + QStringLiteral("-journal"), folder.path(QStringLiteral("hot"))));
    writer.execute(QStringLiteral("ROLLBACK"));
  }
  ASSERT_TRUE(QFile::rename(folder.path(QStringLiteral("hot")), live + QStringLiteral("-journal")));

  EXPECT_EQ(restore(RollbackMode::Database, folder.path(QStringLiteral("BACKUP/tavo-o.mdb"))),
            Outcome::Restored);
  // If the journal stayed beside the restored file, SQLite would roll its old pages into it on the
  // next open and the bytes would no longer match the backup.
  EXPECT_FALSE(folder.exists(QStringLiteral("tavo.mdb-journal")));
  EXPECT_EQ(liveName(), savedName);
  EXPECT_EQ(liveBytes(), folder.read(QStringLiteral("BACKUP/tavo-o.mdb")));
}

TEST_F(DatabaseRestoreTest, ArchiveModeRestoresTheExitArchiveThroughTheWorkFolder) {
  prepareBackups(QStringLiteral("37000"));
  EXPECT_EQ(restore(RollbackMode::Archive, folder.path(QStringLiteral("BACKUP/TavoBak.zip"))),
            Outcome::Restored);

  EXPECT_EQ(liveName(), savedName);
  // The archive is first copied into TEMP/ROLLBACK, and that copy is still there after a
  // successful run.
  EXPECT_EQ(folder.read(QStringLiteral("TEMP/ROLLBACK/TavoBak.zip")),
            folder.read(QStringLiteral("BACKUP/TavoBak.zip")));
  // Archive mode asks no replace question: only the opening warning and the completion message
  // appear.
  EXPECT_EQ(rollbackPrompter.texts(), (QStringList{kCloseFirst, kRestored}));
  EXPECT_TRUE(stagedLeftovers().isEmpty());
}

TEST_F(DatabaseRestoreTest, TheWorkFolderIsMadeWhenTheTempFolderIsMissing) {
  prepareBackups(QStringLiteral("37000"));
  // Removing TEMP entirely checks that the restore creates the nested work folder itself.
  QDir(folder.path(QStringLiteral("TEMP"))).removeRecursively();
  EXPECT_EQ(restore(RollbackMode::Archive, folder.path(QStringLiteral("BACKUP/TavoBak.zip"))),
            Outcome::Restored);
  EXPECT_EQ(liveName(), savedName);
}

TEST_F(DatabaseRestoreTest, KeepingTheExistingFileCancelsWithoutAChange) {
  prepareBackups(QStringLiteral("37001"));
  const QByteArray before = liveBytes();
  // Answers are consumed in order, so the first one must get past the opening warning before No
  // reaches the replace question.
  rollbackPrompter.queueAnswer(Answer::Ok);  // the first warning
  rollbackPrompter.queueAnswer(Answer::No);  // keep tavo.mdb

  EXPECT_EQ(restore(RollbackMode::Database, folder.path(QStringLiteral("BACKUP/tavo-o.mdb"))),
            Outcome::Cancelled);
  EXPECT_EQ(liveBytes(), before);
  ASSERT_EQ(shown().size(), 3u);
  EXPECT_EQ(box(2).text, QStringLiteral("作業中止...　　"));
  // The cancel notice carries the prompter's own title and a plain Ok button, not the restore
  // title.
  EXPECT_EQ(box(2).title, QStringLiteral("rollback"));
  EXPECT_EQ(box(2).buttons, Buttons::Ok);
  EXPECT_TRUE(stagedLeftovers().isEmpty());
}

class InUseTest : public DatabaseRestoreTest, public ::testing::WithParamInterface<RollbackMode> {};

TEST_P(InUseTest, NothingIsRestoredWhileVarnholtHoldsTheDatabase) {
  const bool archive = GetParam() == RollbackMode::Archive;
  prepareBackups(archive ? QStringLiteral("37000") : QStringLiteral("37001"));
  // Holding the program folder lock here makes the folder look in use, and the restore must stop
  // before touching anything.
  ProgramFolderLock varnholt(folder.folder());
  ASSERT_TRUE(varnholt.tryLock());
  const QByteArray before = liveBytes();

  EXPECT_EQ(restore(GetParam(), folder.path(archive ? QStringLiteral("BACKUP/TavoBak.zip")
                                                    : QStringLiteral("BACKUP/tavo-o.mdb"))),
            Outcome::InUse);
  EXPECT_EQ(liveBytes(), before);
  EXPECT_EQ(rollbackPrompter.texts(), (QStringList{kCloseFirst, kInUse}));
  EXPECT_EQ(box(1).title, kTitle);
  EXPECT_EQ(box(1).icon, Icon::Warning);
  // In archive mode the in-use check comes before the archive is copied into the work folder.
  EXPECT_FALSE(folder.exists(QStringLiteral("TEMP/ROLLBACK/TavoBak.zip")));
}

INSTANTIATE_TEST_SUITE_P(BothModes, InUseTest,
                         ::testing::Values(RollbackMode::Database, RollbackMode::Archive),
                         [](const auto& info) {
                           return info.param == RollbackMode::Archive ? "Archive" : "Database";
                         });

TEST_F(DatabaseRestoreTest, TheRestoreHoldsTheLockSoVarnholtCannotStartMeanwhile) {
  prepareBackups(QStringLiteral("37001"));
  DatabaseRestore restore(folder.folder(), RollbackMode::Database, rollbackPrompter);
  ASSERT_EQ(restore.run(folder.path(QStringLiteral("BACKUP/tavo-o.mdb"))), Outcome::Restored);
  ProgramFolderLock varnholt(folder.folder());
  // While the restore object is still alive after a successful run, a second lock attempt on the
  // folder fails.
  EXPECT_FALSE(varnholt.tryLock());
}

// A source that cannot be copied: the desktop's copy error, then the copy-failure message.
struct WrongPath {
  const char* name;
  RollbackMode mode;
  const char* source;  // below the program folder; "" for an empty path box
  // This is the code expected in the final error box: 2 for a missing file or an empty box, 21 for
  // a folder.
  int systemError;
};

class WrongPathTest : public DatabaseRestoreTest,
                      public ::testing::WithParamInterface<WrongPath> {};

TEST_P(WrongPathTest, AWrongPathChangesNothing) {
  prepareBackups(GetParam().mode == RollbackMode::Database ? QStringLiteral("37001")
                                                           : QStringLiteral("37000"));
  const QByteArray before = liveBytes();
  const QString relative = QString::fromUtf8(GetParam().source);
  // An empty relative path becomes a null QString, as an empty path box would give, rather than
  // the folder root.
  const QString source = relative.isEmpty() ? QString() : folder.path(relative);

  EXPECT_EQ(restore(GetParam().mode, source), Outcome::Failed);

  EXPECT_EQ(liveBytes(), before);
  ASSERT_EQ(shown().size(), 3u);
  // Box 1 is the desktop copy error with a critical icon; box 2 is the restore's own report,
  // starting with that error code.
  EXPECT_EQ(box(1).icon, Icon::Critical);
  EXPECT_EQ(box(1).title, QStringLiteral("rollback"));
  EXPECT_EQ(box(2).title, kTitle);
  EXPECT_TRUE(box(2).text.startsWith(QStringLiteral("\r\n\r\nDLL系統錯誤代碼：") +
                                     QString::number(GetParam().systemError) +
                                     QStringLiteral("\r\n\r\n\r\n請將上述代碼與訊息通知　Marlvex")))
      << box(2).text.toStdString();
  EXPECT_TRUE(stagedLeftovers().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, WrongPathTest,
    ::testing::Values(WrongPath{"MissingFile", RollbackMode::Database, "BACKUP/none.mdb", 2},
                      WrongPath{"EmptyBox", RollbackMode::Database, "", 2},
                      WrongPath{"AFolder", RollbackMode::Database, "BACKUP", 21},
                      WrongPath{"MissingArchive", RollbackMode::Archive, "BACKUP/none.zip", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseRestoreTest, AFileThatIsNotTheSystemsDatabaseNeverReplacesIt) {
  prepareBackups(QStringLiteral("37001"));
  const QByteArray before = liveBytes();
  folder.write(QStringLiteral("notes.mdb"), "a text file named like a database\r\n");
  // A sound SQLite file of another program: no WHO table.
  {
    // CreateNew gives a valid SQLite file without a WHO table, so the check has to look at the
    // content, not only the file format.
    Database other(folder.path(QStringLiteral("other.mdb")), Database::Mode::CreateNew);
    other.execute(QStringLiteral("CREATE TABLE T (X)"));
  }
  for (const char* name : {"notes.mdb", "other.mdb"}) {
    SCOPED_TRACE(name);
    // The prompter is cleared for each name so that the box count below covers one run only.
    rollbackPrompter.clear();
    EXPECT_EQ(restore(RollbackMode::Database, folder.path(QString::fromLatin1(name))),
              Outcome::NotADatabase);
    EXPECT_EQ(liveBytes(), before);
    // Told at once: no question about replacing.
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(box(1).title, kTitle);
    EXPECT_TRUE(box(1).text.contains(QStringLiteral("不是本系統的資料庫")));
    EXPECT_TRUE(stagedLeftovers().isEmpty());
  }
}

TEST_F(DatabaseRestoreTest, AnArchiveWhoseDatabaseIsDamagedNeverReplacesIt) {
  prepareBackups(QStringLiteral("37000"));
  const QByteArray before = liveBytes();
  QByteArray damaged = folder.read(QStringLiteral("BACKUP/tavo-o.mdb"));
  // Overwriting the first 16 bytes destroys the SQLite header, so the extracted file cannot be
  // opened as a database.
  damaged.replace(0, 16, "not SQLite here!");
  writeArchive(QStringLiteral("other/TavoBak.zip"), QStringLiteral("TAVO.MDB"), damaged);

  EXPECT_EQ(restore(RollbackMode::Archive, folder.path(QStringLiteral("other/TavoBak.zip"))),
            Outcome::NotADatabase);
  EXPECT_EQ(liveBytes(), before);
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_TRUE(box(1).text.contains(QStringLiteral("備份檔內的 tavo.mdb 不是本系統的資料庫")));
  EXPECT_TRUE(stagedLeftovers().isEmpty());
}

TEST_F(DatabaseRestoreTest, ANonArchiveShowsTheArchiversMessageThenTheErrorWithoutAChange) {
  prepareBackups(QStringLiteral("37000"));
  const QByteArray before = liveBytes();
  folder.write(QStringLiteral("report.zip"), "not a zip archive");

  EXPECT_EQ(restore(RollbackMode::Archive, folder.path(QStringLiteral("report.zip"))),
            Outcome::Failed);
  EXPECT_EQ(liveBytes(), before);
  ASSERT_EQ(shown().size(), 3u);
  EXPECT_EQ(box(1).title, QStringLiteral("rollback"));  // the archiver's messages
  EXPECT_TRUE(box(1).text.startsWith(
      QStringLiteral("無法從備份檔解出資料庫：壓縮檔已損壞或過大（錯誤代碼：3）")))
      << box(1).text.toStdString();
  // The archiver's own error text follows the summary in the same box.
  EXPECT_TRUE(box(1).text.contains(QStringLiteral("cannot read zipfile")));
  EXPECT_EQ(box(2).title, kTitle);
  // The final box gives error code 53 and ends with the contact line.
  EXPECT_TRUE(box(2).text.startsWith(QStringLiteral("\r\n\r\n錯誤代碼：53\r\n錯誤訊息：")));
  // Raised in the extraction: without the line about the source.
  EXPECT_FALSE(box(2).text.contains(QStringLiteral("請確認　來源磁碟目錄")));
  EXPECT_TRUE(box(2).text.endsWith(QStringLiteral("電子郵件信箱：service@marlvex.example")));
}

TEST_F(DatabaseRestoreTest, ADatabaseLeftByAnEarlierRunIsNotTakenForTheArchivesContent) {
  prepareBackups(QStringLiteral("37000"));
  // An earlier restore left a sound database in the work folder; this archive holds none.
  folder.makeFolder(QStringLiteral("TEMP/ROLLBACK"));
  // The stale copy is itself a valid database, so only a restore that ignores or clears what was
  // there before extracting reports the missing entry.
  ASSERT_TRUE(QFile::copy(folder.path(QStringLiteral("BACKUP/tavo-o.mdb")),
                          folder.path(QStringLiteral("TEMP/ROLLBACK/TAVO.MDB"))));
  writeArchive(QStringLiteral("other/TavoBak.zip"), QStringLiteral("readme.txt"), "no database");
  const QByteArray before = liveBytes();

  EXPECT_EQ(restore(RollbackMode::Archive, folder.path(QStringLiteral("other/TavoBak.zip"))),
            Outcome::Failed);
  EXPECT_EQ(liveBytes(), before);
  // The live name stays laterName, so nothing from the stale copy was installed.
  EXPECT_EQ(liveName(), laterName);
  ASSERT_FALSE(shown().empty());
  EXPECT_TRUE(shown().back().message.text.contains(QStringLiteral("錯誤代碼：53")));
}

}  // namespace
}  // namespace varnholt
