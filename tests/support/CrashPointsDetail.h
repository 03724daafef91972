#pragma once

// What the file-function wrappers of crash_points ask about their arguments. They live apart
// from the wrappers, whose source must not see the C library's own declarations of the
// functions it defines.

struct _IO_FILE;  // FILE

namespace varnholt::testing::crashpoints::detail {

bool isRegularFile(int fd);
bool opensForWriting(int flags);
// Whether open() was handed a mode (a file it may create).
bool needsMode(int flags);
bool modeWrites(const char* mode);
bool streamWrites(_IO_FILE* stream);
bool streamIsFile(_IO_FILE* stream);

}  // namespace varnholt::testing::crashpoints::detail
