/*
 * Tests the lookup of folder entries whatever their letter case, the spelling of whole paths as
 * stored on disk, the places of a program folder, and the copying and writing of files. Each test
 * builds its own TempProgramFolder, writes what it needs into it, and checks the returned paths or
 * file contents against the folder's root.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "TempProgramFolder.h"
#include "common/Failure.h"
#include "common/FileOps.h"
#include "common/PathLookup.h"
#include "common/ProgramFolder.h"

namespace varnholt {
namespace {

using testing::TempProgramFolder;

TEST(PathLookup, FindsAnEntryWhateverItsLetterCasePreferringTheExactSpelling) {
  TempProgramFolder folder;
  folder.write(QStringLiteral("Backup/TavoBak.ZIP"), "x");
  EXPECT_EQ(findEntryIgnoringCase(folder.root(), QStringLiteral("BACKUP")),
            QStringLiteral("Backup"));
  EXPECT_EQ(
      findEntryIgnoringCase(folder.path(QStringLiteral("Backup")), QStringLiteral("tavobak.zip")),
      QStringLiteral("TavoBak.ZIP"));
  // With both "Backup" and "BACKUP" present, the entry spelled exactly as asked wins over the one
  // that only matches ignoring case.
  folder.write(QStringLiteral("BACKUP/x"), "y");
  EXPECT_EQ(findEntryIgnoringCase(folder.root(), QStringLiteral("BACKUP")),
            QStringLiteral("BACKUP"));
  // No match at all gives an empty QString, not the asked name.
  EXPECT_EQ(findEntryIgnoringCase(folder.root(), QStringLiteral("missing")), QString());
}

TEST(PathLookup, LongPathSpellsEveryComponentAsStoredAndIsEmptyWhenOneIsMissing) {
  TempProgramFolder folder;
  folder.makeFolder(QStringLiteral("Program Files/Varnholt"));
  // Every component of the path is replaced by the spelling stored on disk, so the upper-case and
  // lower-case parts of the request both come back as created.
  EXPECT_EQ(GetLongPath(folder.root() + QStringLiteral("/PROGRAM FILES/varnholt")),
            folder.root() + QStringLiteral("/Program Files/Varnholt"));
  // One missing component in the middle ("nothing") makes the whole result empty, even though the
  // later component does exist elsewhere.
  EXPECT_EQ(GetLongPath(folder.root() + QStringLiteral("/program files/nothing/varnholt")),
            QString());
}

TEST(ProgramFolder, PlacesUseTheStoredSpellingOrTheCanonicalOne) {
  TempProgramFolder temp;
  const ProgramFolder& folder = temp.folder();
  // With nothing written yet, the place comes out in its canonical spelling, "BACKUP/TavoBak.zip".
  EXPECT_EQ(folder.path(ProgramFolder::Place::ExitArchive),
            temp.root() + QStringLiteral("/BACKUP/TavoBak.zip"));
  temp.write(QStringLiteral("backup/tavobak.zip"), "x");
  temp.write(QStringLiteral("TAVO.MDB"), "x");
  // Once a file exists under another letter case, the same place resolves to the stored spelling
  // instead.
  EXPECT_EQ(folder.path(ProgramFolder::Place::ExitArchive),
            temp.root() + QStringLiteral("/backup/tavobak.zip"));
  EXPECT_EQ(folder.path(ProgramFolder::Place::Database), temp.root() + QStringLiteral("/TAVO.MDB"));
  EXPECT_TRUE(folder.ensureFolder(ProgramFolder::Place::Backup));
  EXPECT_FALSE(temp.exists(QStringLiteral("BACKUP")));  // the existing "backup" is kept
  EXPECT_TRUE(folder.ensureFolder(ProgramFolder::Place::DownloadTemp));
  // The download temp place needs two levels, and ensureFolder creates both DOWNLOAD and TEMP
  // under it.
  EXPECT_TRUE(temp.exists(QStringLiteral("DOWNLOAD/TEMP")));
}

TEST(FileOps, CopyReplacesTheTargetAndReportsAMissingSource) {
  TempProgramFolder folder;
  folder.write(QStringLiteral("a"), "new content");
  folder.write(QStringLiteral("b"), "old");
  copyFileReplacing(folder.path(QStringLiteral("a")), folder.path(QStringLiteral("b")));
  EXPECT_EQ(folder.read(QStringLiteral("b")), QByteArray("new content"));
  try {
    copyFileReplacing(folder.path(QStringLiteral("none")), folder.path(QStringLiteral("b")));
    FAIL() << "a missing source must fail";
  } catch (const Failure& failure) {
    // A missing source is raised as a Failure numbered 53.
    EXPECT_EQ(failure.number(), 53);
  }
  // The failed copy leaves the earlier target untouched.
  EXPECT_EQ(folder.read(QStringLiteral("b")), QByteArray("new content"));
}

// A work file is there whole with the new bytes, whether or not one of that name was there;
// a folder that does not exist is reported, not created.
TEST(FileOps, WorkFilesAreWrittenWholeAndReplaceOnesOfTheSameName) {
  TempProgramFolder folder;
  folder.write(QStringLiteral("old.TXT"), "an older and longer file");
  const QByteArray bytes(100000, 'x');
  // "new.TXT" covers a file that did not exist, "old.TXT" one that replaces a shorter existing
  // file; reading back exactly the 100000 bytes shows nothing of the older content is left.
  for (const char* name : {"new.TXT", "old.TXT"}) {
    const QString path = folder.path(QString::fromLatin1(name));
    ASSERT_TRUE(writeWorkFile(path, bytes)) << name;
    EXPECT_EQ(folder.read(QString::fromLatin1(name)), bytes) << name;
  }
  EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files).size(), 2);  // no partial file beside
  // The folder "missing" does not exist, so the write returns false.
  EXPECT_FALSE(writeWorkFile(folder.path(QStringLiteral("missing/a.TXT")), bytes));
}

}  // namespace
}  // namespace varnholt
