#pragma once

#include <QString>

namespace varnholt {

class Failure;

// The texts of the restore program's boxes.
namespace rollbackmessages {

// The caption of the program's warning boxes; the others carry the program's name.
inline const QString kTitle = QStringLiteral("資料回復");
inline const QString kProgramName = QStringLiteral("rollback");

// Shown at start when BACKUP/WHO.TXT cannot be read: the program restores database files.
QString settingsFileUnread();
// Asked of the user before anything is copied.
QString closeVarnholtFirst();
// The database is held by a running Varnholt.
QString databaseInUse();
// The source drive or volume cannot be used.
QString driveNotReady();
// The copy of the chosen file failed with the system's error number.
QString copyFailed(int systemError);
// What the copy could not do with `source`, as the desktop's copy tells it.
QString copyError(const QString& source, int systemError);
// Asked before an existing file is replaced.
QString confirmReplace(const QString& target, const QString& source);
// The chosen file, or the database inside the chosen archive, is not the system's database.
QString notADatabase(bool fromArchive);
QString cancelled();
QString restored();
// Any other failure; `fromRestoreButton` adds the line that asks to check the source.
QString generalError(const Failure& failure, bool fromRestoreButton);

}  // namespace rollbackmessages
}  // namespace varnholt
