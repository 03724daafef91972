/*
 * Tests tidyAtStart, which clears leftovers from the program folder's TEMP and BACKUP folders at
 * start. Files are given chosen modification ages counted back from one fixed `now`, and that same
 * `now` is passed to tidyAtStart, so each age is exact when compared. Staged copies are named by
 * the real stagedCopyTemplate and created by mkstemp, so the test follows whatever names the
 * restore code produces. Outcomes are compared as sorted, space-joined listings of each folder.
 */
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "AgencyFixture.h"
#include "app/StartupTidy.h"
#include "common/FileOps.h"

namespace varnholt {
namespace {

// What the program leaves behind in its own folders, removed when it starts.
class StartupTidyTest : public testing::AgencyFixture {
 protected:
  // The file is written first and then reopened, since setFileTime works only on an open QFile;
  // ReadWrite keeps the "x" just written.
  void writeAged(const QString& relative, qint64 ageSeconds) {
    folder.write(relative, "x");
    QFile file(folder.path(relative));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(now.addSecs(-ageSeconds), QFileDevice::FileModificationTime));
  }
  std::string namesIn(const QString& relative) const {
    // Hidden entries are listed too, so a dot-named leftover would show; sorting makes the string
    // independent of directory order.
    QStringList names = QDir(folder.path(relative))
                            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    return names.join(u' ').toStdString();
  }

  // One timestamp for the whole test: a file aged 25 hours is exactly 25 hours old at the moment
  // tidyAtStart compares.
  const QDateTime now = QDateTime::currentDateTime();
};

TEST_F(StartupTidyTest, WorkbooksOlderThanADayAndCopiesOfInterruptedRunsGo) {
  constexpr qint64 kHour = 3600;
  // 25 and 23 hours lie on either side of one day; only the 25-hour workbook is expected to go,
  // and the upper-case name of the next line is removed as well, so the name match ignores case.
  writeAged(QStringLiteral("TEMP/varnholt-a1B2c3.xlsx"), 25 * kHour);
  writeAged(QStringLiteral("TEMP/VARNHOLT-zz0099.XLSX"), 30 * 24 * kHour);
  writeAged(QStringLiteral("TEMP/varnholt-d4E5f6.xlsx"), 23 * kHour);  // still open, perhaps
  // Both of these are a month old yet kept by the expected listing, so age alone removes no
  // workbook; only names of the form of the two removed ones are candidates.
  writeAged(QStringLiteral("TEMP/varnholt-notes.xlsx"), 30 * 24 * kHour);
  writeAged(QStringLiteral("TEMP/Book1.xlsx"), 30 * 24 * kHour);
  // A report-* working folder is removed as a whole, while the ROLLBACK folder and its content are
  // kept.
  folder.write(QStringLiteral("TEMP/report-Qw12Er/TAVO.MDB"), QByteArray(4096, 'd'));
  folder.write(QStringLiteral("TEMP/ROLLBACK/TAVO.MDB"), "the restore program's");
  folder.write(QStringLiteral("BACKUP/exit-a1B2c3/TAVO.MDB"), QByteArray(4096, 'd'));
  folder.write(QStringLiteral("BACKUP/TavoBak.zip.Qx81bZ"), "a partial archive");

  // A subordinate's file and copies of the restore program cut short before their rename.
  folder.write(QStringLiteral("BACKUP/37001.mdb.part"), "a partial file");
  folder.write(QStringLiteral("BACKUP/37002.mdb"), "a finished file");
  // mkstemp fills in the template's placeholder in place, which needs the writable buffer of a
  // QByteArray; it creates the file and returns a descriptor, closed at once, and the buffer then
  // holds the real path.
  const auto staged = [](const QString& target) {
    QByteArray name = stagedCopyTemplate(target);
    ::close(::mkstemp(name.data()));
    return QFile::decodeName(name);
  };
  const QString database = staged(folder.path(QStringLiteral("tavo.mdb")));
  const QString archive = staged(folder.path(QStringLiteral("TEMP/ROLLBACK/TavoBak.zip")));
  // A dot-name that resembles a staged copy but lacks the generated part; the listing expects it
  // kept.
  folder.write(QStringLiteral(".tavo.mdb.staged-notes"), "not one of ours");

  tidyAtStart(folder.folder(), now);

  // Removed: the 25-hour and month-old generated workbooks and report-Qw12Er; kept: the younger
  // one, the two non-matching names and ROLLBACK.
  EXPECT_EQ(namesIn(QStringLiteral("TEMP")),
            "Book1.xlsx ROLLBACK varnholt-d4E5f6.xlsx varnholt-notes.xlsx");
  EXPECT_EQ(namesIn(QStringLiteral("TEMP/ROLLBACK")), "TAVO.MDB");
  // Of BACKUP only the finished subordinate file remains: the exit-* copy, the partial archive and
  // the .part file are gone.
  EXPECT_EQ(namesIn(QStringLiteral("BACKUP")), "37002.mdb");
  EXPECT_FALSE(QFile::exists(database)) << database.toStdString();
  EXPECT_FALSE(QFile::exists(archive)) << archive.toStdString();
  EXPECT_TRUE(folder.exists(QStringLiteral(".tavo.mdb.staged-notes")));
  EXPECT_TRUE(folder.exists(QStringLiteral("tavo.mdb")));
}

// With both folders removed beforehand, tidyAtStart must neither fail nor create them again.
TEST_F(StartupTidyTest, MissingFoldersAreNoProblem) {
  QDir(folder.path(QStringLiteral("TEMP"))).removeRecursively();
  QDir(folder.path(QStringLiteral("BACKUP"))).removeRecursively();
  tidyAtStart(folder.folder(), now);
  EXPECT_FALSE(folder.exists(QStringLiteral("TEMP")));
  EXPECT_FALSE(folder.exists(QStringLiteral("BACKUP")));
}

}  // namespace
}  // namespace varnholt
