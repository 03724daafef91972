#pragma once

#include <QString>

namespace varnholt {

// Copies `from` over `to`: the copy is written beside the target and renamed into place when
// complete, so the target is never left half written. Raises Failure 53 "File not found" when
// the source is missing and 75 "Path/File access error" when the copy cannot be made.
void copyFileReplacing(const QString& from, const QString& to);

// Makes a file writable for its owner (the "normal" attributes of the system); a missing
// file is not an error.
void makeWritable(const QString& path);

}  // namespace varnholt
