/*
 * Checks that ExitBackup clears what an interrupted backup leaves in BACKUP, both during run and
 * through the static removeLeftovers, while similar-looking user files survive. It also checks
 * that the archived database entry carries Unix permissions. The fixture constructor plants the
 * leftovers and the lookalikes, and backupFolder and kept turn the actual folder and the expected
 * survivors into comparable sorted strings.
 */
#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>

#include "AgencyFixture.h"
#include "backup/ExitBackup.h"

namespace varnholt {
namespace {

// What a backup killed half-way leaves in BACKUP, beside files that merely look alike.
class ExitBackupLeftoversTest : public testing::AgencyFixture {
 protected:
  ExitBackupLeftoversTest() {
    startAs(QStringLiteral("37001"));
    // The expected results treat these as leftovers: exit- folders with a six-character suffix,
    // even an empty one, and TavoBak.zip names with a six-character suffix, in any letter case.
    folder.write(QStringLiteral("BACKUP/exit-a1B2c3/TAVO.MDB"), QByteArray(4096, 'd'));
    folder.makeFolder(QStringLiteral("BACKUP/exit-Zz9900"));
    folder.write(QStringLiteral("BACKUP/TavoBak.zip.Qx81bZ"), "a partial archive");
    folder.write(QStringLiteral("BACKUP/tavobak.ZIP.000aaa"), "a partial archive");
    // The user's own files stay, whatever they are called.
    folder.write(QStringLiteral("BACKUP/exit-2017/notes.txt"), "kept");
    // Lookalikes that are kept: suffixes of four or seven characters, a .bak suffix, a plain file
    // named like a backup folder, and an unrelated archive.
    folder.write(QStringLiteral("BACKUP/exit-abcdef"), "a file, not the backup's folder");
    folder.write(QStringLiteral("BACKUP/TavoBak.zip.bak"), "kept");
    folder.write(QStringLiteral("BACKUP/TavoBak.zip.1234567"), "kept");
    folder.write(QStringLiteral("BACKUP/370013u106.zip"), "kept");
  }

  // The names in BACKUP, sorted, one line.
  std::string backupFolder() const {
    // Hidden is included, so a leftover name starting with a dot would still show.
    QStringList names = QDir(folder.path(QStringLiteral("BACKUP")))
                            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    return names.join(u' ').toStdString();
  }

  // The names that must stay, with `more`, as backupFolder() gives them.
  static std::string kept(QStringList more) {
    // Every kept list includes tavo-o.mdb; the tests that use kept write that file first, so it
    // must survive both cleanups.
    more << QStringLiteral("370013u106.zip") << QStringLiteral("TavoBak.zip.1234567")
         << QStringLiteral("TavoBak.zip.bak") << QStringLiteral("exit-2017")
         << QStringLiteral("exit-abcdef") << QStringLiteral("tavo-o.mdb");
    more.sort();
    return more.join(u' ').toStdString();
  }
};

TEST_F(ExitBackupLeftoversTest, ABackupFirstRemovesWhatInterruptedBackupsLeft) {
  folder.write(QStringLiteral("BACKUP/tavo-o.mdb"), "the first start's copy");
  ASSERT_EQ(ExitBackup(folder.folder(), db(), prompter).run(), ExitBackup::Result::Written);
  // run adds only TavoBak.zip and shows no prompt.
  EXPECT_EQ(backupFolder(), kept({QStringLiteral("TavoBak.zip")}));
  EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(ExitBackupLeftoversTest, TheStartRemovesThemToo) {
  folder.write(QStringLiteral("BACKUP/tavo-o.mdb"), "the first start's copy");
  ExitBackup::removeLeftovers(folder.folder());
  EXPECT_EQ(backupFolder(), kept({}));
}

TEST_F(ExitBackupLeftoversTest, TheArchivedDatabaseIsReadableByAllAndWritableByItsOwnerOnly) {
  ASSERT_EQ(ExitBackup(folder.folder(), db(), prompter).run(), ExitBackup::Result::Written);
  int error = 0;
  zip_t* archive =
      zip_open(QFile::encodeName(folder.path(QStringLiteral("BACKUP/TavoBak.zip"))).constData(),
               ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr);
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  EXPECT_EQ(zip_file_get_external_attributes(archive, 0, 0, &system, &attributes), 0);
  zip_discard(archive);
  EXPECT_EQ(system, ZIP_OPSYS_UNIX);
  // When the system is Unix, the upper 16 bits of the external attributes hold the Unix mode: here
  // a regular file with mode 0644.
  EXPECT_EQ(attributes >> 16, static_cast<zip_uint32_t>(S_IFREG | 0644));
}

}  // namespace
}  // namespace varnholt
