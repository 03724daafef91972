/*
 * Snapshots a folder into a FolderTree and writes one back, so a test can save the files before an
 * operation and put them back exactly. readTree walks every entry below the root, hidden and
 * system ones included. writeTree wipes the root first, then recreates its folders and files from
 * the map.
 */
#include "FolderTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <stdexcept>

namespace varnholt::testing {

FolderTree readTree(const QString& root) {
  FolderTree tree;
  const QDir base(root);
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo entry = it.nextFileInfo();
    const QString relative = base.relativeFilePath(entry.filePath());
    // Folders become trailing-slash keys with empty bytes, so empty folders survive a round trip
    // through writeTree.
    if (entry.isDir() && !entry.isSymLink()) {
      tree.insert(relative + QLatin1Char('/'), {});
      continue;
    }
    QFile file(entry.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
      throw std::runtime_error("cannot read " + entry.filePath().toStdString());
    }
    tree.insert(relative, file.readAll());
  }
  return tree;
}

void writeTree(const QString& root, const FolderTree& tree) {
  QDir dir(root);
  // Removing the whole root first makes the result hold exactly the tree: files the tree lacks are
  // gone.
  if (!dir.removeRecursively() || !QDir().mkpath(root)) {
    throw std::runtime_error("cannot empty " + root.toStdString());
  }
  for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
    if (it.key().endsWith(QLatin1Char('/'))) {
      dir.mkpath(it.key());
      continue;
    }
    const QString path = dir.filePath(it.key());
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size()) {
      throw std::runtime_error("cannot write " + path.toStdString());
    }
  }
}

}  // namespace varnholt::testing
