/*
 * Checks the exact texts ExitBackup gives its prompter when BACKUP cannot be created and when the
 * archiver fails; each run must show exactly one text.
 */
#include "AgencyFixture.h"
#include "backup/ExitBackup.h"

namespace varnholt {
namespace {

// The exit backup's boxes speak Chinese; what a library said follows in parentheses.
class ExitBackupMessagesTest : public testing::AgencyFixture {
 protected:
  ExitBackupMessagesTest() { startAs(QStringLiteral("37001")); }
  ExitBackup::Result run() { return ExitBackup(folder.folder(), db(), prompter).run(); }
};

TEST_F(ExitBackupMessagesTest, AFolderThatCannotBeMadeIsNamedInChinese) {
  QDir(folder.path(QStringLiteral("BACKUP"))).removeRecursively();
  // A plain file named BACKUP blocks creating the folder, so run returns Failed.
  folder.write(QStringLiteral("BACKUP"), "a file where the folder belongs");
  EXPECT_EQ(run(), ExitBackup::Result::Failed);
  ASSERT_EQ(prompter.texts().size(), 1);
  // The exact text: the number, the message with the folder's path, then two CRLF pairs and a
  // closing line.
  EXPECT_EQ(prompter.texts()[0].toStdString(),
            QString(QStringLiteral("76 找不到路徑：") + folder.path(QStringLiteral("BACKUP")) +
                    QStringLiteral(" \r\n\r\n作業結束前系統備份錯誤!!!"))
                .toStdString());
}

TEST_F(ExitBackupMessagesTest, AnArchiverFailureSaysWhatFailedWithItsNumber) {
  folder.makeFolder(QStringLiteral("BACKUP/TavoBak.zip"));  // a folder where the archive goes
  EXPECT_EQ(run(), ExitBackup::Result::ArchiverFailed);
  ASSERT_EQ(prompter.texts().size(), 1);
  const QString text = prompter.texts()[0];
  // The archiver's error code 15 appears inside the Chinese text, and its own message follows
  // after two CRLF pairs in full-width parentheses.
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("系統備份失敗：無法建立壓縮檔（錯誤代碼：15）\r\n\r\n（")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("TavoBak.zip")))
      << text.toStdString();  // the archiver's
  EXPECT_TRUE(text.endsWith(QStringLiteral("）")));
}

}  // namespace
}  // namespace varnholt
