/*
 * Builds the backups the rollback tests restore from. prepareBackups names the agency savedName,
 * copies the database to BACKUP/tavo-o.mdb and runs ExitBackup to write the archive. It then
 * renames the live agency to laterName, so any restore shows up through liveName. writeArchive
 * zips one file through a scratch work folder that it removes afterwards.
 */
#include "RollbackFixture.h"

#include <QDir>
#include <QFileInfo>

#include "archive/CGZipFiles.h"
#include "backup/ExitBackup.h"
#include "store/Database.h"
#include "store/Session.h"

namespace varnholt::testing {

void RollbackFixture::prepareBackups(const QString& code) {
  startAs(code);
  const QString rename = QStringLiteral("UPDATE WHO SET U_NAME = ?1");
  db().execute(rename, {savedName});
  db().copyTo(folder.path(QStringLiteral("BACKUP/tavo-o.mdb")));
  ASSERT_EQ(ExitBackup(session->folder(), db(), prompter).run(), ExitBackup::Result::Written);
  // Renaming only after both backups are written means any working restore brings savedName back.
  db().execute(rename, {laterName});
}

QString RollbackFixture::liveName() const {
  Database live(folder.path(QStringLiteral("tavo.mdb")));
  return readAgencySettings(live).name;
}

QStringList RollbackFixture::stagedLeftovers() const {
  // This searches only the top level of the program folder, hidden and system entries included.
  return QDir(folder.root())
      .entryList({QStringLiteral("*staged*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

void RollbackFixture::writeArchive(const QString& relative, const QString& entryName,
                                   const QByteArray& bytes) {
  // The entry is written under work/ first, so the archive stores it under entryName as given.
  folder.write(QStringLiteral("work/") + entryName, bytes);
  folder.makeFolder(QFileInfo(relative).path());
  CGZipFiles zip;
  zip.setZipFileName(folder.path(relative));
  zip.AddFile(folder.path(QStringLiteral("work/") + entryName));
  ASSERT_EQ(zip.MakeZipFile(), 0) << zip.GetLastMessage().toStdString();
  QDir(folder.path(QStringLiteral("work"))).removeRecursively();
}

}  // namespace varnholt::testing
