/*
 * Shows one volume's folders as a tree filled on demand. Each item keeps its full path under
 * kPathRole and a read-once flag under kFilledRole. Expanding an item runs fill to list its
 * subfolders, and a new current item emits folderChosen with its path. showVolume rebuilds the
 * tree and uses itemFor to walk down to the folder to choose.
 */
#include "rollback/windows/FolderTree.h"

#include <QDir>
#include <QHeaderView>
#include <QStyle>

namespace varnholt {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kFilledRole = Qt::UserRole + 1;

QString pathOf(const QTreeWidgetItem* item) {
  return item->data(0, kPathRole).toString();
}

}  // namespace

FolderTree::FolderTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setUniformRowHeights(true);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  header()->setStretchLastSection(false);
  connect(this, &QTreeWidget::itemExpanded, this, &FolderTree::fill);
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (current != nullptr) emit folderChosen(pathOf(current));
  });
}

QTreeWidgetItem* FolderTree::addFolder(QTreeWidgetItem* parent, const QString& path,
                                       const QString& name) {
  auto* item = parent == nullptr ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parent);
  item->setText(0, name);
  item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
  item->setData(0, kPathRole, path);
  // Each item shows an expander before its subfolders are read; fill removes it once the folder
  // proves empty.
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return item;
}

void FolderTree::fill(QTreeWidgetItem* item) {
  // The flag is set before reading, so a later expansion or a call from itemFor never reads the
  // same folder twice.
  if (item->data(0, kFilledRole).toBool()) return;
  item->setData(0, kFilledRole, true);
  const QDir folder(pathOf(item));
  const QStringList names =
      folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : names) addFolder(item, folder.filePath(name), name);
  if (names.isEmpty()) item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

// The item of `folder`, opening every folder on the way; a hidden folder on the way is added.
QTreeWidgetItem* FolderTree::itemFor(const QString& rootPath, const QString& folder) {
  QTreeWidgetItem* item = topLevelItem(0);
  const QString relative = QDir(rootPath).relativeFilePath(folder);
  // The root itself, or a folder outside the volume (relative path starting ".."), chooses the
  // root item.
  if (relative.isEmpty() || relative == QLatin1String(".") ||
      relative.startsWith(QLatin1String(".."))) {
    return item;
  }
  for (const QString& name : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    fill(item);
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; i < item->childCount() && next == nullptr; ++i) {
      if (item->child(i)->text(0) == name) next = item->child(i);
    }
    // For root "/mnt" and folder "/mnt/a/.cfg", the walk fills "/mnt", matches "a", fills it, and
    // adds ".cfg" when the listing left it out.
    if (next == nullptr) next = addFolder(item, QDir(pathOf(item)).filePath(name), name);
    item->setExpanded(true);
    item = next;
  }
  return item;
}

void FolderTree::showVolume(const QString& rootPath, const QString& folder) {
  clear();
  QTreeWidgetItem* root = addFolder(nullptr, rootPath, QDir::toNativeSeparators(rootPath));
  root->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
  root->setExpanded(true);
  QTreeWidgetItem* chosen = itemFor(rootPath, folder);
  setCurrentItem(chosen);  // reports the folder: the tree had no current item after clear()
  scrollToItem(chosen);
}

}  // namespace varnholt
