/*
 * Tests for Startup::open on a temporary program folder seeded with an empty database. A first
 * start creates BACKUP, DOWNLOAD, DOWNLOAD/TEMP, UPLOAD and TEMP and keeps a one-time copy
 * BACKUP/tavo-o.mdb; later starts leave folders alone. A database that cannot be opened, or has no
 * WHO row, takes the recovery path: a warning, then a restore from BACKUP/TavoBak.zip, and no
 * session is returned. Without the archive three boxes appear and tavo.mdb is left as it was.
 * Damage deep in the file is left to checkIntact.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "RecordingPrompter.h"
#include "TempProgramFolder.h"
#include "archive/CGZipFiles.h"
#include "common/Failure.h"
#include "store/Schema.h"
#include "store/Startup.h"

namespace varnholt {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  // Every test starts from a fresh empty database named tavo.mdb.
  void SetUp() override { schema::writeEmptyDatabase(folder.path(QStringLiteral("tavo.mdb"))); }

  std::unique_ptr<Session> start() { return Startup(folder.folder(), prompter).open(); }

  // An exit archive holding a sound database with agency 37001.
  QByteArray writeGoodExitArchive() {
    // Builds a database with WHO code 37001, zips it into BACKUP, and returns its bytes so a
    // restore can be compared byte for byte.
    folder.makeFolder(QStringLiteral("work"));
    const QString good = folder.path(QStringLiteral("work/TAVO.MDB"));
    schema::writeEmptyDatabase(good);
    {
      Database db(good);
      // The block closes the Database before the file is zipped.
      db.execute(QStringLiteral("UPDATE WHO SET U_NO='37001'"));
    }
    folder.makeFolder(QStringLiteral("BACKUP"));
    CGZipFiles zip;
    zip.setZipFileName(folder.path(QStringLiteral("BACKUP/TavoBak")));
    zip.AddFile(good);
    EXPECT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
    return folder.read(QStringLiteral("work/TAVO.MDB"));
  }

  testing::TempProgramFolder folder;
  testing::RecordingPrompter prompter;
};

TEST_F(StartupTest, FirstStartCreatesTheFoldersAndCopiesTheDatabaseOnce) {
  auto session = start();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->agency.code, QStringLiteral("99999"));
  for (const char* place : {"BACKUP", "DOWNLOAD", "DOWNLOAD/TEMP", "UPLOAD", "TEMP"}) {
    EXPECT_TRUE(folder.exists(QString::fromLatin1(place))) << place;
  }
  const QByteArray original = folder.read(QStringLiteral("tavo.mdb"));
  // The first start copies tavo.mdb into BACKUP/tavo-o.mdb unchanged.
  EXPECT_EQ(folder.read(QStringLiteral("BACKUP/tavo-o.mdb")), original);

  session->db().execute(QStringLiteral("UPDATE WHO SET U_NO='37001'"));
  session.reset();
  ASSERT_NE(start(), nullptr);
  // A later start, even after the database has changed, leaves that copy as it was.
  EXPECT_EQ(folder.read(QStringLiteral("BACKUP/tavo-o.mdb")), original);
  EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(StartupTest, SecondStartDoesNotRecreateFoldersAndAPartialTreeIsCompleted) {
  folder.makeFolder(QStringLiteral("Upload"));
  ASSERT_NE(start(), nullptr);
  EXPECT_FALSE(folder.exists(QStringLiteral("UPLOAD")));  // the existing spelling counts
  EXPECT_TRUE(folder.exists(QStringLiteral("BACKUP")));
  EXPECT_TRUE(folder.exists(QStringLiteral("DOWNLOAD/TEMP")));
  EXPECT_TRUE(folder.exists(QStringLiteral("TEMP")));

  QDir(folder.path(QStringLiteral("TEMP"))).removeRecursively();
  ASSERT_NE(start(), nullptr);
  EXPECT_FALSE(folder.exists(QStringLiteral("TEMP")));  // BACKUP exists: nothing of the first start
}

TEST_F(StartupTest, ReadOnlyDatabaseIsMadeWritableAndSettingsAreRead) {
  {
    Database db(folder.path(QStringLiteral("tavo.mdb")));
    db.execute(
        QStringLiteral("UPDATE WHO SET U_NO='37001', U_NAME='臺北', U_PASSWORD=NULL, "
                       "E_MAIL='a@b', W_NAME='王', W_TEL='1'"));
  }
  // Only owner read permission is left, and the start must give write permission back before
  // opening.
  QFile::setPermissions(folder.path(QStringLiteral("tavo.mdb")), QFile::ReadOwner);
  auto session = start();
  ASSERT_NE(session, nullptr);
  EXPECT_TRUE(QFile::permissions(folder.path(QStringLiteral("tavo.mdb"))) & QFile::WriteOwner);
  EXPECT_EQ(session->agency.code, QStringLiteral("37001"));
  EXPECT_EQ(session->agency.name, QStringLiteral("臺北"));
  // A NULL password column is read as an empty password.
  EXPECT_EQ(session->agency.password, QString());
  EXPECT_EQ(session->agency.contactName, QStringLiteral("王"));
  // Code 37001 does not make the session an upper consolidator.
  EXPECT_FALSE(session->upperConsolidator);
}

TEST_F(StartupTest, RecoveryMessageIsExact) {
  // The text is compared whole, including every CR LF pair and full-width space. The error code
  // and library text come first, followed by fixed instructions and contact lines.
  const QString expected = QStringLiteral(
      "\r\n\r\n錯誤代碼：26\r\n錯誤訊息：file is not a "
      "database\r\n\r\n\r\n　開啟資料庫失敗！\r\n\r\n"
      "　系統將自動回復資料，\r\n　按〔確定〕後，請重新進入系統。　　\r\n\r\n\r\n　如仍有問題，請洽"
      "詢\r\n\r\n"
      "　　Marlvex\r\n　　Orsenne\r\n\r\n　　電話：(02)2700-1234 轉 11");
  // The Failure's code 26 and its library message are the only parts that vary.
  EXPECT_EQ(
      Startup::recoveryMessage(Failure(26, QString(), QStringLiteral("file is not a database"))),
      expected);
}

TEST_F(StartupTest, DamagedDatabaseIsRestoredFromTheExitArchive) {
  const QByteArray good = writeGoodExitArchive();
  folder.write(QStringLiteral("tavo.mdb"), QByteArray(8192, 'x'));
  // A restore still returns no session, and the user must start again. Exactly one warning is
  // shown, and tavo.mdb now equals the archived database.
  EXPECT_EQ(start(), nullptr);
  ASSERT_EQ(prompter.shown().size(), 1u);
  const auto& box = prompter.shown()[0].message;
  EXPECT_EQ(box.icon, Icon::Warning);
  EXPECT_EQ(box.title, QStringLiteral("訊息"));
  EXPECT_TRUE(box.text.startsWith(QStringLiteral("\r\n\r\n錯誤代碼：26\r\n")));
  EXPECT_EQ(folder.read(QStringLiteral("tavo.mdb")), good);

  prompter.clear();
  // The next start opens the restored database with code 37001 and shows nothing.
  auto session = start();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->agency.code, QStringLiteral("37001"));
  EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(StartupTest, DamagedDatabaseWithoutArchiveShowsThreeBoxesAndStaysUnchanged) {
  // BACKUP exists but holds no archive.
  folder.makeFolder(QStringLiteral("BACKUP"));
  const QByteArray damaged(8192, 'x');
  folder.write(QStringLiteral("tavo.mdb"), damaged);
  EXPECT_EQ(start(), nullptr);
  // The boxes come in order: the recovery warning, the unzip failure, then error 53 for the copy
  // that could not be made.
  ASSERT_EQ(prompter.shown().size(), 3u);
  EXPECT_EQ(prompter.shown()[0].message.title, QStringLiteral("訊息"));
  EXPECT_EQ(prompter.shown()[1].message.title, QStringLiteral("Varnholt"));
  EXPECT_FALSE(prompter.shown()[1].message.text.isEmpty());  // the archiver's explanation
  EXPECT_EQ(prompter.shown()[2].message.title, QStringLiteral("Varnholt"));
  EXPECT_TRUE(prompter.shown()[2].message.text.startsWith(
      QStringLiteral("\r\n\r\n錯誤代碼：53\r\n錯誤訊息：")));
  EXPECT_EQ(folder.read(QStringLiteral("tavo.mdb")), damaged);
}

TEST_F(StartupTest, MissingDatabaseOrSettingsRowTakesTheRecoveryPath) {
  {
    Database db(folder.path(QStringLiteral("tavo.mdb")));
    // An emptied WHO table counts as a failed open, and the first box carries error 3021.
    db.execute(QStringLiteral("DELETE FROM WHO"));
  }
  EXPECT_EQ(start(), nullptr);
  ASSERT_FALSE(prompter.shown().empty());
  EXPECT_TRUE(prompter.shown()[0].message.text.contains(QStringLiteral("錯誤代碼：3021")));

  prompter.clear();
  // With tavo.mdb removed, the recovery path still runs and shows the open-failure text, and no
  // file is created in its place.
  QFile::remove(folder.path(QStringLiteral("tavo.mdb")));
  EXPECT_EQ(start(), nullptr);
  ASSERT_FALSE(prompter.shown().empty());
  EXPECT_TRUE(prompter.shown()[0].message.text.contains(QStringLiteral("開啟資料庫失敗")));
  EXPECT_FALSE(folder.exists(QStringLiteral("tavo.mdb")));
}

// Damage inside a sound file is found by reading the whole file, which the program does once its
// first window is on the screen: the start itself goes on.
TEST_F(StartupTest, DamageInsideTheFileIsLeftToTheCheckOfTheWholeFile) {
  {
    Database db(folder.path(QStringLiteral("tavo.mdb")));
    db.execute(QStringLiteral("UPDATE WHO SET U_NO='37000'"));
    Transaction transaction(db);
    // 2000 rows grow the file by many pages, and the transaction writes them in a single commit.
    for (int i = 0; i < 2000; ++i) {
      db.execute(QStringLiteral("INSERT INTO UNIT (U_NO, U_NAME) VALUES (?1, '機關名稱')"), {i});
    }
    transaction.commit();
  }
  // The last page holds agency list rows, far from WHO and the table definitions.
  QByteArray bytes = folder.read(QStringLiteral("tavo.mdb"));
  // Overwrites the last 4096 bytes with 0xFF while the start of the file stays intact.
  bytes.replace(bytes.size() - 4096, 4096, QByteArray(4096, '\xff'));
  folder.write(QStringLiteral("tavo.mdb"), bytes);

  auto session = start();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->agency.code, QStringLiteral("37000"));
  EXPECT_TRUE(prompter.shown().empty());
  // Only the full check finds the damage while the session is open.
  EXPECT_THROW(session->db().checkIntact(), DatabaseError);
  session.reset();
  // Once the session is closed, opening the file again throws DatabaseError.
  EXPECT_THROW(Database{folder.path(QStringLiteral("tavo.mdb"))}, DatabaseError);
}

}  // namespace
}  // namespace varnholt
