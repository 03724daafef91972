#include "rollback/DatabaseRestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <exception>

#include "archive/CGUnzipFiles.h"
#include "archive/CodeModule.h"
#include "common/Failure.h"
#include "common/PathLookup.h"
#include "common/Prompter.h"
#include "rollback/RollbackMessages.h"
#include "rollback/StagedCopy.h"
#include "store/Database.h"
#include "store/Session.h"

namespace varnholt {

namespace {

using Place = ProgramFolder::Place;
namespace text = rollbackmessages;

const QString kDatabaseName = QStringLiteral("tavo.mdb");
const QString kArchiveName = QStringLiteral("TavoBak.zip");

// Whether the file opens as the system's database: a sound database file with its settings row.
bool isSystemDatabase(const QString& path) {
  try {
    Database db(path);
    readAgencySettings(db);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A failed file operation as the failure the general error message shows.
Failure fileFailure(int systemError, const QString& path) {
  const QString detail = QStringLiteral("：") + QDir::toNativeSeparators(path) +
                         QStringLiteral("（") + QString::fromLocal8Bit(std::strerror(systemError)) +
                         QStringLiteral("）");
  switch (systemError) {
    case ENOENT:
      return Failure(53, QStringLiteral("FileCopy"), QStringLiteral("找不到檔案") + detail);
    case EACCES:
    case EPERM:
      return Failure(70, QStringLiteral("FileCopy"), QStringLiteral("沒有使用權限") + detail);
    case ENOSPC:
      return Failure(61, QStringLiteral("FileCopy"), QStringLiteral("磁碟已滿") + detail);
    default:
      return Failure(75, QStringLiteral("FileCopy"), QStringLiteral("路徑/檔案存取錯誤") + detail);
  }
}

// A journal beside the database was left by a program that stopped in the middle of a write:
// it belongs to the file being replaced, and the engine would play it back into the new one.
void removeLeftoverJournals(const QString& database) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const QString path = database + QLatin1String(suffix);
    if (QFileInfo::exists(path) && !QFile::remove(path)) throw fileFailure(EACCES, path);
  }
}

}  // namespace

DatabaseRestore::Outcome DatabaseRestore::run(const QString& source) {
  prompter_.warning(text::closeVarnholtFirst(), text::kTitle);
  // Varnholt holds the lock for its whole run; holding it here keeps Varnholt from starting
  // on a database that is being replaced.
  if (!lock_.tryLock()) {
    prompter_.warning(text::databaseInUse(), text::kTitle);
    return Outcome::InUse;
  }
  try {
    return restoreFrom(source);
  } catch (const Failure& failure) {
    showGeneralError(failure, true);
  } catch (const std::exception& e) {
    showGeneralError(
        failures::internalError(QStringLiteral("rollback"), QString::fromLocal8Bit(e.what())),
        true);
  }
  return Outcome::Failed;
}

DatabaseRestore::Outcome DatabaseRestore::restoreFrom(const QString& source) {
  if (mode_ == RollbackMode::Database) {
    StagedCopy copy(folder_.path(Place::Database));
    if (const auto stopped = copyChosenFile(source, copy, true)) return *stopped;
    prompter_.warning(text::restored(), text::kTitle);
    return Outcome::Restored;
  }
  const QString work = workFolder();
  if (!QFileInfo(work).isDir() && !QDir().mkpath(work)) {
    throw failures::pathNotFound(QStringLiteral("rollback"), QDir::toNativeSeparators(work));
  }
  StagedCopy copy(work + QLatin1Char('/') + kArchiveName);
  if (const auto stopped = copyChosenFile(source, copy, false)) return *stopped;
  return extractArchive(work, copy.target());
}

std::optional<DatabaseRestore::Outcome> DatabaseRestore::copyChosenFile(const QString& source,
                                                                        StagedCopy& copy,
                                                                        bool replacesDatabase) {
  bool isDatabase = true;
  int error = 0;
  {
    const BusyPointer busy(prompter_);
    error = copy.copyFrom(source);
    if (error == 0 && replacesDatabase) isDatabase = isSystemDatabase(copy.stagedPath());
  }
  if (error != 0) {
    reportCopyFailure(source, error);
    return Outcome::Failed;
  }
  if (!isDatabase) {
    prompter_.warning(text::notADatabase(false), text::kTitle);
    return Outcome::NotADatabase;
  }
  if (QFileInfo::exists(copy.target()) &&
      prompter_.ask(text::confirmReplace(copy.target(), source), text::kTitle, Icon::Question,
                    Answer::Yes) != Answer::Yes) {
    prompter_.inform(text::cancelled());
    return Outcome::Cancelled;
  }
  if (replacesDatabase) removeLeftoverJournals(copy.target());
  if (const int placeError = copy.place(); placeError != 0) {
    reportCopyFailure(source, placeError);
    return Outcome::Failed;
  }
  return std::nullopt;
}

// The archive is extracted flat into the work folder and its tavo.mdb copied over the database.
DatabaseRestore::Outcome DatabaseRestore::extractArchive(const QString& workFolder,
                                                         const QString& archive) {
  try {
    // A database left by an earlier run must not pass for the content of this archive.
    for (QString stale = findEntryIgnoringCase(workFolder, kDatabaseName); !stale.isEmpty();
         stale = findEntryIgnoringCase(workFolder, kDatabaseName)) {
      const QString path = workFolder + QLatin1Char('/') + stale;
      if (!QFile::remove(path)) throw fileFailure(EACCES, path);
    }
    CGUnzipFiles unzip;
    unzip.setHonorDirectories(false);
    // The exit archive is written whatever the database's size: only the free space limits it.
    unzip.setOwnArchive(true);
    int result = 0;
    {
      const BusyPointer busy(prompter_);
      result = unzip.Unzip(archive, workFolder);
    }
    if (result != 0) {
      prompter_.inform(
          codemodule::unzipFailureText(QStringLiteral("無法從備份檔解出資料庫"), result));
    }

    const QString extracted = findEntryIgnoringCase(workFolder, kDatabaseName);
    const QString extractedPath =
        workFolder + QLatin1Char('/') + (extracted.isEmpty() ? kDatabaseName : extracted);
    StagedCopy copy(folder_.path(Place::Database));
    bool isDatabase = false;
    {
      const BusyPointer busy(prompter_);
      if (const int error = copy.copyFrom(extractedPath); error != 0) {
        throw fileFailure(error, extractedPath);
      }
      isDatabase = isSystemDatabase(copy.stagedPath());
    }
    if (!isDatabase) {
      prompter_.warning(text::notADatabase(true), text::kTitle);
      return Outcome::NotADatabase;
    }
    removeLeftoverJournals(copy.target());
    if (const int error = copy.place(); error != 0) throw fileFailure(error, copy.target());
    prompter_.warning(text::restored(), text::kTitle);
    return Outcome::Restored;
  } catch (const Failure& failure) {
    showGeneralError(failure, false);
  }
  return Outcome::Failed;
}

void DatabaseRestore::reportCopyFailure(const QString& source, int systemError) {
  prompter_.show(
      {text::copyError(source, systemError), {}, Icon::Critical, Buttons::Ok, Answer::Ok});
  prompter_.warning(text::copyFailed(systemError), text::kTitle);
}

void DatabaseRestore::showGeneralError(const Failure& failure, bool fromRestoreButton) {
  prompter_.warning(text::generalError(failure, fromRestoreButton), text::kTitle);
}

// TEMP/ROLLBACK in the program folder as the file system spells it; the system's temporary
// folder when that spelling cannot be found.
QString DatabaseRestore::workFolder() const {
  const QString longRoot = GetLongPath(folder_.root());
  if (longRoot.isEmpty()) return QDir::tempPath() + QStringLiteral("/ROLLBACK");
  return ProgramFolder(longRoot).path(Place::Rollback);
}

}  // namespace varnholt
