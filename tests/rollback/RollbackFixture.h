#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "AgencyFixture.h"
#include "RecordingPrompter.h"

namespace varnholt::testing {

// A program folder as Varnholt leaves it: the working agency's database, its first-run copy
// and its exit archive, both holding the agency name `savedName`, while the live database has
// moved on to `laterName`.
class RollbackFixture : public AgencyFixture {
 protected:
  inline static const QString savedName = QStringLiteral("備份時的機關名稱");
  inline static const QString laterName = QStringLiteral("之後改過的機關名稱");

  // The working agency `code`, its first-run copy BACKUP/tavo-o.mdb and (as the exit backup
  // writes it) BACKUP/TavoBak.zip; then the later name.
  void prepareBackups(const QString& code);

  // The agency name in tavo.mdb as a fresh start of Varnholt would read it.
  QString liveName() const;
  QByteArray liveBytes() const { return folder.read(QStringLiteral("tavo.mdb")); }

  // Files the restore may leave by mistake: staged copies in the program folder.
  QStringList stagedLeftovers() const;

  // An archive at `relative` holding `entryName` with `bytes`.
  void writeArchive(const QString& relative, const QString& entryName, const QByteArray& bytes);

  RecordingPrompter rollbackPrompter{QStringLiteral("rollback")};
};

}  // namespace varnholt::testing
