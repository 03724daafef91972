/*
 * Builds the restore window and keeps its controls in step. A volume chosen in Drive1 goes through
 * showVolume, which reopens that volume's remembered folder in Dir1. The tree's folderChosen
 * reaches folderChanged, which records the folder, lists the matching source files in File1 and
 * puts the folder path in Text1; a chosen file then puts its full path there. cmdOk restores from
 * the path in Text1.
 */
#include "rollback/windows/frmRollBack.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>

#include "common/Failure.h"
#include "common/Prompter.h"
#include "common/widgets/Controls.h"
#include "rollback/DatabaseRestore.h"
#include "rollback/RollbackMessages.h"
#include "rollback/windows/FolderTree.h"

namespace varnholt {

namespace {

namespace text = rollbackmessages;

}  // namespace

frmRollBack::frmRollBack(ProgramFolder folder, RollbackMode mode, std::vector<Volume> volumes,
                         Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      folder_(std::move(folder)),
      mode_(mode),
      volumes_(std::move(volumes)),
      prompter_(prompter) {
  setObjectName(QStringLiteral("frmRollBack"));
  setWindowTitle(QStringLiteral("資料回復作業"));

  auto* Label1 =
      namedLabel(this, QStringLiteral("Label1"), QStringLiteral("請選擇來源磁碟、目錄及檔案："));
  Drive1_ = named<QComboBox>(this, QStringLiteral("Drive1"));
  // Combo index i matches volumes_[i]; driveChanged, showVolume and folderChanged look up roots by
  // that index.
  for (const Volume& volume : volumes_) {
    Drive1_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), volume.label);
  }
  Label1->setBuddy(Drive1_);
  Dir1_ = named<FolderTree>(this, QStringLiteral("Dir1"));
  Dir1_->setAccessibleName(QStringLiteral("目錄"));
  File1_ = named<QListWidget>(this, QStringLiteral("File1"));
  File1_->setAccessibleName(QStringLiteral("檔案"));
  auto* Label2 = namedLabel(this, QStringLiteral("Label2"), QStringLiteral("來源檔案："));
  Text1_ = named<QLineEdit>(this, QStringLiteral("Text1"));
  Label2->setBuddy(Text1_);
  auto* cmdOk = namedButton(this, QStringLiteral("cmdOk"), QStringLiteral("開始回復"));
  cmdOk->setMinimumWidth(cmdOk->sizeHint().width() + 32);

  auto* lists = new QGridLayout;
  lists->addWidget(Drive1_, 0, 0);
  lists->addWidget(Dir1_, 1, 0);
  lists->addWidget(File1_, 0, 1, 2, 1);
  lists->setColumnStretch(0, 1);
  lists->setColumnStretch(1, 1);
  lists->setRowStretch(1, 1);
  lists->setHorizontalSpacing(12);

  auto* path = new QHBoxLayout;
  path->addWidget(Label2);
  path->addWidget(Text1_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOk);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->addWidget(Label1);
  layout->addLayout(lists, 1);
  layout->addLayout(path);
  layout->addSpacing(4);
  layout->addLayout(buttons);
  resize(680, 480);

  connect(Drive1_, &QComboBox::currentIndexChanged, this, &frmRollBack::driveChanged);
  connect(Dir1_, &FolderTree::folderChosen, this, &frmRollBack::folderChanged);
  connect(File1_, &QListWidget::currentTextChanged, this, &frmRollBack::fileChosen);
  // A click on the file that is already current emits no currentTextChanged, so the click fills
  // the box again, e.g. after the user has typed over it.
  connect(File1_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { fileChosen(item->text()); });
  connect(cmdOk, &QPushButton::clicked, this, &frmRollBack::startRestore);

  // Opens on the program folder, on its own volume.
  if (!volumes_.empty()) folderOfVolume_.insert(volumes_.front().rootPath, folder_.root());
  // The entry seeded just above makes this open the program folder instead of the volume root.
  showVolume(0);
}

void frmRollBack::driveChanged(int index) {
  try {
    if (index < 0 || static_cast<size_t>(index) >= volumes_.size()) return;
    if (!isVolumeReady(volumes_[static_cast<size_t>(index)].rootPath)) {
      prompter_.warning(text::driveNotReady(), text::kTitle);
      // The blocker keeps the reset to index 0 from entering driveChanged again, which is why
      // showVolume(0) is called directly.
      const QSignalBlocker blocker(Drive1_);
      Drive1_->setCurrentIndex(0);
      showVolume(0);
      return;
    }
    showVolume(index);
  } catch (const std::exception& e) {
    prompter_.warning(text::generalError(failures::internalError(QStringLiteral("Drive1"),
                                                                 QString::fromLocal8Bit(e.what())),
                                         false),
                      text::kTitle);
    reject();
  }
}

void frmRollBack::showVolume(int index) {
  if (index < 0 || static_cast<size_t>(index) >= volumes_.size()) return;
  const QString root = volumes_[static_cast<size_t>(index)].rootPath;
  QString folder = folderOfVolume_.value(root, root);
  // Falls back to the root when nothing is remembered yet or the remembered folder has since gone.
  if (!QDir(folder).exists()) folder = root;
  Dir1_->showVolume(root, folder);
}

void frmRollBack::folderChanged(const QString& path) {
  currentFolder_ = path;
  const int volume = Drive1_->currentIndex();
  // Remembered per volume root, so switching back to a volume reopens this folder.
  if (volume >= 0) folderOfVolume_.insert(volumes_[static_cast<size_t>(volume)].rootPath, path);
  File1_->clear();
  File1_->addItems(
      QDir(path).entryList({sourcePattern(mode_)}, QDir::Files, QDir::Name | QDir::IgnoreCase));
  Text1_->setText(QDir::toNativeSeparators(path));
}

void frmRollBack::fileChosen(const QString& name) {
  if (name.isEmpty()) return;
  QString path = QDir::toNativeSeparators(currentFolder_);
  // A separator is added unless the path already ends in one, as a volume root does: "C:\" and
  // "x.mdb" give "C:\x.mdb".
  if (!path.endsWith(QDir::separator())) path += QDir::separator();
  Text1_->setText(path + name);
}

// The path in the box; a relative one is taken in the folder shown.
QString frmRollBack::sourcePath() const {
  const QString typed = QDir::fromNativeSeparators(Text1_->text());
  if (typed.isEmpty() || QDir::isAbsolutePath(typed)) return typed;
  // E.g. "bak/x.mdb" typed while "/data" is shown gives "/data/bak/x.mdb".
  return QDir(currentFolder_).absoluteFilePath(typed);
}

void frmRollBack::startRestore() {
  DatabaseRestore(folder_, mode_, prompter_).run(sourcePath());
  // The dialog is accepted after run() whatever the restore did, so each press ends the window.
  accept();
}

}  // namespace varnholt
