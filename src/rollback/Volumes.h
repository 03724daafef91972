#pragma once

#include <QString>
#include <vector>

#include "common/ProgramFolder.h"

namespace varnholt {

// A mounted volume the user can browse for a source file.
struct Volume {
  QString rootPath;
  QString label;  // what the volume list shows
};

// The mounted volumes that are ready, the program folder's volume first (it is chosen when the
// window opens), the others by their root path.
std::vector<Volume> mountedVolumes(const ProgramFolder& folder);

// Whether a volume can be browsed now: still mounted, ready and readable.
bool isVolumeReady(const QString& rootPath);

}  // namespace varnholt
