#include <zip.h>

#include <QFile>

#include "AgencyFixture.h"
#include "archive/CGUnzipFiles.h"
#include "archive/CodeModule.h"
#include "store/Startup.h"

namespace varnholt {
namespace {

// The recovery at start-up, when tavo.mdb cannot be opened: only the database of this start's
// exit archive may ever be copied over it.
class RecoveryTest : public testing::AgencyFixture {
 protected:
  RecoveryTest() {
    session.reset();  // the program is not running: the recovery runs before any connection
    folder.write(QStringLiteral("tavo.mdb"), damaged);
  }

  std::unique_ptr<Session> start() { return Startup(folder.folder(), prompter).open(); }

  // The exit archive holding `file` (below the program folder) as its entry TAVO.MDB, packed
  // at the fastest level.
  void writeExitArchive(const QString& file) {
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(folder.path(QStringLiteral("BACKUP/TavoBak.zip"))).constData(),
                 ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    zip_source_t* source =
        zip_source_file(archive, QFile::encodeName(folder.path(file)).constData(), 0, -1);
    const zip_int64_t index = zip_file_add(archive, "TAVO.MDB", source, 0);
    ASSERT_GE(index, 0);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    ASSERT_EQ(zip_close(archive), 0);
  }

  // Whether two files hold the same bytes.
  static bool sameContent(const QString& one, const QString& other) {
    QFile a(one);
    QFile b(other);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size()) {
      return false;
    }
    while (!a.atEnd()) {
      if (a.read(1 << 20) != b.read(1 << 20)) return false;
    }
    return true;
  }

  const QByteArray damaged = QByteArray(8192, 'x');
};

TEST_F(RecoveryTest, ACopyLeftByAnEarlierRecoveryIsNeverRestored) {
  // An earlier recovery left its extracted database; this start finds no exit archive.
  folder.write(QStringLiteral("BACKUP/TAVO.MDB"), "the database of an earlier recovery");

  EXPECT_EQ(start(), nullptr);

  EXPECT_EQ(folder.read(QStringLiteral("tavo.mdb")), damaged);
  EXPECT_FALSE(folder.exists(QStringLiteral("BACKUP/TAVO.MDB")));
  ASSERT_EQ(prompter.shown().size(), 3u);  // the warning, the archiver's box, the failed copy
  EXPECT_TRUE(prompter.texts()[2].contains(QStringLiteral("錯誤代碼：53")));
}

TEST_F(RecoveryTest, TheExitArchiveIsRestoredWhateverItsSize) {
  // A database larger than any archive accepted from another agency (256 MiB); the file is
  // sparse, so only the extraction writes its bytes.
  const qint64 size = (qint64{256} << 20) + 4096;
  {
    QFile big(folder.path(QStringLiteral("work/TAVO.MDB")));
    folder.makeFolder(QStringLiteral("work"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(size));
    big.seek(size - 5);
    big.write("tavo.");
  }
  writeExitArchive(QStringLiteral("work/TAVO.MDB"));
  folder.write(QStringLiteral("BACKUP/tavo.mdb"), "the database of an earlier recovery");

  // The cap of received archives stands.
  CGUnzipFiles received;
  received.setHonorDirectories(false);
  EXPECT_EQ(received.Unzip(folder.path(QStringLiteral("BACKUP/TavoBak.zip")),
                           folder.path(QStringLiteral("DOWNLOAD/TEMP"))),
            unzipresult::kSevere);

  EXPECT_EQ(start(), nullptr);

  ASSERT_EQ(prompter.shown().size(), 1u) << prompter.texts().join(u'\n').toStdString();
  EXPECT_TRUE(sameContent(folder.path(QStringLiteral("tavo.mdb")),
                          folder.path(QStringLiteral("work/TAVO.MDB"))));
}

TEST_F(RecoveryTest, TheBoxesSpeakChineseWithTheLibrarysTextInParentheses) {
  EXPECT_EQ(start(), nullptr);

  ASSERT_EQ(prompter.shown().size(), 3u);
  EXPECT_TRUE(prompter.texts()[0].startsWith(
      QStringLiteral("\r\n\r\n錯誤代碼：26\r\n錯誤訊息：檔案不是資料庫或已損壞（file is not a "
                     "database）\r\n")))
      << prompter.texts()[0].toStdString();
  EXPECT_TRUE(prompter.texts()[1].startsWith(QStringLiteral(
      "無法從備份檔回復資料庫：找不到壓縮檔或無法開啟（錯誤代碼：9）\r\n\r\n（unzip: ")))
      << prompter.texts()[1].toStdString();
  EXPECT_EQ(prompter.texts()[2].toStdString(),
            QString(QStringLiteral("\r\n\r\n錯誤代碼：53\r\n錯誤訊息：找不到檔案：") +
                    folder.path(QStringLiteral("BACKUP/tavo.mdb")))
                .toStdString());
}

}  // namespace
}  // namespace varnholt
