// The C library's file functions, defined again in the helper program: each counts the change
// it is about to make as an event of crashpoints (which may kill the process right there), then
// hands the call to the library. The dynamic linker binds every library of the process (Qt,
// SQLite, libzip) to these definitions, so their changes are counted as well.
//
// This source includes no header that declares these functions: the wrappers take the
// library's signatures as the C ABI has them.
#include <dlfcn.h>
#include <sys/types.h>

#include <cstdarg>
#include <cstring>

#include "CrashPoints.h"
#include "CrashPointsDetail.h"

struct iovec;

namespace {

using namespace varnholt::testing::crashpoints;

bool counting = false;

// The library's own definition of `name`.
template <typename Function>
Function library(const char* name) {
  void* symbol = dlsym(RTLD_NEXT, name);
  Function function = nullptr;
  static_assert(sizeof function == sizeof symbol);
  std::memcpy(&function, &symbol, sizeof function);
  return function;
}

void change(bool isChange = true) {
  if (counting && isChange) event();
}

// A change that ends a step: the event, the call, then the mark.
template <typename Call>
int step(const char* what, const char* path, Call call) {
  change();
  const int result = call();
  if (counting && result == 0) mark(what, path);
  return result;
}

mode_t modeArgument(int flags, va_list arguments) {
  return detail::needsMode(flags) ? static_cast<mode_t>(va_arg(arguments, unsigned)) : 0;
}

}  // namespace

namespace varnholt::testing::crashpoints {

void countFileChanges() {
  counting = true;
}

}  // namespace varnholt::testing::crashpoints

extern "C" {

int open(const char* path, int flags, ...) {
  static const auto next = library<decltype(&open)>("open");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  change(detail::opensForWriting(flags));
  return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  static const auto next = library<decltype(&open64)>("open64");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  change(detail::opensForWriting(flags));
  return next(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  static const auto next = library<decltype(&openat)>("openat");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  change(detail::opensForWriting(flags));
  return next(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
  static const auto next = library<decltype(&openat64)>("openat64");
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  change(detail::opensForWriting(flags));
  return next(folder, path, flags, mode);
}

int creat(const char* path, mode_t mode) {
  static const auto next = library<decltype(&creat)>("creat");
  change();
  return next(path, mode);
}

_IO_FILE* fopen(const char* path, const char* mode) {
  static const auto next = library<decltype(&fopen)>("fopen");
  change(detail::modeWrites(mode));
  return next(path, mode);
}

_IO_FILE* fopen64(const char* path, const char* mode) {
  static const auto next = library<decltype(&fopen64)>("fopen64");
  change(detail::modeWrites(mode));
  return next(path, mode);
}

ssize_t write(int fd, const void* data, size_t size) {
  static const auto next = library<decltype(&write)>("write");
  change(counting && detail::isRegularFile(fd));
  return next(fd, data, size);
}

ssize_t writev(int fd, const iovec* parts, int count) {
  static const auto next = library<decltype(&writev)>("writev");
  change(counting && detail::isRegularFile(fd));
  return next(fd, parts, count);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  static const auto next = library<decltype(&pwrite)>("pwrite");
  change();
  return next(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
  static const auto next = library<decltype(&pwrite64)>("pwrite64");
  change();
  return next(fd, data, size, offset);
}

// The stream as the compiler's own declaration of fwrite has it.
size_t fwrite(const void* data, size_t size, size_t count, void* stream) {
  static const auto next = library<decltype(&fwrite)>("fwrite");
  change(counting && detail::streamIsFile(static_cast<_IO_FILE*>(stream)));
  return next(data, size, count, stream);
}

int fclose(_IO_FILE* stream) {
  static const auto next = library<decltype(&fclose)>("fclose");
  change(counting && detail::streamWrites(stream) && detail::streamIsFile(stream));
  return next(stream);
}

ssize_t copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t size,
                        unsigned flags) {
  static const auto next = library<decltype(&copy_file_range)>("copy_file_range");
  change();
  return next(in, inOffset, out, outOffset, size, flags);
}

ssize_t sendfile(int out, int in, off_t* offset, size_t size) {
  static const auto next = library<decltype(&sendfile)>("sendfile");
  change(counting && detail::isRegularFile(out));
  return next(out, in, offset, size);
}

int ftruncate(int fd, off_t length) {
  static const auto next = library<decltype(&ftruncate)>("ftruncate");
  change();
  return next(fd, length);
}

int ftruncate64(int fd, off64_t length) {
  static const auto next = library<decltype(&ftruncate64)>("ftruncate64");
  change();
  return next(fd, length);
}

int truncate(const char* path, off_t length) {
  static const auto next = library<decltype(&truncate)>("truncate");
  change();
  return next(path, length);
}

// While the events are counted, a sync is only an event: a killed process loses nothing that it
// handed to the system, so waiting for the disk would only make every run slower.
int fsync(int fd) {
  static const auto next = library<decltype(&fsync)>("fsync");
  change();
  return counting ? 0 : next(fd);
}

int fdatasync(int fd) {
  static const auto next = library<decltype(&fdatasync)>("fdatasync");
  change();
  return counting ? 0 : next(fd);
}

int mkdir(const char* path, mode_t mode) {
  static const auto next = library<decltype(&mkdir)>("mkdir");
  change();
  return next(path, mode);
}

int mkdirat(int folder, const char* path, mode_t mode) {
  static const auto next = library<decltype(&mkdirat)>("mkdirat");
  change();
  return next(folder, path, mode);
}

char* mkdtemp(char* pattern) {
  static const auto next = library<decltype(&mkdtemp)>("mkdtemp");
  change();
  return next(pattern);
}

int link(const char* from, const char* to) {
  static const auto next = library<decltype(&link)>("link");
  return step("link", to, [&] { return next(from, to); });
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  static const auto next = library<decltype(&linkat)>("linkat");
  return step("link", to, [&] { return next(fromFolder, from, toFolder, to, flags); });
}

int rename(const char* from, const char* to) {
  static const auto next = library<decltype(&rename)>("rename");
  return step("rename", to, [&] { return next(from, to); });
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  static const auto next = library<decltype(&renameat)>("renameat");
  return step("rename", to, [&] { return next(fromFolder, from, toFolder, to); });
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  static const auto next = library<decltype(&renameat2)>("renameat2");
  return step("rename", to, [&] { return next(fromFolder, from, toFolder, to, flags); });
}

int unlink(const char* path) {
  static const auto next = library<decltype(&unlink)>("unlink");
  return step("remove", path, [&] { return next(path); });
}

int unlinkat(int folder, const char* path, int flags) {
  static const auto next = library<decltype(&unlinkat)>("unlinkat");
  return step("remove", path, [&] { return next(folder, path, flags); });
}

int remove(const char* path) {
  static const auto next = library<decltype(&remove)>("remove");
  return step("remove", path, [&] { return next(path); });
}

int rmdir(const char* path) {
  static const auto next = library<decltype(&rmdir)>("rmdir");
  return step("remove", path, [&] { return next(path); });
}

}  // extern "C"
