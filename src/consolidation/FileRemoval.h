#pragma once

#include <QByteArray>
#include <vector>

namespace varnholt {

// Deletes files named by the bytes the disk knows them by, several at once where there are many:
// on a disk that discards the blocks a file frees, every deletion waits for the disk, and
// deletions side by side let it work on them together (2,000 archives take a fraction of a second
// instead of seconds). Returns once every deletion is done; a file that cannot be deleted stays.
void removeFiles(const std::vector<QByteArray>& paths);

}  // namespace varnholt
