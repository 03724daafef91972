#include "backup/ExitBackup.h"

#include <QTemporaryDir>

#include "archive/CGZipFiles.h"
#include "common/Failure.h"
#include "common/Prompter.h"
#include "store/Database.h"

namespace varnholt {

namespace {

using Place = ProgramFolder::Place;

}  // namespace

ExitBackup::Result ExitBackup::run() {
  try {
    if (!folder_.ensureFolder(Place::Backup)) {
      throw Failure(76, QStringLiteral("ExitBackup"),
                    QStringLiteral("Path not found: ") + folder_.path(Place::Backup));
    }
    // The copy is taken into a folder of its own beside the archive and removed afterwards.
    QTemporaryDir work(folder_.path(Place::Backup) + QStringLiteral("/exit-XXXXXX"));
    if (!work.isValid()) {
      throw Failure(75, QStringLiteral("ExitBackup"),
                    QStringLiteral("Path/File access error: ") + work.errorString());
    }
    const QString copy = work.filePath(entryName());
    db_.copyTo(copy);

    // The archiver adds ".zip"; it writes the new archive beside the old one and puts it in
    // place only when it is complete.
    CGZipFiles zip;
    zip.setZipFileName(folder_.path(Place::Backup) + QStringLiteral("/TavoBak"));
    zip.setUpdatingZip(false);
    zip.AddFile(copy);
    if (zip.MakeZipFile() != 0) {
      prompter_.inform(zip.GetLastMessage());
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
