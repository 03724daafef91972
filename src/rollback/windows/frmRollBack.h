#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <vector>

#include "common/ProgramFolder.h"
#include "rollback/AgencyKey.h"
#include "rollback/Volumes.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace varnholt {

class FolderTree;
class Prompter;

// The restore window "資料回復作業": a volume, a folder and a source file are chosen (database
// files or archives by the mode), and "開始回復" restores from the path in the box. Every
// restore ends the program; closing the window ends it without changes.
class frmRollBack : public QDialog {
  Q_OBJECT

 public:
  // `volumes` as mountedVolumes() gives them: the program folder's volume first.
  frmRollBack(ProgramFolder folder, RollbackMode mode, std::vector<Volume> volumes,
              Prompter& prompter, QWidget* parent = nullptr);

 private:
  void driveChanged(int index);
  void showVolume(int index);
  void folderChanged(const QString& path);
  void fileChosen(const QString& name);
  void startRestore();
  QString sourcePath() const;

  ProgramFolder folder_;
  RollbackMode mode_;
  std::vector<Volume> volumes_;
  Prompter& prompter_;
  QString currentFolder_;
  // The folder last shown on each volume, as a desktop remembers one per drive.
  QHash<QString, QString> folderOfVolume_;

  QComboBox* Drive1_ = nullptr;
  FolderTree* Dir1_ = nullptr;
  QListWidget* File1_ = nullptr;
  QLineEdit* Text1_ = nullptr;
};

}  // namespace varnholt
