/*
 * Tests ExitBackup against a real SQLite database: run copies tavo.mdb into BACKUP/TavoBak.zip as
 * a single entry, and the tests compare what extraction yields with the live database through
 * contentOf. The fixture builds the database and BACKUP anew for each test. RecordingPrompter
 * captures every box shown, with its beeps, so failures are checked by text and count.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "RecordingPrompter.h"
#include "TempProgramFolder.h"
#include "archive/CGUnzipFiles.h"
#include "backup/ExitBackup.h"
#include "store/AgencySetup.h"
#include "store/Database.h"
#include "store/Schema.h"

namespace varnholt {
namespace {

// Everything a database holds: each table's definition and rows, in a fixed order.
QStringList contentOf(Database& db) {
  QStringList lines;
  // Tables are sorted by name and rows by rowid, so equal contents give equal lists. Each table's
  // CREATE statement is included, so a schema difference also shows.
  for (const QVariantList& table : db.rows(QStringLiteral(
           "SELECT name, sql FROM sqlite_master WHERE type='table' ORDER BY name"))) {
    lines.append(table[1].toString());
    // The table name is double-quoted so it is always read as an identifier.
    for (const QVariantList& row :
         db.rows(QStringLiteral("SELECT * FROM \"") + table[0].toString() +
                 QStringLiteral("\" ORDER BY rowid"))) {
      QStringList values;
      // NULL becomes the word NULL, so it differs from an empty string.
      for (const QVariant& v : row)
        values.append(v.isNull() ? QStringLiteral("NULL") : v.toString());
      lines.append(values.join(u'|'));
    }
  }
  return lines;
}

// The entry names of a zip archive.
QStringList entriesOf(const QString& archive) {
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
  // A placeholder entry instead of an empty list makes a failed open visible in the compared
  // output.
  if (zip == nullptr) return {QStringLiteral("(unreadable)")};
  QStringList names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    names.append(QString::fromUtf8(zip_get_name(zip, static_cast<zip_uint64_t>(i), 0)));
  }
  zip_discard(zip);
  return names;
}

class ExitBackupTest : public ::testing::Test {
 protected:
  ExitBackupTest() {
    folder.makeFolder(QStringLiteral("BACKUP"));
    schema::writeEmptyDatabase(folder.path(QStringLiteral("tavo.mdb")));
    db = std::make_unique<Database>(folder.path(QStringLiteral("tavo.mdb")));
    db->execute(QStringLiteral("UPDATE WHO SET U_NO='37001', U_NAME='臺北'"));
    setUpAgencyTables(*db, QStringLiteral("37001"));
    // Fifteen-digit values pass through the copy, and contentOf compares them as text, so any lost
    // digit shows.
    db->execute(
        QStringLiteral("UPDATE B SET TOTAL=123456789012345, A1=123456789012345 WHERE U_NO='3月'"));
  }

  ExitBackup::Result run() { return ExitBackup(folder.folder(), *db, prompter).run(); }
  QString archive() const { return folder.path(QStringLiteral("BACKUP/TavoBak.zip")); }

  // What the recovery and the restore program do with the archive: extract it flat.
  QStringList extractedContent() {
    QTemporaryDir target;
    CGUnzipFiles unzip;
    // With directories ignored, the only entry must land as TAVO.MDB directly in the target.
    unzip.setHonorDirectories(false);
    EXPECT_EQ(unzip.Unzip(archive(), target.path()), 0) << unzip.GetLastMessage().toStdString();
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("TAVO.MDB")});
    // Declared after target, so the copy is closed before the temporary folder is removed.
    Database copy(target.filePath(QStringLiteral("TAVO.MDB")));
    return contentOf(copy);
  }

  // Nothing but the archive is left in BACKUP (the temporary copy is gone).
  QStringList backupFolder() const {
    // No Hidden flag here, so dot-files are not listed.
    return QDir(folder.path(QStringLiteral("BACKUP")))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  }

  testing::TempProgramFolder folder;
  testing::RecordingPrompter prompter;
  std::unique_ptr<Database> db;
};

TEST_F(ExitBackupTest, TheArchiveHoldsOneEntryTavoMdbEqualToTheLiveDatabase) {
  EXPECT_EQ(run(), ExitBackup::Result::Written);
  EXPECT_TRUE(prompter.shown().empty());
  EXPECT_EQ(entriesOf(archive()), QStringList{QStringLiteral("TAVO.MDB")});
  EXPECT_EQ(extractedContent(), contentOf(*db));
  EXPECT_EQ(backupFolder(), QStringList{QStringLiteral("TavoBak.zip")});
}

TEST_F(ExitBackupTest, EachExitReplacesThePreviousArchive) {
  // An archive in another letter case already exists; run keeps that spelling and replaces its
  // content, as the second extraction's updated name shows.
  folder.write(QStringLiteral("BACKUP/tavobak.zip"), "an archive of another spelling");
  ASSERT_EQ(run(), ExitBackup::Result::Written);
  db->execute(QStringLiteral("UPDATE WHO SET U_NAME='新北'"));
  ASSERT_EQ(run(), ExitBackup::Result::Written);
  EXPECT_EQ(extractedContent(), contentOf(*db));
  EXPECT_EQ(backupFolder(), QStringList{QStringLiteral("tavobak.zip")});
}

TEST_F(ExitBackupTest, AFailedCopyKeepsTheLastArchiveAndSaysSo) {
  ASSERT_EQ(run(), ExitBackup::Result::Written);
  const QByteArray previous = folder.read(QStringLiteral("BACKUP/TavoBak.zip"));

  // Another connection holds the database exclusively: no consistent copy can be taken.
  sqlite3_busy_timeout(db->handle(), 0);
  // With the zero busy timeout set just above, the backup fails at once while this connection
  // holds its exclusive lock, instead of waiting.
  Database other(folder.path(QStringLiteral("tavo.mdb")));
  other.execute(QStringLiteral("BEGIN EXCLUSIVE"));
  // Clears the first run's prompts, so only the failure's box is counted.
  prompter.clear();
  EXPECT_EQ(run(), ExitBackup::Result::Failed);
  // Rolled back right after run, so the lock covers only the backup attempt.
  other.execute(QStringLiteral("ROLLBACK"));

  ASSERT_EQ(prompter.shown().size(), 1u);
  const auto& shown = prompter.shown()[0];
  // This failure beeps ten times before its box; the archiver failure below beeps none.
  EXPECT_EQ(shown.beepsBefore, 10);
  EXPECT_EQ(shown.message.title, QStringLiteral("Varnholt"));
  EXPECT_EQ(shown.message.buttons, Buttons::Ok);
  EXPECT_EQ(shown.message.text,
            QStringLiteral("5 資料庫正由其他程式使用中（database is locked） \r\n\r\n"
                           "作業結束前系統備份錯誤!!!"));
  // The first run's archive stays byte for byte, and no temporary copy remains.
  EXPECT_EQ(folder.read(QStringLiteral("BACKUP/TavoBak.zip")), previous);
  EXPECT_EQ(backupFolder(), QStringList{QStringLiteral("TavoBak.zip")});
}

TEST_F(ExitBackupTest, AnArchiverErrorShowsItsMessagesAndTheProgramStillEnds) {
  folder.makeFolder(QStringLiteral("BACKUP/TavoBak.zip"));  // a folder where the archive goes
  EXPECT_EQ(run(), ExitBackup::Result::ArchiverFailed);
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].message.title, QStringLiteral("Varnholt"));
  EXPECT_TRUE(prompter.shown()[0].message.text.contains(QStringLiteral("TavoBak.zip")));
  EXPECT_EQ(prompter.totalBeeps(), 0);
}

TEST_F(ExitBackupTest, AMissingBackupFolderIsMadeAgain) {
  QDir(folder.path(QStringLiteral("BACKUP"))).removeRecursively();
  EXPECT_EQ(run(), ExitBackup::Result::Written);
  EXPECT_EQ(entriesOf(archive()), QStringList{QStringLiteral("TAVO.MDB")});
}

}  // namespace
}  // namespace varnholt
