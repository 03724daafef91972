#include <QDir>

#include "AgencyFixture.h"
#include "app/SingleInstance.h"
#include "store/ProgramFolderLock.h"

namespace varnholt {
namespace {

// A lock that cannot be taken for another reason than a running Varnholt says so, and why.
class LockProblemsTest : public testing::AgencyFixture {
 protected:
  // The one box shown when claiming the lock of `folder` was refused.
  QString refusalFor(const ProgramFolder& programFolder) {
    prompter.clear();
    ProgramFolderLock lock(programFolder);
    EXPECT_FALSE(claimProgramFolder(lock, prompter));
    EXPECT_EQ(prompter.shown().size(), 1u);
    if (prompter.shown().empty()) return {};
    EXPECT_EQ(prompter.shown()[0].message.icon, Icon::Warning);
    EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);
    return prompter.texts()[0];
  }
};

TEST_F(LockProblemsTest, ALockPathThatIsNoFileIsNamed) {
  folder.makeFolder(ProgramFolderLock::fileName());
  const QString text = refusalFor(folder.folder());
  EXPECT_NE(text, alreadyRunningMessage());
  EXPECT_TRUE(text.contains(folder.path(ProgramFolderLock::fileName())));
  EXPECT_TRUE(text.contains(QStringLiteral("不是檔案")));
  EXPECT_TRUE(QDir(folder.path(ProgramFolderLock::fileName())).exists());  // left to the user
}

TEST_F(LockProblemsTest, AProgramFolderThatCannotBeWrittenIsNamed) {
  // The kernel's own folders take no new file, whoever asks.
  const QString text = refusalFor(ProgramFolder(QStringLiteral("/sys/kernel")));
  EXPECT_NE(text, alreadyRunningMessage());
  EXPECT_TRUE(text.contains(QStringLiteral("/sys/kernel")));
  EXPECT_TRUE(text.contains(QStringLiteral("無法寫入")));
}

TEST_F(LockProblemsTest, AMissingProgramFolderIsNamed) {
  const QString missing = folder.path(QStringLiteral("gone"));
  const QString text = refusalFor(ProgramFolder(missing));
  EXPECT_NE(text, alreadyRunningMessage());
  EXPECT_TRUE(text.contains(missing));
}

}  // namespace
}  // namespace varnholt
