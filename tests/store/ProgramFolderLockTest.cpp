/*
 * Tests for ProgramFolderLock, which lets one instance at a time hold a program folder. A second
 * instance is refused until the first unlocks, and different folders lock independently. A lock
 * file naming a process that no longer runs is taken over, and a lock held by a process killed
 * with SIGKILL becomes free. The last test forks a child that takes the lock, reports through a
 * pipe, and then waits to be killed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <csignal>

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
  // After unlocking, the first instance cannot take the lock back while the second holds it.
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
  // What an older build that crashed leaves behind: its process id, name and host.
  folder.write(ProgramFolderLock::fileName(),
               "999999999\nVarnholt\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  ProgramFolderLock lock(folder.folder());
  EXPECT_TRUE(lock.tryLock());
}

TEST(ProgramFolderLock, AHolderKilledOutrightLetsGo) {
  testing::TempProgramFolder folder;
  int ready[2];
  // The pipe makes the parent wait until the child has tried the lock, so the parent's own attempt
  // cannot run ahead of it.
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    ProgramFolderLock lock(folder.folder());
    const char taken = lock.tryLock() ? 'y' : 'n';
    // The child reports 'y' or 'n', then blocks in pause and holds the lock until SIGKILL. It
    // leaves through _exit, so the forked copy runs no destructors or atexit handlers.
    if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char taken = 0;
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  EXPECT_EQ(taken, 'y');
  ProgramFolderLock lock(folder.folder());
  EXPECT_FALSE(lock.tryLock());
  // refusal says why tryLock failed; while a live process holds the lock it reports HeldElsewhere.
  EXPECT_EQ(lock.refusal(), ProgramFolderLock::Refusal::HeldElsewhere);

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // Once the holder is killed and reaped, the same instance that was refused takes the lock on a
  // retry.
  EXPECT_TRUE(lock.tryLock());
}

}  // namespace
}  // namespace varnholt
