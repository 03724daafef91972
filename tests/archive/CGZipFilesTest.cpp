/*
 * Exercises CGZipFiles end to end: names are collected with AddFile and RemoveFile, and
 * MakeZipFile later expands them (wildcards, folders, names relative to the root directory) into
 * the archive set by setZipFileName. Setters such as setUpdatingZip and setRecurseFolders are
 * called before MakeZipFile. Its integer result and GetLastMessage report most outcomes, while
 * list misuse and the hundredth name surface as a thrown Failure, caught here by failureOf. Each
 * test works in a TempProgramFolder and checks the archive through readArchive, readFile and
 * listTree, so expectations are maps from entry names to contents.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <functional>
#include <optional>

#include "ArchiveFixtures.h"
#include "TempProgramFolder.h"
#include "archive/CGUnzipFiles.h"
#include "archive/CGZipFiles.h"
#include "archive/CodeModule.h"
#include "common/Failure.h"

namespace varnholt {
namespace {

using testing::listTree;
using testing::readArchive;
using testing::readFile;
using testing::writeFile;
using Entries = std::map<QString, QByteArray>;

// Turns a UTF-8 literal, including the Chinese file names below, into a QString.
QString u(const char* text) {
  return QString::fromUtf8(text);
}

// Runs the action and returns the Failure it throws, or nullopt when it returns normally; an
// exception of any other type still propagates and fails the test.
std::optional<Failure> failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure;
  }
  return std::nullopt;
}

class CGZipFilesTest : public ::testing::Test {
 protected:
  // Absolute path inside the fixture's temporary folder for a name given relative to it.
  QString path(const char* relative) const { return folder.path(u(relative)); }

  // Files whose content is their own name.
  void makeFiles(const QStringList& relatives) const {
    // Because each file's content is its relative name, an entry's bytes show which file on disk
    // it came from: entry 370011A.TXT holds "UPLOAD/370011A.TXT".
    for (const QString& relative : relatives) writeFile(folder.path(relative), relative.toUtf8());
  }

  // A new folder for each test; names are built into it through path() or folder.path().
  testing::TempProgramFolder folder;
};

TEST_F(CGZipFilesTest, ListCountsAddedNamesAndRefusesWithoutChangingIt) {
  struct Case {
    const char* what;
    bool add;  // AddFile, else RemoveFile
    const char* name;
    long number;
    const char* source;
    const char* description;
  };
  // Each case must fail with the listed number, source and description, and the count must stay 3
  // afterwards. The first name differs from a listed one only in letter case. The placeholder is
  // refused by AddFile as already listed and by RemoveFile as not listed.
  const Case cases[] = {
      {"a listed name in other letter case", true, "/x/upload/370011a.txt", -2147219503,
       "CGZip::AddFile", "File is already in Zip List"},
      {"the placeholder", true, "QUERTY", -2147219503, "CGZip::AddFile",
       "File is already in Zip List"},
      {"an unlisted name", false, "/x/UPLOAD/370019A.TXT", -2147219502, "CGZip::RemoveFile",
       "File is not in Zip List"},
      {"the placeholder, never added", false, "querty", -2147219502, "CGZip::RemoveFile",
       "File is not in Zip List"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object per case, so a refused call in one case cannot affect the next.
    CGZipFiles zip;
    EXPECT_EQ(zip.ZipFileCount(), 0);
    zip.AddFile(u("/x/UPLOAD/370011A.TXT"));
    zip.AddFile(u("/x/UPLOAD/370012A.TXT"));
    zip.AddFile(u("/x/UPLOAD/370013A.TXT"));
    EXPECT_EQ(zip.ZipFileCount(), 3);

    const std::optional<Failure> failure =
        failureOf([&] { c.add ? zip.AddFile(u(c.name)) : zip.RemoveFile(u(c.name)); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->number(), c.number);
    EXPECT_EQ(failure->source(), u(c.source));
    EXPECT_EQ(failure->description(), u(c.description));
    EXPECT_EQ(zip.ZipFileCount(), 3);

    // Still usable: a listed name is removed ignoring case and can be added again.
    zip.RemoveFile(u("/x/upload/370012a.txt"));
    EXPECT_EQ(zip.ZipFileCount(), 2);
    zip.AddFile(u("/x/UPLOAD/370012A.TXT"));
    EXPECT_EQ(zip.ZipFileCount(), 3);
  }
}

TEST_F(CGZipFilesTest, NinetyNineNamesAreArchivedAndAHundredthRaises) {
  CGZipFiles zip;
  zip.setZipFileName(path("BACKUP/many.zip"));
  for (int i = 1; i <= 99; ++i) {
    // Zero-padded to two digits, giving f01 to f99.
    const QString name = QStringLiteral("work/f%1.txt").arg(i, 2, 10, QLatin1Char('0'));
    makeFiles({name});
    zip.AddFile(folder.path(name));
  }
  // The archive folder is created only after all 99 names are listed, so listing does not depend
  // on it.
  folder.makeFolder(u("BACKUP"));
  // The streamed GetLastMessage explains a nonzero result in the test output.
  ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
  const QByteArray written = readFile(path("BACKUP/many.zip"));
  const Entries entries = readArchive(path("BACKUP/many.zip"));
  EXPECT_EQ(entries.size(), 99u);
  // Entry names lose the work/ folder, while the content, the file's own relative name, shows
  // which file was archived.
  EXPECT_EQ(entries.at(u("f99.txt")), QByteArray("work/f99.txt"));

  makeFiles({u("work/f100.txt")});
  // The hundredth AddFile itself succeeds; the limit is enforced only when MakeZipFile runs. That
  // call throws, and both the list of 100 and the earlier archive stay as they were.
  zip.AddFile(path("work/f100.txt"));
  const std::optional<Failure> failure = failureOf([&] { zip.MakeZipFile(); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->source(), u("CGZipFiles::MakeZipFile"));
  EXPECT_EQ(failure->number(), 9);
  EXPECT_EQ(zip.ZipFileCount(), 100);
  EXPECT_EQ(readFile(path("BACKUP/many.zip")), written);
}

TEST_F(CGZipFilesTest, ArchiveNameGetsZipExtensionAndAnExistingSpellingIsReplaced) {
  struct Case {
    const char* given;
    const char* existing;  // an archive already in BACKUP, or nullptr
    const char* expectedFile;
  };
  // A name without an extension gets .zip, and a name with another extension keeps it. When an
  // archive differing only in letter case already exists in a folder found ignoring case, that
  // file is overwritten under its existing spelling, and no second file appears beside it.
  const Case cases[] = {
      {"BACKUP/TavoBak", nullptr, "TavoBak.zip"},
      {"BACKUP/report.dat", nullptr, "report.dat"},
      {"backup/TavoBak", "TAVOBAK.ZIP", "TAVOBAK.ZIP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    // A separate folder per case, so the existing archive of the third case does not meet the
    // others.
    testing::TempProgramFolder fresh;
    writeFile(fresh.path(u("tavo.mdb")), "database");
    fresh.makeFolder(u("BACKUP"));
    if (c.existing != nullptr) writeFile(fresh.path(u("BACKUP/") + u(c.existing)), "old archive");

    CGZipFiles zip;
    zip.setZipFileName(fresh.path(u(c.given)));
    zip.AddFile(fresh.path(u("tavo.mdb")));
    ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
    // listTree must show exactly one name, proving that no extra spelling or temporary file is
    // left.
    EXPECT_EQ(listTree(fresh.path(u("BACKUP"))), QStringList{u(c.expectedFile)});
    const Entries expected{{u("tavo.mdb"), "database"}};
    EXPECT_EQ(readArchive(fresh.path(u("BACKUP/") + u(c.expectedFile))), expected);
  }
}

TEST_F(CGZipFilesTest, WildcardsMatchFileNamesIgnoringCase) {
  makeFiles({u("UPLOAD/370011A.TXT"), u("UPLOAD/370012b.txt"), u("UPLOAD/37001B.Txt"),
             u("UPLOAD/380011A.TXT"), u("UPLOAD/370011A.dat"), u("UPLOAD/.37001hidden.txt"),
             u("UPLOAD/37001dir.txt/inner.txt")});
  folder.makeFolder(u("BACKUP"));
  struct Case {
    const char* pattern;
    QStringList expected;
  };
  // Worked: 37001*.txt takes the three names starting 37001 with .TXT, .txt or .Txt, but not
  // 370011A.dat, 380011A.TXT, the hidden file or the folder 37001dir.txt. Here ? stands for
  // exactly one character, so 3?0011a matches both 370011A and 380011A.
  const Case cases[] = {
      // The folder part is found ignoring case too; folders and hidden files never match.
      {"upload/37001*.txt", {u("370011A.TXT"), u("370012b.txt"), u("37001B.Txt")}},
      {"UPLOAD/3?0011a.TXT", {u("370011A.TXT"), u("380011A.TXT")}},
      {"UPLOAD/*",
       {u("370011A.TXT"), u("370011A.dat"), u("370012b.txt"), u("37001B.Txt"), u("380011A.TXT")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    CGZipFiles zip;
    zip.setZipFileName(path("BACKUP/out.zip"));
    zip.AddFile(path(c.pattern));
    ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
    Entries expected;
    // The expected content is the folder-qualified name written by makeFiles, while the entry name
    // is the bare file name.
    for (const QString& name : c.expected) expected[name] = u("UPLOAD/").toUtf8() + name.toUtf8();
    EXPECT_EQ(readArchive(path("BACKUP/out.zip")), expected);
  }
}

TEST_F(CGZipFilesTest, AnUnmatchedNameBesideAMatchedOneIsSkippedWithAMessage) {
  makeFiles({u("UPLOAD/370011A.TXT")});
  folder.makeFolder(u("BACKUP"));
  CGZipFiles zip;
  zip.setZipFileName(path("BACKUP/out.zip"));
  zip.AddFile(path("UPLOAD/37001*.txt"));
  zip.AddFile(path("UPLOAD/UNIT.TXT"));
  // The unmatched name does not fail the run: the result is still 0, and the message names it.
  EXPECT_EQ(zip.MakeZipFile(), 0);
  EXPECT_TRUE(zip.GetLastMessage().contains(u("UNIT.TXT"))) << zip.GetLastMessage().toStdString();
  const Entries expected{{u("370011A.TXT"), "UPLOAD/370011A.TXT"}};
  EXPECT_EQ(readArchive(path("BACKUP/out.zip")), expected);
}

// Whatever goes wrong, the archive already at the target stays byte for byte as it was and no
// temporary file is left beside it.
TEST_F(CGZipFilesTest, AFailureLeavesThePreviousArchiveUntouched) {
  struct Case {
    const char* what;
    QStringList names;  // relative to the program folder, which is also the root directory
    bool updating;
    bool recurse;
    bool previousIsDamaged;
    int result;
    const char* inMessage;
  };
  // In every case nothing is written. Results come from zipresult, and the message must mention
  // the cause: the folder SUB or the archive name.
  const Case cases[] = {
      {"no name matches",
       {u("UPLOAD/99999*.txt")},
       false,
       false,
       false,
       zipresult::kNothingToDo,
       "Nothing to do"},
      {"a blank name, which must not stand for the root folder",
       {QString()},
       false,
       true,
       false,
       zipresult::kNothingToDo,
       "Nothing to do"},
      {"an input that cannot be read (a folder), writing anew",
       {u("UPLOAD/370011A.TXT"), u("UPLOAD/SUB")},
       false,
       false,
       false,
       zipresult::kOpen,
       "SUB"},
      {"an input that cannot be read (a folder), updating",
       {u("UPLOAD/370011A.TXT"), u("UPLOAD/SUB")},
       true,
       false,
       false,
       zipresult::kOpen,
       "SUB"},
      {"updating an archive that is not a zip file",
       {u("UPLOAD/370011A.TXT")},
       true,
       false,
       true,
       zipresult::kBadArchive,
       "out.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A separate folder per case, so each starts from the same previous archive.
    testing::TempProgramFolder fresh;
    writeFile(fresh.path(u("UPLOAD/370011A.TXT")), "new table");
    writeFile(fresh.path(u("UPLOAD/SUB/inner.txt")), "inner");
    fresh.makeFolder(u("BACKUP"));
    const QString target = fresh.path(u("BACKUP/out.zip"));
    if (c.previousIsDamaged) {
      // 4000 bytes of binary data that updating cannot read as an archive.
      writeFile(target, testing::binaryData(4000));
    } else {
      testing::writeArchive(target, {{"370011A.TXT", "old table"}, {"other.txt", "other"}});
    }
    // Captured before MakeZipFile, so the final comparison sees any change, including truncation.
    const QByteArray previous = readFile(target);

    CGZipFiles zip;
    zip.setZipFileName(target);
    zip.setRootDirectory(fresh.root());
    zip.setUpdatingZip(c.updating);
    zip.setRecurseFolders(c.recurse);
    // A blank name is passed unchanged rather than through fresh.path, so MakeZipFile itself
    // receives the empty name.
    for (const QString& name : c.names) zip.AddFile(name.isEmpty() ? name : fresh.path(name));
    EXPECT_EQ(zip.MakeZipFile(), c.result);
    EXPECT_TRUE(zip.GetLastMessage().contains(u(c.inMessage)))
        << zip.GetLastMessage().toStdString();
    EXPECT_EQ(readFile(target), previous);
    // Only out.zip remains in BACKUP, so no temporary archive from the failed attempt survives.
    EXPECT_EQ(listTree(fresh.path(u("BACKUP"))), QStringList{u("out.zip")});
  }
}

TEST_F(CGZipFilesTest, UpdatingReplacesAndAddsEntriesWritingAnewDropsTheOldOnes) {
  struct Case {
    bool updating;
    Entries expected;
  };
  // When updating, a.txt replaces A.TXT (matched ignoring case) and the entry takes the new
  // spelling, B.TXT keeps its old content, and c.txt is added. Writing anew keeps only the two
  // added files.
  const Case cases[] = {
      {true, {{u("a.txt"), "new a"}, {u("B.TXT"), "old b"}, {u("c.txt"), "new c"}}},
      {false, {{u("a.txt"), "new a"}, {u("c.txt"), "new c"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.updating ? "updating" : "writing anew");
    testing::TempProgramFolder fresh;
    const QString target = fresh.path(u("out.zip"));
    testing::writeArchive(target, {{"A.TXT", "old a"}, {"B.TXT", "old b"}});
    writeFile(fresh.path(u("work/a.txt")), "new a");
    writeFile(fresh.path(u("work/c.txt")), "new c");

    CGZipFiles zip;
    zip.setZipFileName(target);
    zip.setUpdatingZip(c.updating);
    zip.AddFile(fresh.path(u("work/a.txt")));
    zip.AddFile(fresh.path(u("work/c.txt")));
    ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
    EXPECT_EQ(readArchive(target), c.expected);
  }
}

// Entries carry no folder of this machine; below a folder named with RecurseFolders they carry
// the path relative to it.
TEST_F(CGZipFilesTest, EntryNamesLeaveOutTheLocalFolders) {
  makeFiles({u("work/data/x.txt"), u("work/data/sub/y.txt"), u("work/data/.hidden")});
  struct Case {
    const char* name;
    bool recurse;
    Entries expected;
  };
  // A single file is stored under its base name. A folder with recursion stores paths relative to
  // it (sub/y.txt) and skips the hidden file. A wildcard with recursion also searches subfolders
  // but stores only base names, and it finds DATA ignoring case.
  const Case cases[] = {
      {"work/data/sub/y.txt", false, {{u("y.txt"), "work/data/sub/y.txt"}}},
      {"work/data",
       true,
       {{u("x.txt"), "work/data/x.txt"}, {u("sub/y.txt"), "work/data/sub/y.txt"}}},
      {"work/DATA/*", true, {{u("x.txt"), "work/data/x.txt"}, {u("y.txt"), "work/data/sub/y.txt"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGZipFiles zip;
    zip.setZipFileName(path("out.zip"));
    zip.setRecurseFolders(c.recurse);
    zip.AddFile(path(c.name));
    ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
    EXPECT_EQ(readArchive(path("out.zip")), c.expected);
  }
}

TEST_F(CGZipFilesTest, ASecondFileWithTheSameEntryNameIsSkippedWithAMessage) {
  makeFiles({u("A/report.txt"), u("B/REPORT.TXT")});
  CGZipFiles zip;
  zip.setZipFileName(path("out.zip"));
  zip.AddFile(path("A/report.txt"));
  zip.AddFile(path("B/REPORT.TXT"));
  zip.AddFile(path("A/*.txt"));  // the same file once more: no message needed, archived once
  // The second file is skipped rather than failing the run, because its entry name REPORT.TXT
  // matches report.txt ignoring case; the file added first wins.
  EXPECT_EQ(zip.MakeZipFile(), 0);
  const Entries expected{{u("report.txt"), "A/report.txt"}};
  EXPECT_EQ(readArchive(path("out.zip")), expected);
  // The message carries the skipped file's full path, not just its entry name.
  EXPECT_TRUE(zip.GetLastMessage().contains(path("B/REPORT.TXT")))
      << zip.GetLastMessage().toStdString();
}

TEST_F(CGZipFilesTest, ChineseNamesAreStoredAsUtf8WithTheUtf8Flag) {
  writeFile(path("許可清單.txt"), "list");
  CGZipFiles zip;
  zip.setZipFileName(path("out.zip"));
  zip.AddFile(path("許可清單.txt"));
  ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
  const QByteArray archive = readFile(path("out.zip"));
  // The archive opens with a local file header, whose bytes 6 and 7 hold the general-purpose flags
  // in little-endian order; bit 11 (0x0800) marks a UTF-8 file name in the zip format.
  ASSERT_TRUE(archive.startsWith("PK\x03\x04"));
  const int flags = quint8(archive[6]) | (quint8(archive[7]) << 8);
  EXPECT_TRUE(flags & 0x0800) << "general-purpose bit 11";
  // The raw name bytes must appear as UTF-8.
  EXPECT_TRUE(archive.contains(u("許可清單.txt").toUtf8()));
}

// The root directory stands in for the current folder; the system passes it in upper case.
TEST_F(CGZipFilesTest, RelativeNamesAreTakenFromTheRootDirectoryIgnoringCase) {
  makeFiles({u("UPLOAD/370011A.TXT")});
  folder.makeFolder(u("BACKUP"));
  CGZipFiles zip;
  // Upper-casing the root makes the test pass only if the folder part of each relative name is
  // resolved ignoring case.
  zip.setRootDirectory(folder.root().toUpper());
  // This relative archive name is resolved against the root, BACKUP is found ignoring case, and
  // .zip is appended, giving BACKUP/out.zip.
  zip.setZipFileName(u("backup/out"));
  zip.AddFile(u("upload/370011a.txt"));
  ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
  const Entries expected{{u("370011A.TXT"), "UPLOAD/370011A.TXT"}};
  EXPECT_EQ(readArchive(path("BACKUP/out.zip")), expected);
}

TEST_F(CGZipFilesTest, BothClassesShareTheMessageOfTheLastCall) {
  makeFiles({u("UPLOAD/370011A.TXT")});
  CGZipFiles zip;
  zip.setZipFileName(path("out.zip"));
  zip.AddFile(path("UPLOAD/370011A.TXT"));
  zip.AddFile(path("UPLOAD/MISSING.TXT"));
  // The result is 0 despite the missing file, whose message is then checked through the other
  // class.
  ASSERT_EQ(zip.MakeZipFile(), 0);

  // A newly made CGUnzipFiles already reports the message CGZipFiles left, so the last message is
  // shared across instances and classes rather than kept per object.
  CGUnzipFiles unzip;
  EXPECT_TRUE(unzip.GetLastMessage().contains(u("MISSING.TXT")))
      << unzip.GetLastMessage().toStdString();
  EXPECT_EQ(unzip.GetLastMessage(), zip.GetLastMessage());

  unzip.setMessageLevel(0);
  ASSERT_EQ(unzip.Unzip(path("out.zip"), path("restored")), 0);
  // After Unzip, the zip object reads the unzip call's message, so each call overwrites what the
  // other class said.
  EXPECT_FALSE(zip.GetLastMessage().contains(u("MISSING.TXT")));
  EXPECT_TRUE(zip.GetLastMessage().contains(u("370011A.TXT")));
}

// The window stays responsive while the exit backup writes the database into its archive.
TEST_F(CGZipFilesTest, PendingEventsRunWhileTheArchiveIsWritten) {
  int argc = 1;
  char name[] = "archive_tests";
  char* argv[] = {name, nullptr};
  // QCoreApplication requires argc and argv to stay valid for its whole lifetime, so both live in
  // this scope alongside app.
  QCoreApplication app(argc, argv);
  bool ran = false;
  // Queued, so the lambda runs only when events are processed. No exec() follows, so ran becomes
  // true only if MakeZipFile processes pending events while it writes.
  QMetaObject::invokeMethod(
      &app, [&ran] { ran = true; }, Qt::QueuedConnection);

  writeFile(path("tavo.mdb"), testing::binaryData(200000));
  CGZipFiles zip;
  zip.setZipFileName(path("out.zip"));
  zip.AddFile(path("tavo.mdb"));
  ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace varnholt
