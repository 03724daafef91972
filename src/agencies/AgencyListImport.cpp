/*
 * Replaces the agency list from UNIT.TXT. The file is parsed and the working agency's own row
 * found before any write. Then UNIT, WHO and the per-agency period cleanup run in one transaction.
 * Only after the commit are the session name, WHO.TXT and the backup copy updated.
 */
#include "agencies/AgencyListImport.h"

#include <QFile>

#include "agencies/PeriodCleanup.h"
#include "agencies/UnitTxt.h"
#include "common/Failure.h"
#include "common/FileOps.h"
#include "common/ProgramFolder.h"
#include "store/Database.h"
#include "store/Session.h"
#include "store/WhoTxt.h"

namespace varnholt {

AgencyListImport::Outcome AgencyListImport::run() {
  using Place = ProgramFolder::Place;
  const ProgramFolder& folder = session_.folder();
  if (!folder.exists(Place::UnitTxt)) return Outcome::FileMissing;
  const QString path = folder.path(Place::UnitTxt);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw failures::fileAccess(QStringLiteral("AgencyListImport"), path);
  }
  const unittxt::Content content = unittxt::read(file.readAll());
  file.close();
  if (!content.ok()) {
    refusal_ = content.error;
    return Outcome::Refused;
  }
  const QString& ownCode = session_.agency.code;
  // The first row carrying the working agency's code is taken. Without one, the file is refused
  // and nothing has changed.
  const AgencyRow* own = nullptr;
  for (const AgencyRow& row : content.rows) {
    if (row.code == ownCode) {
      own = &row;
      break;
    }
  }
  if (own == nullptr) {
    refusal_ = QStringLiteral("UNIT.TXT 沒有作業機關 ") + ownCode + QStringLiteral(" 的資料");
    return Outcome::Refused;
  }

  Database& db = session_.db();
  {
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM UNIT"));
    for (const AgencyRow& row : content.rows) {
      db.execute(QStringLiteral("INSERT INTO UNIT (U_NO, U_NAME, B_MON, E_MON) "
                                "VALUES (?1, ?2, ?3, ?4)"),
                 {row.code, row.name, row.firstPeriod, row.lastPeriod});
    }
    // Only the first WHO row by rowid receives the name.
    db.execute(QStringLiteral("UPDATE WHO SET U_NAME = ?1 "
                              "WHERE rowid = (SELECT rowid FROM WHO ORDER BY rowid LIMIT 1)"),
               {own->name});
    for (const AgencyRow& row : content.rows) {
      // The own row of a month table holds the sum of the subordinates: only the derived
      // cumulative rows of the working agency go.
      if (row.code == ownCode) {
        // The own code gets the full range 1..13 whatever periods its row states.
        periodcleanup::removeOutside(db, ownCode, row.code, 1, 13);
      } else {
        // Every other agency is cleaned against its own stored first and last period, converted
        // from text.
        periodcleanup::removeOutside(db, ownCode, row.code, valueOfText(row.firstPeriod),
                                     valueOfText(row.lastPeriod));
      }
    }
    transaction.commit();
  }
  // The session name is set only after the commit, so a failed transaction leaves it as it was.
  session_.agency.name = own->name;
  whotxt::outputWhoTxt(db, folder);
  folder.ensureFolder(Place::Backup);
  copyFileReplacing(path, folder.path(Place::BackupUnitTxt));
  return Outcome::Imported;
}

}  // namespace varnholt
