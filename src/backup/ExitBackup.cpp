#include "backup/ExitBackup.h"

#include <QTemporaryDir>

#include "archive/CGZipFiles.h"
#include "archive/CodeModule.h"
#include "common/Failure.h"
#include "common/FileOps.h"
#include "common/Prompter.h"
#include "store/Database.h"

namespace varnholt {

namespace {

using Place = ProgramFolder::Place;

}  // namespace

void ExitBackup::removeLeftovers(const ProgramFolder& folder) {
  // The names QTemporaryDir gives the working folder and libzip the archive being written.
  const QString backup = folder.path(Place::Backup);
  varnholt::removeLeftovers(backup, QStringLiteral("exit-[0-9a-z]{6}"), LeftoverKind::Folders);
  varnholt::removeLeftovers(backup, QStringLiteral("TavoBak\\.zip\\.[0-9a-z]{6}"),
                            LeftoverKind::Files);
}

ExitBackup::Result ExitBackup::run() {
  try {
    if (!folder_.ensureFolder(Place::Backup)) {
      throw failures::pathNotFound(QStringLiteral("ExitBackup"), folder_.path(Place::Backup));
    }
    removeLeftovers(folder_);
    // The copy is taken into a folder of its own beside the archive and removed afterwards.
    QTemporaryDir work(folder_.path(Place::Backup) + QStringLiteral("/exit-XXXXXX"));
    if (!work.isValid()) {
      throw failures::fileAccess(QStringLiteral("ExitBackup"),
                                 folder_.path(Place::Backup) + QStringLiteral("（") +
                                     work.errorString() + QStringLiteral("）"));
    }
    const QString copy = work.filePath(entryName());
    db_.copyTo(copy);

    // The archiver adds ".zip"; it writes the new archive beside the old one and puts it in
    // place only when it is complete.
    CGZipFiles zip;
    zip.setZipFileName(folder_.path(Place::Backup) + QStringLiteral("/TavoBak"));
    zip.setUpdatingZip(false);
    zip.AddFile(copy);
    if (const int result = zip.MakeZipFile(); result != 0) {
      prompter_.inform(codemodule::zipFailureText(QStringLiteral("系統備份失敗"), result));
      return Result::ArchiverFailed;
    }
    return Result::Written;
  } catch (const Failure& failure) {
    prompter_.alertBeep();
    prompter_.inform(QString::number(failure.number()) + QLatin1Char(' ') + failure.description() +
                     QStringLiteral(" \r\n\r\n作業結束前系統備份錯誤!!!"));
    return Result::Failed;
  }
}

}  // namespace varnholt
