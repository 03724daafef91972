#pragma once

#include <QFileInfo>
#include <QString>
#include <functional>

namespace varnholt {

// Copies `from` over `to`: the copy is written beside the target and renamed into place when
// complete, so the target is never left half written. Raises Failure 53 (file not found) when
// the source is missing and 75 (path/file access error) when the copy cannot be made.
void copyFileReplacing(const QString& from, const QString& to);

// Writes a new file that appears whole or not at all, also when the program is killed, but
// leaves it to the system when the bytes reach the disk: for work files that are read and
// deleted again at once. A file of that name is replaced. False when it cannot be written.
bool writeWorkFile(const QString& path, const QByteArray& bytes);

// Makes a file writable for its owner (the "normal" attributes of the system); a missing
// file is not an error.
void makeWritable(const QString& path);

// What the program leaves of its own: files or folders (with all they hold).
enum class LeftoverKind { Files, Folders };

// Removes the entries of `folder` of that kind whose whole name matches the regular expression
// `pattern` (letter case ignored) and that `accept` (when given) agrees to. Links are neither
// followed nor removed. A failure to remove is ignored: the next tidying tries again.
void removeLeftovers(const QString& folder, const QString& pattern, LeftoverKind kind,
                     const std::function<bool(const QFileInfo&)>& accept = {});

// The name a copy of `target` has beside it while it is written and looked at, before it is
// renamed over the target: "." + the target's name + ".staged-" + six characters for mkstemp.
QByteArray stagedCopyTemplate(const QString& target);
// Removes the staged copies of `target` that an interrupted copy left beside it.
void removeStagedCopies(const QString& target);

}  // namespace varnholt
