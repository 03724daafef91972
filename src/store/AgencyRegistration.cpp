/*
 * Registers a new working agency. store hashes the password before it opens a savepoint, writes
 * WHO and the report tables inside that savepoint, and reloads the session only after the commit.
 * writeBackupFileAndTidyFolders then writes the backup from that stored state.
 */
#include "store/AgencyRegistration.h"

#include <QDir>
#include <QVariant>

#include "common/SupportContacts.h"
#include "store/AgencyKind.h"
#include "store/AgencySetup.h"
#include "store/Database.h"
#include "store/PasswordHash.h"
#include "store/Session.h"
#include "store/WhoTxt.h"

namespace varnholt {

void AgencyRegistration::store(const NewAgency& agency) {
  // Hashing takes a moment; it is done before the database is touched.
  const QString stored = PasswordHash::hash(agency.password);
  Database& db = session_.db();
  {
    Transaction transaction(db);
    db.execute(QStringLiteral("INSERT INTO WHO (U_NO, U_NAME, U_PASSWORD, E_MAIL, W_NAME, W_TEL) "
                              "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
               {agency.code, agency.name, stored.isEmpty() ? QVariant() : QVariant(stored),
                support::kReportMailbox, agency.contactName, agency.contactTel});
    const qint64 newRow = db.lastInsertRowId();
    // Deleting by the new rowid leaves exactly one WHO row: the one just inserted.
    db.execute(QStringLiteral("DELETE FROM WHO WHERE rowid <> ?1"), {newRow});
    // setUpAgencyTables opens its own savepoint nested in this one, so a failure there also undoes
    // the WHO insert and delete.
    setUpAgencyTables(db, agency.code);
    transaction.commit();
  }
  session_.reloadAgency();
}

void AgencyRegistration::writeBackupFileAndTidyFolders() {
  whotxt::outputWhoTxt(session_.db(), session_.folder());
  if (!isIndividualCode(session_.agency.code)) return;
  using Place = ProgramFolder::Place;
  // Only empty folders go; anything the user keeps there stays.
  for (Place place : {Place::DownloadTemp, Place::Download, Place::Temp}) {
    // DOWNLOAD/TEMP comes before DOWNLOAD in the loop, so an emptied DOWNLOAD can be removed next.
    // rmdir's result is not checked.
    QDir().rmdir(session_.folder().path(place));
  }
}

}  // namespace varnholt
