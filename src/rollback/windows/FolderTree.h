#pragma once

#include <QString>
#include <QTreeWidget>

namespace varnholt {

// The folder tree of one volume: the volume's root on top, each folder's subfolders read when
// it is first opened. Choosing a folder (by mouse or keyboard) reports its path.
class FolderTree : public QTreeWidget {
  Q_OBJECT

 public:
  explicit FolderTree(QWidget* parent = nullptr);

  // Shows the folders of the volume at `rootPath` and chooses `folder`, a folder on it,
  // opening the way there.
  void showVolume(const QString& rootPath, const QString& folder);

 signals:
  void folderChosen(const QString& path);

 private:
  QTreeWidgetItem* addFolder(QTreeWidgetItem* parent, const QString& path, const QString& name);
  // Reads an item's subfolders, once.
  void fill(QTreeWidgetItem* item);
  QTreeWidgetItem* itemFor(const QString& rootPath, const QString& folder);
};

}  // namespace varnholt
