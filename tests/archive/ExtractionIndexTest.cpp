#include <gtest/gtest.h>

#include "ArchiveFixtures.h"
#include "TempProgramFolder.h"
#include "archive/CGUnzipFiles.h"
#include "archive/CodeModule.h"

namespace varnholt {
namespace {

// The extraction lists each folder once; what it writes itself must count for the entries after
// it, so that names differing only in letter case still end in one file or folder.
TEST(ExtractionIndex, EntriesOfOneArchiveDifferingOnlyInCaseLandInOnePlace) {
  struct Case {
    bool honour;
    std::vector<testing::FixtureEntry> entries;
    QStringList tree;  // below the extraction folder
    const char* file;  // its content at the end
    const char* content;
  };
  const Case cases[] = {
      {false,
       {{"A.TXT", "first"}, {"sub/a.txt", "second"}, {"a.Txt", "third"}},
       {QStringLiteral("A.TXT")},
       "A.TXT",
       "third"},
      {true,
       {{"Sub/x.txt", "x"}, {"SUB/X.TXT", "X"}, {"sub/y.txt", "y"}},
       {QStringLiteral("Sub"), QStringLiteral("Sub/x.txt"), QStringLiteral("Sub/y.txt")},
       "Sub/x.txt",
       "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.honour);
    testing::TempProgramFolder folder;
    testing::writeArchive(folder.path(QStringLiteral("in.zip")), c.entries);
    CGUnzipFiles unzip;
    unzip.setHonorDirectories(c.honour);
    EXPECT_EQ(
        unzip.Unzip(folder.path(QStringLiteral("in.zip")), folder.path(QStringLiteral("out"))),
        unzipresult::kOk)
        << unzip.GetLastMessage().toStdString();
    EXPECT_EQ(testing::listTree(folder.path(QStringLiteral("out"))).join(u' ').toStdString(),
              c.tree.join(u' ').toStdString());
    EXPECT_EQ(folder.read(QStringLiteral("out/") + QString::fromLatin1(c.file)), c.content);
  }
}

}  // namespace
}  // namespace varnholt
