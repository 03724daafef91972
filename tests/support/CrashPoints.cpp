/*
 * The counting side of the crash helpers. arm() sets the kill point and zeroes the count, event()
 * counts and raises SIGKILL when the count reaches that point, and mark() records the current
 * count with a label. SQLite's statement trace feeds event() and marks COMMIT and RELEASE.
 * report() disarms and prints the total and the marks.
 */
#include "CrashPoints.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio_ext.h>
#include <sys/stat.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "CrashPointsDetail.h"

namespace varnholt::testing::crashpoints {

namespace {

std::atomic<bool> armed{false};
std::atomic<long> events{0};
// With 0 no event kills, since the first event is number 1.
long killAt = 0;
std::mutex marksLock;
std::vector<std::pair<long, std::string>> marks;

int statementStarted(unsigned, void*, void* statement, void*) {
  event();
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  // A case-insensitive prefix check on the statement text.
  if (sql != nullptr &&
      (strncasecmp(sql, "COMMIT", 6) == 0 || strncasecmp(sql, "RELEASE", 7) == 0)) {
    mark("commit");
  }
  return 0;
}

}  // namespace

void arm(long at) {
  killAt = at;
  events = 0;
  armed = true;
}

void event() {
  if (!armed) return;
  // Pre-increment numbers events from 1, and the kill comes before the caller makes its change.
  if (++events == killAt) std::raise(SIGKILL);
}

void mark(const char* what, const char* path) {
  if (!armed) return;
  std::string text = what;
  if (path != nullptr) {
    // Only the last path component is kept, e.g. "a/b/WHO.TXT" gives "WHO.TXT".
    const char* slash = std::strrchr(path, '/');
    text += ' ';
    text += slash != nullptr ? slash + 1 : path;
  }
  const std::lock_guard<std::mutex> hold(marksLock);
  // The mark takes the number of the latest event, the one that ended the step.
  marks.emplace_back(events.load(), std::move(text));
}

void countStatements(sqlite3* db) {
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, statementStarted, nullptr);
}

void report() {
  // Disarming first keeps report()'s own output from counting as events.
  armed = false;
  std::printf("%ld\n", events.load());
  for (const auto& [at, what] : marks) std::printf("%ld %s\n", at, what.c_str());
  std::fflush(stdout);
}

namespace detail {

bool isRegularFile(int fd) {
  struct stat info;
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool opensForWriting(int flags) {
  // O_RDONLY is 0, so only these bits show a write.
  return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

bool needsMode(int flags) {
  // O_TMPFILE shares bits with O_DIRECTORY, so all of its bits must be present.
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

bool modeWrites(const char* mode) {
  // Any of 'w', 'a' or '+' in an fopen mode allows writing.
  return mode != nullptr && std::strpbrk(mode, "wa+") != nullptr;
}

bool streamWrites(FILE* stream) {
  return stream != nullptr && __fwritable(stream) != 0;
}

bool streamIsFile(FILE* stream) {
  return stream != nullptr && isRegularFile(fileno(stream));
}

}  // namespace detail

}  // namespace varnholt::testing::crashpoints
