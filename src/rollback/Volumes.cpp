/*
 * Builds the volume list of the restore window and checks a volume before it is browsed.
 * mountedVolumes puts the program folder's volume first, then every other valid and ready volume
 * in root-path order, skipping a root already listed so the own volume appears once.
 */
#include "rollback/Volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace varnholt {

namespace {

Volume volumeOf(const QStorageInfo& storage) {
  const QString root = storage.rootPath();
  const QString name = storage.displayName();
  QString label = QDir::toNativeSeparators(root);
  if (!name.isEmpty() && name != root) label += QStringLiteral(" [") + name + QLatin1Char(']');
  return {root, label};
}

}  // namespace

std::vector<Volume> mountedVolumes(const ProgramFolder& folder) {
  const QStorageInfo own(folder.root());
  std::vector<Volume> volumes;
  if (own.isValid()) volumes.push_back(volumeOf(own));
  QList<QStorageInfo> others = QStorageInfo::mountedVolumes();
  std::sort(others.begin(), others.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
    return a.rootPath() < b.rootPath();
  });
  for (const QStorageInfo& storage : others) {
    if (!storage.isValid() || !storage.isReady()) continue;
    const bool listed = std::any_of(volumes.begin(), volumes.end(), [&](const Volume& volume) {
      return volume.rootPath == storage.rootPath();
    });
    if (!listed) volumes.push_back(volumeOf(storage));
  }
  return volumes;
}

bool isVolumeReady(const QString& rootPath) {
  const QFileInfo root(rootPath);
  if (!root.isDir() || !root.isReadable()) return false;
  const QStorageInfo storage(rootPath);
  return storage.isValid() && storage.isReady();
}

}  // namespace varnholt
