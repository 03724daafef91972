/*
 * Drives the frmRollBack window with Qt Test over a program folder. The open helper builds the
 * window with the mounted volumes, or a given list, and shows it active; listed and pathBox read
 * its file list and path box. The tests check that each mode lists only its own extension in any
 * letter case. They check that picking BACKUP in the folder tree and then a file fills the path
 * box and restores on cmdOk. They also check that a volume that cannot be reached is reported and
 * the first volume comes back, and that each volume reopens on the folder last shown on it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTest>
#include <memory>

#include "RollbackFixture.h"
#include "rollback/Volumes.h"
#include "rollback/windows/FolderTree.h"
#include "rollback/windows/frmRollBack.h"

namespace varnholt {
namespace {

class RollbackWindowTest : public testing::RollbackFixture {
 protected:
  std::unique_ptr<frmRollBack> open(RollbackMode mode, std::vector<Volume> volumes = {}) {
    // An empty list means the real mounted volumes; tests pass their own list to add volumes of
    // their choosing.
    if (volumes.empty()) volumes = mountedVolumes(folder.folder());
    auto window =
        std::make_unique<frmRollBack>(folder.folder(), mode, std::move(volumes), rollbackPrompter);
    showActive(*window);
    return window;
  }

  static QStringList listed(frmRollBack& window) {
    QStringList names;
    auto* list = testing::child<QListWidget>(window, QStringLiteral("File1"));
    // The null check turns a missing list into an empty result and a failed comparison rather than
    // a crash.
    for (int i = 0; list != nullptr && i < list->count(); ++i) names.append(list->item(i)->text());
    return names;
  }

  static QString pathBox(frmRollBack& window) {
    return testing::child<QLineEdit>(window, QStringLiteral("Text1"))->text();
  }
};

struct ListCase {
  RollbackMode mode;
  QStringList expected;
};

class FileListTest : public RollbackWindowTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(FileListTest, OpensOnTheProgramFolderWithTheFilesOfItsMode) {
  // Mixed-case names and a .txt file check that the filter ignores case and drops other
  // extensions. tavo.mdb is expected too, though not written here, so the folder already holds it.
  for (const char* name : {"a.mdb", "B.MDB", "c.zip", "D.ZIP", "e.txt"}) {
    folder.write(QString::fromLatin1(name), "x");
  }
  auto window = open(GetParam().mode);

  EXPECT_EQ(window->windowTitle(), QStringLiteral("資料回復作業"));
  EXPECT_EQ(listed(*window), GetParam().expected);
  EXPECT_EQ(pathBox(*window), QDir::toNativeSeparators(folder.root()));
  auto* drives = testing::child<QComboBox>(*window, QStringLiteral("Drive1"));
  // The first drive entry is the program folder's volume, shown by its root path.
  EXPECT_EQ(drives->currentIndex(), 0);
  EXPECT_TRUE(drives->currentText().startsWith(
      QDir::toNativeSeparators(QStorageInfo(folder.root()).rootPath())));
  EXPECT_EQ(testing::child<QPushButton>(*window, QStringLiteral("cmdOk"))->text(),
            QStringLiteral("開始回復"));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FileListTest,
    ::testing::Values(
        ListCase{RollbackMode::Database,
                 {QStringLiteral("a.mdb"), QStringLiteral("B.MDB"), QStringLiteral("tavo.mdb")}},
        ListCase{RollbackMode::Archive, {QStringLiteral("c.zip"), QStringLiteral("D.ZIP")}}),
    [](const auto& info) {
      return info.param.mode == RollbackMode::Archive ? "Archive" : "Database";
    });

TEST_F(RollbackWindowTest, TheFirstRunCopyIsPickedThroughTheListsAndRestored) {
  prepareBackups(QStringLiteral("37001"));
  auto window = open(RollbackMode::Database);

  auto* tree = testing::child<FolderTree>(*window, QStringLiteral("Dir1"));
  // The tree opens with the program folder as its current item, and expanding it exposes its child
  // folders so BACKUP can be found.
  QTreeWidgetItem* programFolder = tree->currentItem();
  ASSERT_NE(programFolder, nullptr);
  tree->expandItem(programFolder);
  QTreeWidgetItem* backup = nullptr;
  for (int i = 0; i < programFolder->childCount(); ++i) {
    if (programFolder->child(i)->text(0) == QLatin1String("BACKUP"))
      backup = programFolder->child(i);
  }
  ASSERT_NE(backup, nullptr);
  tree->setCurrentItem(backup);
  const QString backupFolder = QDir::toNativeSeparators(folder.path(QStringLiteral("BACKUP")));
  EXPECT_EQ(pathBox(*window), backupFolder);
  ASSERT_EQ(listed(*window), QStringList{QStringLiteral("tavo-o.mdb")});

  auto* files = testing::child<QListWidget>(*window, QStringLiteral("File1"));
  // Clicking the item adds its file name to the folder in the path box.
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                    files->visualItemRect(files->item(0)).center());
  EXPECT_EQ(pathBox(*window), backupFolder + QStringLiteral("/tavo-o.mdb"));

  // With no answers queued, the restore runs to its completion message.
  testing::child<QPushButton>(*window, QStringLiteral("cmdOk"))->click();
  EXPECT_EQ(liveName(), savedName);
  EXPECT_EQ(rollbackPrompter.texts().last(), QStringLiteral("資料回復完成...　　"));
  EXPECT_FALSE(window->isVisible());  // the program ends
}

TEST_F(RollbackWindowTest, AVolumeThatIsNotReadyIsReportedAndTheProgramsVolumeComesBack) {
  std::vector<Volume> volumes = mountedVolumes(folder.folder());
  ASSERT_FALSE(volumes.empty());
  // The volume inserted at index 1 names a folder that was never created, so selecting it cannot
  // succeed.
  volumes.insert(volumes.begin() + 1,
                 Volume{folder.path(QStringLiteral("gone")), QStringLiteral("usb")});
  auto window = open(RollbackMode::Database, volumes);
  auto* drives = testing::child<QComboBox>(*window, QStringLiteral("Drive1"));

  drives->setCurrentIndex(1);

  ASSERT_EQ(rollbackPrompter.shown().size(), 1u);
  const Message& shown = rollbackPrompter.shown()[0].message;
  EXPECT_EQ(shown.text, QStringLiteral("\r\n\r\n注意：周邊設備無法使用 !!　　\r\n\r\n\r\n"
                                       "　　　請檢查來源碟機..."));
  EXPECT_EQ(shown.title, QStringLiteral("資料回復"));
  EXPECT_EQ(shown.icon, Icon::Warning);
  // After the warning, the combo box is back at index 0 and the path box shows the program folder
  // again.
  EXPECT_EQ(drives->currentIndex(), 0);
  EXPECT_EQ(pathBox(*window), QDir::toNativeSeparators(folder.root()));
}

TEST_F(RollbackWindowTest, ComingBackToAVolumeShowsTheFolderLastShownOnIt) {
  std::vector<Volume> volumes = mountedVolumes(folder.folder());
  folder.makeFolder(QStringLiteral("stick/DATA"));
  // The extra volume has one subfolder, DATA, so its tree has exactly one child to select.
  volumes.push_back(Volume{folder.path(QStringLiteral("stick")), QStringLiteral("stick")});
  auto window = open(RollbackMode::Database, volumes);
  auto* drives = testing::child<QComboBox>(*window, QStringLiteral("Drive1"));
  auto* tree = testing::child<FolderTree>(*window, QStringLiteral("Dir1"));

  drives->setCurrentIndex(static_cast<int>(volumes.size()) - 1);
  EXPECT_EQ(pathBox(*window), QDir::toNativeSeparators(folder.path(QStringLiteral("stick"))));
  tree->expandItem(tree->topLevelItem(0));
  ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
  tree->setCurrentItem(tree->topLevelItem(0)->child(0));
  drives->setCurrentIndex(0);
  EXPECT_EQ(pathBox(*window), QDir::toNativeSeparators(folder.root()));
  drives->setCurrentIndex(static_cast<int>(volumes.size()) - 1);
  // Returning to the last volume shows stick/DATA rather than its root, so the window keeps the
  // last folder shown for each volume.
  EXPECT_EQ(pathBox(*window), QDir::toNativeSeparators(folder.path(QStringLiteral("stick/DATA"))));
}

}  // namespace
}  // namespace varnholt
