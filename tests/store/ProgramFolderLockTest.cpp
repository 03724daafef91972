#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "TempProgramFolder.h"
#include "store/ProgramFolderLock.h"

namespace varnholt {
namespace {

TEST(ProgramFolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  testing::TempProgramFolder folder;
  ProgramFolderLock first(folder.folder());
  ProgramFolderLock second(folder.folder());
  ASSERT_TRUE(first.tryLock());
  EXPECT_TRUE(folder.exists(ProgramFolderLock::fileName()));
  EXPECT_FALSE(second.tryLock());
  EXPECT_TRUE(first.isLocked());

  first.unlock();
  EXPECT_TRUE(second.tryLock());
  EXPECT_FALSE(first.tryLock());
}

TEST(ProgramFolderLock, OtherProgramFoldersAreNotConcerned) {
  testing::TempProgramFolder one;
  testing::TempProgramFolder other;
  ProgramFolderLock first(one.folder());
  ProgramFolderLock second(other.folder());
  EXPECT_TRUE(first.tryLock());
  EXPECT_TRUE(second.tryLock());
}

TEST(ProgramFolderLock, ALockLeftByAProgramThatNoLongerRunsIsTakenOver) {
  testing::TempProgramFolder folder;
  // What a program that crashed leaves behind: its process id, name and host.
  folder.write(ProgramFolderLock::fileName(),
               "999999999\nVarnholt\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  ProgramFolderLock lock(folder.folder());
  EXPECT_TRUE(lock.tryLock());
}

}  // namespace
}  // namespace varnholt
