/*
 * Tests CGUnzipFiles, the extractor, against archives built with libzip and against one written by
 * CGZipFiles. Each case sets options on a fresh CGUnzipFiles, calls Unzip(archive, target) and
 * checks the unzipresult code, the GetLastMessage text and the exact tree that listTree finds, so
 * any stray or missing write shows. The cases cover where entries land with and without their
 * folders, refusal of links and of oversized archives, replacement only after an entry is
 * complete, CP950 names, overwrite policies, test and list modes, message levels, conversions,
 * passwords and comments.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <stdexcept>

#include "ArchiveFixtures.h"
#include "Fixtures.h"
#include "RecordingPrompter.h"
#include "TempProgramFolder.h"
#include "archive/CGUnzipFiles.h"
#include "archive/CGZipFiles.h"
#include "archive/CodeModule.h"
#include "common/Cp950.h"

namespace varnholt {
namespace {

using testing::FixtureEntry;
using testing::listTree;
using testing::readFile;
using testing::writeArchive;
using testing::writeFile;

// Turns UTF-8 source literals, Chinese names included, into QString.
QString u(const char* text) {
  return QString::fromUtf8(text);
}

QByteArray cp950Bytes(const char* text) {
  // encode gives nullopt when a character has no CP950 form; throwing makes a bad fixture fail
  // loudly rather than test empty bytes.
  const std::optional<QByteArray> bytes = cp950::encode(u(text));
  if (!bytes) throw std::runtime_error("no CP950 form");
  return *bytes;
}

QStringList names(std::initializer_list<const char*> list) {
  QStringList result;
  for (const char* name : list) result.append(u(name));
  return result;
}

// The archive lies beside the extraction folder "out", so anything written outside it shows.
class CGUnzipFilesTest : public ::testing::Test {
 protected:
  QString path(const QString& relative) const { return folder.path(relative); }
  // Archive and target share one temporary folder, so a file written beside out shows up in the
  // parent listing.
  QString archivePath() const { return path(u("in.zip")); }
  QString out() const { return path(u("out")); }

  void makeArchive(const std::vector<FixtureEntry>& entries) const {
    writeArchive(archivePath(), entries);
  }
  // An extraction as the recovery and the import do it: flat, overwriting.
  int unzipFlat(CGUnzipFiles& unzip) const {
    unzip.setHonorDirectories(false);
    return unzip.Unzip(archivePath(), out());
  }

  testing::TempProgramFolder folder;
};

TEST_F(CGUnzipFilesTest, EntriesLandInsideTheTargetFolderOnly) {
  struct Case {
    QByteArray entry;
    QStringList flat;      // below "out" with HonorDirectories false
    QStringList honoured;  // with HonorDirectories true; empty: refused
  };
  // Flat extraction drops every folder part, including "..", a leading "/" and backslash-separated
  // parts, so the file lands directly in out; honouring folders keeps them but refuses any path
  // leaving out, and a backslash counts as a separator, so "sub\\y.txt" becomes sub/y.txt.
  const Case cases[] = {
      {"a/b/TAVO.MDB", names({"TAVO.MDB"}), names({"a", "a/b", "a/b/TAVO.MDB"})},
      {"../x.txt", names({"x.txt"}), {}},
      {"/outside/x.txt", names({"x.txt"}), {}},
      {"a\\..\\..\\z.txt", names({"z.txt"}), {}},
      {"sub\\y.txt", names({"y.txt"}), names({"sub", "sub/y.txt"})},
      {"./dir/", {}, names({"dir"})},
  };
  for (const Case& c : cases) {
    for (const bool honour : {false, true}) {
      SCOPED_TRACE(c.entry.toStdString() + (honour ? " honouring folders" : " flat"));
      // A fresh folder per round, so nothing left by an earlier case counts in this listing.
      testing::TempProgramFolder fresh;
      const QString archive = fresh.path(u("in.zip"));
      // A trailing slash marks a folder entry, which carries no data.
      const bool isFolder = c.entry.endsWith('/');
      FixtureEntry entry{c.entry, isFolder ? QByteArray() : QByteArray("data")};
      entry.folder = isFolder;
      writeArchive(archive, {entry});
      const QStringList expected = honour ? c.honoured : c.flat;
      // Only honoured extraction refuses: flat extraction accepts each of these names once their
      // folders are removed.
      const bool refused = honour && expected.isEmpty();

      CGUnzipFiles unzip;
      unzip.setHonorDirectories(honour);
      const int result = unzip.Unzip(archive, fresh.path(u("out")));
      EXPECT_EQ(result, refused ? unzipresult::kWarning : unzipresult::kOk)
          << unzip.GetLastMessage().toStdString();
      // The expected tree names in.zip and out themselves, so anything written beside the archive
      // or above out breaks the equality.
      QStringList tree = names({"in.zip", "out"});
      for (const QString& name : expected) tree.append(u("out/") + name);
      EXPECT_EQ(listTree(fresh.root()), tree);
      if (refused) {
        // A refusal must name the offending entry as it was stored.
        EXPECT_TRUE(unzip.GetLastMessage().contains(QString::fromUtf8(c.entry)))
            << unzip.GetLastMessage().toStdString();
      }
    }
  }
}

TEST_F(CGUnzipFilesTest, FlatExtractionReplacesAFileDifferingOnlyInCase) {
  const QByteArray database = testing::binaryData(70000);
  // The database sits two folders deep; flat extraction puts it at out/TAVO.MDB, where a
  // lower-case file already lies.
  makeArchive({{"a/b/TAVO.MDB", database}});
  writeFile(path(u("out/tavo.mdb")), "the damaged database");

  CGUnzipFiles unzip;
  EXPECT_EQ(unzipFlat(unzip), unzipresult::kOk) << unzip.GetLastMessage().toStdString();
  // Only the existing lower-case name remains, holding the new bytes, so no second file differing
  // in case was made.
  EXPECT_EQ(listTree(out()), names({"tavo.mdb"}));
  EXPECT_EQ(readFile(path(u("out/tavo.mdb"))), database);
}

TEST_F(CGUnzipFilesTest, ASymbolicLinkEntryIsRefused) {
  // A link entry's data is its target, here pointing outside out.
  FixtureEntry link{"link.txt", "../outside.txt"};
  link.unixMode = S_IFLNK | 0777;
  // The link is refused with kWarning, while ok.txt after it is still extracted.
  makeArchive({link, {"ok.txt", "fine"}});
  for (const bool honour : {false, true}) {
    SCOPED_TRACE(honour);
    CGUnzipFiles unzip;
    unzip.setHonorDirectories(honour);
    EXPECT_EQ(unzip.Unzip(archivePath(), out()), unzipresult::kWarning);
    EXPECT_TRUE(unzip.GetLastMessage().contains(u("link.txt")));
    EXPECT_EQ(listTree(out()), names({"ok.txt"}));
  }
}

// Refused before anything is written: the folder keeps exactly what it had.
TEST_F(CGUnzipFilesTest, AnArchiveOverTheLimitsIsRefused) {
  struct Case {
    const char* what;
    std::function<void(const QString&)> build;
  };
  const Case cases[] = {
      {"one entry declaring 2 GiB",
       [](const QString& archive) {
         writeArchive(archive, {{"a.txt", "small"}, {"big.bin", "small"}});
         QByteArray bytes = readFile(archive);
         // Index 1 is the second central directory header; 0x80000000 bytes is 2 GiB declared
         // against five actual bytes.
         testing::setDeclaredSize(bytes, 1, 0x80000000u);
         writeFile(archive, bytes);
       }},
      {"two entries of 150 MiB each",
       [](const QString& archive) {
         writeArchive(archive, {{"a.bin", "small"}, {"b.bin", "small"}});
         QByteArray bytes = readFile(archive);
         // 150u << 20 = 157286400 bytes, so the two entries declare 300 MiB together.
         testing::setDeclaredSize(bytes, 0, 150u << 20);
         testing::setDeclaredSize(bytes, 1, 150u << 20);
         writeFile(archive, bytes);
       }},
      {"10 001 entries", [](const QString& archive) { testing::writeManyEntries(archive, 10001); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.build(archivePath());
    // keep.txt is written after the archive and must stay the only file, so refusal comes before
    // any entry is written.
    writeFile(path(u("out/keep.txt")), "kept");
    CGUnzipFiles unzip;
    EXPECT_EQ(unzipFlat(unzip), unzipresult::kSevere);
    EXPECT_TRUE(unzip.GetLastMessage().contains(u("refused")))
        << unzip.GetLastMessage().toStdString();
    EXPECT_EQ(listTree(out()), names({"keep.txt"}));
  }
}

TEST_F(CGUnzipFilesTest, TenThousandEntriesAreStillAccepted) {
  testing::writeManyEntries(archivePath(), 10000);
  CGUnzipFiles unzip;
  // Test mode checks entries without writing them, so 10000 files are not created.
  unzip.setTestZip(true);
  EXPECT_EQ(unzip.Unzip(archivePath(), out()), unzipresult::kOk)
      << unzip.GetLastMessage().toStdString();
}

// The entry is written beside its place and renamed only when complete, so a damaged entry
// leaves the old file as it was.
TEST_F(CGUnzipFilesTest, ADamagedEntryLeavesTheOldFileInPlace) {
  const QByteArray data = testing::binaryData(5000);
  struct Case {
    const char* what;
    std::function<void(QByteArray&)> damage;
    const char* inMessage;
  };
  const Case cases[] = {
      {"more data than declared",
       [](QByteArray& archive) { testing::setDeclaredSize(archive, 0, 1000); }, "declared"},
      {"data that fails its CRC",
       [&](QByteArray& archive) {
         // The entry is stored, so its bytes appear verbatim in the archive; a 64-byte run from
         // offset 300 finds them, and flipping bits in one byte makes the CRC check fail.
         const qsizetype at = archive.indexOf(data.mid(300, 64));
         ASSERT_GE(at, 0);
         archive[at + 10] = char(archive[at + 10] ^ 0x55);
       },
       "data.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureEntry entry{"data.bin", data};
    // Both damages rely on the data being stored: compression would hide the bytes from indexOf.
    entry.stored = true;
    makeArchive({entry});
    QByteArray bytes = readFile(archivePath());
    c.damage(bytes);
    writeFile(archivePath(), bytes);
    // The old file must survive unchanged, and the listing below also shows that no half-written
    // copy stays beside it.
    writeFile(path(u("out/data.bin")), "old content");

    CGUnzipFiles unzip;
    EXPECT_EQ(unzipFlat(unzip), unzipresult::kEntryError);
    EXPECT_TRUE(unzip.GetLastMessage().contains(u(c.inMessage)))
        << unzip.GetLastMessage().toStdString();
    EXPECT_EQ(listTree(out()), names({"data.bin"}));
    EXPECT_EQ(readFile(path(u("out/data.bin"))), QByteArray("old content"));
  }
}

TEST_F(CGUnzipFilesTest, AnArchiveThatCannotBeExtractedGivesAResultAndAReason) {
  struct Case {
    const char* what;
    std::optional<QByteArray> content;  // nothing: no archive at all
    int result;
    const char* inMessage;
  };
  // Missing file gives kNotFound, random bytes and an empty file kSevere, and a bare
  // end-of-central-directory record (its 4-byte signature plus 18 zero bytes, zero entries)
  // kNoEntries.
  const Case cases[] = {
      {"missing", std::nullopt, unzipresult::kNotFound, "cannot find"},
      {"random bytes", testing::binaryData(3000), unzipresult::kSevere, "in.zip"},
      {"an empty file", QByteArray(), unzipresult::kSevere, "in.zip"},
      {"a zip file without entries", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'),
       unzipresult::kNoEntries, "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempProgramFolder fresh;
    if (c.content) writeFile(fresh.path(u("in.zip")), *c.content);
    CGUnzipFiles unzip;
    unzip.setHonorDirectories(false);
    EXPECT_EQ(unzip.Unzip(fresh.path(u("in.zip")), fresh.path(u("out"))), c.result);
    EXPECT_TRUE(unzip.GetLastMessage().contains(u(c.inMessage)))
        << unzip.GetLastMessage().toStdString();
    // Every reason names the archive, besides its case-specific word.
    EXPECT_TRUE(unzip.GetLastMessage().contains(u("in.zip")));
    // On each of these failures out is never created.
    EXPECT_FALSE(fresh.exists(u("out")));
  }
}

TEST_F(CGUnzipFilesTest, NamesWithoutTheUtf8FlagAreReadAsCp950) {
  // Since a CP950 byte can equal '\', the expected trees show names are decoded before separators
  // are sought: the backslash splits only 報表 from 許, never 許 itself.
  ASSERT_EQ(cp950Bytes("許"), QByteArray("\xB3\x5C"));  // its second byte is '\'
  // From another desktop: "許可.txt" and "報表\許.TXT" in CP950, without the UTF-8 flag.
  const QString fromOtherDesktop = testing::fixturePath(u("cp950-names.zip"));
  const QString flagged = archivePath();
  // A name written as UTF-8 with the flag set; flat extraction drops its folder, leaving 許.txt.
  writeArchive(flagged, {FixtureEntry{u("中文/許.txt").toUtf8(), "content"}});
  struct Case {
    QString archive;
    bool honour;
    QStringList expected;
  };
  const Case cases[] = {
      {fromOtherDesktop, false, names({"許.TXT", "許可.txt"})},
      {fromOtherDesktop, true, names({"報表", "報表/許.TXT", "許可.txt"})},
      {flagged, false, names({"許.txt"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.join(u' ').toStdString());
    testing::TempProgramFolder fresh;
    CGUnzipFiles unzip;
    unzip.setHonorDirectories(c.honour);
    EXPECT_EQ(unzip.Unzip(c.archive, fresh.path(u("out"))), unzipresult::kOk)
        << unzip.GetLastMessage().toStdString();
    EXPECT_EQ(listTree(fresh.path(u("out"))), c.expected);
  }
}

TEST_F(CGUnzipFilesTest, ARoundTripKeepsBytesNamesAndTimes) {
  const QByteArray binary = testing::binaryData(300000);
  writeFile(path(u("work/tavo.mdb")), binary);
  writeFile(path(u("work/報表 一月.txt")), u("一月\r\n").toUtf8());
  // An even number of seconds, which the zip format's two-second DOS time can keep exactly.
  const qint64 modified = QDateTime(QDate(2017, 6, 15), QTime(10, 30, 4)).toSecsSinceEpoch();
  testing::setModified(path(u("work/tavo.mdb")), modified);

  CGZipFiles zip;
  zip.setZipFileName(path(u("BACKUP/TavoBak")));
  // The wildcard adds the files in work/ without the folder itself, so the archive holds two
  // top-level names.
  zip.AddFile(path(u("work/*")));
  folder.makeFolder(u("BACKUP"));
  ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();

  CGUnzipFiles unzip;
  unzip.setHonorDirectories(false);
  // The target folder does not exist yet; the archive is named without its extension.
  ASSERT_EQ(unzip.Unzip(path(u("BACKUP/TavoBak")), path(u("restore/deep"))), 0)
      << unzip.GetLastMessage().toStdString();
  EXPECT_EQ(listTree(path(u("restore/deep"))), names({"tavo.mdb", "報表 一月.txt"}));
  EXPECT_EQ(readFile(path(u("restore/deep/tavo.mdb"))), binary);
  EXPECT_EQ(readFile(path(u("restore/deep/報表 一月.txt"))), u("一月\r\n").toUtf8());
  // The modification time survives the round trip to the second.
  EXPECT_EQ(QFileInfo(path(u("restore/deep/tavo.mdb"))).lastModified().toSecsSinceEpoch(),
            modified);
}

TEST_F(CGUnzipFilesTest, OverwriteAndNewerOptionsDecideWhichFilesAreReplaced) {
  const qint64 entryTime = QDateTime(QDate(2017, 6, 15), QTime(10, 0, 0)).toSecsSinceEpoch();
  FixtureEntry entry{"f.txt", "new"};
  entry.modified = entryTime;
  makeArchive({entry});

  // Disk indexes expected: Missing 0, Older 1, Newer 2; Older and Newer lie one hour either side
  // of the entry's time.
  enum Disk { Missing, Older, Newer };
  struct Case {
    const char* what;
    std::function<void(CGUnzipFiles&)> set;
    const char* expected[3];  // content after extraction per Disk; nullptr: no file
  };
  // Default replaces all; keep-existing only writes a missing file; only-newer writes when missing
  // or older; freshen only replaces an older file and never creates one.
  const Case cases[] = {
      {"overwrite (default)", [](CGUnzipFiles&) {}, {"new", "new", "new"}},
      {"keep existing", [](CGUnzipFiles& z) { z.setOverWriteFiles(false); }, {"new", "old", "old"}},
      {"only newer", [](CGUnzipFiles& z) { z.setExtractOnlyNewer(true); }, {"new", "new", "old"}},
      {"freshen", [](CGUnzipFiles& z) { z.setExtractNewer(true); }, {nullptr, "new", "old"}},
  };
  for (const Case& c : cases) {
    for (const Disk disk : {Missing, Older, Newer}) {
      SCOPED_TRACE(std::string(c.what) + " / disk state " + std::to_string(disk));
      const QString file = path(u("out/f.txt"));
      // Removed each round so the chosen disk state is the only thing on disk.
      QFile::remove(file);
      if (disk != Missing) {
        writeFile(file, "old");
        testing::setModified(file, entryTime + (disk == Older ? -3600 : 3600));
      }
      CGUnzipFiles unzip;
      c.set(unzip);
      EXPECT_EQ(unzipFlat(unzip), unzipresult::kOk) << unzip.GetLastMessage().toStdString();
      const char* expected = c.expected[disk];
      // A nullptr expectation means the file must not exist after extraction.
      EXPECT_EQ(QFileInfo::exists(file), expected != nullptr);
      if (expected != nullptr) {
        EXPECT_EQ(readFile(file), QByteArray(expected));
      }
    }
  }
}

TEST_F(CGUnzipFilesTest, TestingAndListingWriteNothing) {
  FixtureEntry good{"good.txt", testing::binaryData(2000)};
  good.stored = true;
  struct Case {
    const char* what;
    bool list;
    bool damage;
    int result;
    QStringList inMessage;
  };
  // Test mode reports "No errors" or names the damaged entry; list mode names each entry and gives
  // the 2000-byte size.
  const Case cases[] = {
      {"test a sound archive", false, false, unzipresult::kOk, names({"No errors"})},
      {"test a damaged archive", false, true, unzipresult::kEntryError, names({"good.txt"})},
      {"list", true, false, unzipresult::kOk, names({"good.txt", "other.txt", "2000"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeArchive({good, {"other.txt", "x"}});
    if (c.damage) {
      QByteArray bytes = readFile(archivePath());
      // Flipping one bit inside the stored data of good.txt breaks its CRC while the archive stays
      // readable.
      bytes[bytes.indexOf(good.data.mid(500, 32)) + 3] ^= 0x20;
      writeFile(archivePath(), bytes);
    }
    CGUnzipFiles unzip;
    unzip.setMessageLevel(1);
    unzip.setTestZip(!c.list);
    unzip.setExtractList(c.list ? 1 : 0);
    EXPECT_EQ(unzip.Unzip(archivePath(), out()), c.result);
    for (const QString& text : c.inMessage) {
      EXPECT_TRUE(unzip.GetLastMessage().contains(text)) << unzip.GetLastMessage().toStdString();
    }
    // Neither testing nor listing creates the target folder.
    EXPECT_FALSE(QFileInfo::exists(out()));
  }
}

TEST_F(CGUnzipFilesTest, MessageLevelLeavesOutProgressButNeverProblems) {
  FixtureEntry link{"link.txt", "target"};
  link.unixMode = S_IFLNK | 0777;
  makeArchive({{"a.txt", "a"}, link});
  // The refused link is reported at every level, while the per-file line for a.txt appears only at
  // level 0.
  for (const int level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    CGUnzipFiles unzip;
    unzip.setMessageLevel(level);
    EXPECT_EQ(unzipFlat(unzip), unzipresult::kWarning);
    EXPECT_TRUE(unzip.GetLastMessage().contains(u("link.txt")));
    EXPECT_EQ(unzip.GetLastMessage().contains(u("a.txt")), level == 0);
  }
}

TEST_F(CGUnzipFilesTest, SpacesAndLineEndsAreConvertedOnRequest) {
  const QByteArray text = "a\nb\r\nc\n";
  // Carries a NUL and bare LFs, so it must come out unchanged when line ends are converted.
  const QByteArray binary("\x00\n\x01\n", 4);
  struct Case {
    const char* what;
    bool underscores;
    bool crlf;
    QStringList files;
    QByteArray textAfter;
  };
  const Case cases[] = {
      {"as stored", false, false, names({"bin file.dat", "my file.txt"}), text},
      {"spaces to underscores", true, false, names({"bin_file.dat", "my_file.txt"}), text},
      {"LF to CR LF in text", false, true, names({"bin file.dat", "my file.txt"}),
       "a\r\nb\r\nc\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempProgramFolder fresh;
    writeArchive(fresh.path(u("in.zip")), {{"my file.txt", text}, {"bin file.dat", binary}});
    CGUnzipFiles unzip;
    unzip.setSpaceToUnderScore(c.underscores);
    unzip.setConvertCRtoCRLF(c.crlf);
    ASSERT_EQ(unzip.Unzip(fresh.path(u("in.zip")), fresh.path(u("out"))), 0)
        << unzip.GetLastMessage().toStdString();
    EXPECT_EQ(listTree(fresh.path(u("out"))), c.files);
    // Sorted listings put "bin..." first and "my..." last, so last is the text file and first the
    // binary one.
    EXPECT_EQ(readFile(fresh.path(u("out/")) + c.files.last()), c.textAfter);
    EXPECT_EQ(readFile(fresh.path(u("out/")) + c.files.first()), binary);
  }
}

TEST_F(CGUnzipFilesTest, EncryptedEntriesAskForThePasswordOnce) {
  FixtureEntry first{"s1.txt", "secret one"};
  first.password = "geheim";
  FixtureEntry second{"s2.txt", "secret two"};
  second.password = "geheim";
  // Two encrypted entries with one password around a plain one, so a second question would show as
  // a second recorded box.
  makeArchive({first, {"open.txt", "open"}, second});

  struct Case {
    const char* what;
    bool withPrompter;
    std::optional<QString> answer;
    QStringList extracted;
    int questions;
  };
  const Case cases[] = {
      {"right password", true, u("geheim"), names({"open.txt", "s1.txt", "s2.txt"}), 1},
      {"cancelled", true, std::nullopt, names({"open.txt"}), 1},
      {"empty answer", true, QString(), names({"open.txt"}), 1},
      {"wrong password", true, u("falsch"), names({"open.txt"}), 1},
      {"no prompter", false, std::nullopt, names({"open.txt"}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::RecordingPrompter prompter;
    prompter.queueInput(c.answer);
    // Two answers are queued, so a second question would be answered and counted rather than stall
    // the test.
    prompter.queueInput(c.answer);
    CGUnzipFiles unzip;
    if (c.withPrompter) unzip.setPasswordPrompter(&prompter);
    const int result = unzipFlat(unzip);
    // Only the right password extracts all three files; every other case keeps just open.txt and
    // names s1.txt in the message.
    if (c.extracted.size() == 3) {
      EXPECT_EQ(result, unzipresult::kOk) << unzip.GetLastMessage().toStdString();
      EXPECT_EQ(readFile(path(u("out/s2.txt"))), QByteArray("secret two"));
    } else {
      EXPECT_NE(result, unzipresult::kOk);
      EXPECT_TRUE(unzip.GetLastMessage().contains(u("s1.txt")));
    }
    EXPECT_EQ(listTree(out()), c.extracted);
    // Exactly one question with a prompter, none without.
    ASSERT_EQ(int(prompter.shown().size()), c.questions);
    if (c.questions > 0) {
      EXPECT_TRUE(prompter.shown().front().isInput);
      EXPECT_EQ(prompter.shown().front().message.text, u("Please Enter The Password!"));
    }
    // Cleared so the next case's listing starts from nothing.
    QDir(out()).removeRecursively();
  }
}

TEST_F(CGUnzipFilesTest, TheArchiveCommentIsShownOnRequest) {
  // libzip sets only UTF-8 comments; the CP950 bytes of other desktops are put in afterwards.
  const QByteArray comment = cp950Bytes("本月報表");
  // A placeholder comment of the same length as the CP950 bytes; the comment ends the archive, so
  // swapping the last bytes keeps its stored length right.
  writeArchive(archivePath(), {{"a.txt", "a"}}, QByteArray(comment.size(), 'C'));
  QByteArray bytes = readFile(archivePath());
  ASSERT_TRUE(bytes.endsWith(QByteArray(comment.size(), 'C')));
  bytes.replace(bytes.size() - comment.size(), comment.size(), comment);
  writeFile(archivePath(), bytes);
  for (const bool display : {false, true}) {
    SCOPED_TRACE(display);
    CGUnzipFiles unzip;
    unzip.setDisplayComment(display);
    EXPECT_EQ(unzipFlat(unzip), unzipresult::kOk);
    // The comment appears in the message only when display is on; extraction succeeds either way.
    EXPECT_EQ(unzip.GetLastMessage().contains(u("本月報表")), display)
        << unzip.GetLastMessage().toStdString();
  }
}

}  // namespace
}  // namespace varnholt
