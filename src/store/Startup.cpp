#include "store/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "archive/CGUnzipFiles.h"
#include "archive/CodeModule.h"
#include "common/Failure.h"
#include "common/FileOps.h"
#include "common/PathLookup.h"
#include "common/Prompter.h"
#include "common/SupportContacts.h"

namespace varnholt {

namespace {

using Place = ProgramFolder::Place;

const QString kCrLf = QStringLiteral("\r\n");

QString failureLines(const Failure& failure) {
  return kCrLf + kCrLf + failureCodeLines(failure);
}

const QString kExtractedDatabase = QStringLiteral("tavo.mdb");

// Removes the file `name` from `folder` in every letter case it is stored in.
void removeEveryCaseOf(const QString& folder, const QString& name) {
  for (QString stored = findEntryIgnoringCase(folder, name); !stored.isEmpty();
       stored = findEntryIgnoringCase(folder, name)) {
    const QString path = folder + QLatin1Char('/') + stored;
    if (!QFile::remove(path)) {
      throw failures::fileAccess(QStringLiteral("Startup"), path);
    }
  }
}

}  // namespace

QString Startup::recoveryMessage(const Failure& failure) {
  return failureLines(failure) + kCrLf + kCrLf + kCrLf + QStringLiteral("　開啟資料庫失敗！") +
         kCrLf + kCrLf + QStringLiteral("　系統將自動回復資料，") + kCrLf +
         QStringLiteral("　按〔確定〕後，請重新進入系統。　　") + kCrLf + kCrLf + kCrLf +
         QStringLiteral("　如仍有問題，請洽詢") + kCrLf + kCrLf + QStringLiteral("　　Marlvex") +
         kCrLf + QStringLiteral("　　Orsenne") + kCrLf + kCrLf + QStringLiteral("　　電話：") +
         support::kTelephone + QStringLiteral(" 轉 11");
}

void Startup::prepareFolders() {
  if (folder_.exists(Place::Backup)) return;
  // First start: the folder tree and a copy of the database as it was found.
  for (Place place :
       {Place::Backup, Place::Download, Place::DownloadTemp, Place::Upload, Place::Temp}) {
    folder_.ensureFolder(place);
  }
  const QString database = folder_.path(Place::Database);
  if (QFileInfo(database).isFile()) {
    // A failed copy is not fatal: the database itself is checked next.
    try {
      copyFileReplacing(database, folder_.path(Place::OriginalDatabase));
    } catch (const Failure&) {
    }
  }
}

std::unique_ptr<Session> Startup::open() {
  makeWritable(folder_.path(Place::Database));
  prepareFolders();
  try {
    auto db = std::make_unique<Database>(folder_.path(Place::Database),
                                         Database::Mode::OpenExisting, Database::Check::ByCaller);
    auto session = std::make_unique<Session>(folder_, std::move(db));
    session->reloadAgency();
    return session;
  } catch (const Failure& failure) {
    recover(failure);
  } catch (const std::exception& e) {
    recover(failures::internalError(QStringLiteral("Startup"), QString::fromLocal8Bit(e.what())));
  }
  return nullptr;
}

void Startup::recover(const Failure& failure) {
  prompter_.show({recoveryMessage(failure), kMessageTitle, Icon::Warning, Buttons::Ok, Answer::Ok});
  try {
    const QString longRoot = GetLongPath(folder_.root());
    const ProgramFolder longFolder(longRoot);
    QString extractDir = QDir::tempPath();
    if (!longRoot.isEmpty()) {
      longFolder.ensureFolder(Place::Backup);
      extractDir = longFolder.path(Place::Backup);
    }
    // Only a database from this start's archive may be copied: a copy that an earlier recovery
    // extracted would otherwise be restored without a word when the archive is missing.
    removeEveryCaseOf(folder_.path(Place::Backup), kExtractedDatabase);
    CGUnzipFiles unzip;
    unzip.setHonorDirectories(false);
    unzip.setOwnArchive(true);
    if (const int result = unzip.Unzip(longFolder.path(Place::ExitArchive), extractDir);
        result != 0) {
      prompter_.inform(
          codemodule::unzipFailureText(QStringLiteral("無法從備份檔回復資料庫"), result));
    }
    const QString database = folder_.path(Place::Database);
    copyFileReplacing(folder_.path(Place::Backup, kExtractedDatabase), database);
    makeWritable(database);
  } catch (const Failure& recoveryFailure) {
    prompter_.inform(failureLines(recoveryFailure));
  }
}

}  // namespace varnholt
