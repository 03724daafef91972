#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "TempProgramFolder.h"
#include "store/AgencySetup.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Session.h"

namespace varnholt::testing {

// A program folder with the empty database, set up for one working agency, and its session.
class SessionFixture : public ::testing::Test {
 protected:
  SessionFixture() {
    schema::writeEmptyDatabase(folder.path(QStringLiteral("tavo.mdb")));
    session = std::make_unique<Session>(
        folder.folder(), std::make_unique<Database>(folder.path(QStringLiteral("tavo.mdb"))));
  }

  // The working agency: its code in WHO and its tables, the login's flag, and the UNIT rows.
  void agency(const QString& code, bool upperFlag = false, const QStringList& unitCodes = {}) {
    Database& db = session->db();
    db.execute(QStringLiteral("UPDATE WHO SET U_NO=?1, U_NAME=?2"),
               {code, QStringLiteral("臺北市政府")});
    setUpAgencyTables(db, code);
    for (const QString& unit : unitCodes) {
      db.execute(QStringLiteral(
                     "INSERT INTO UNIT (U_NO, U_NAME, B_MON, E_MON) VALUES (?1, ?2, '1', '13')"),
                 {unit, QString(QStringLiteral("機關") + unit)});
    }
    session->reloadAgency();
    session->upperConsolidator = upperFlag;
  }

  TempProgramFolder folder;
  std::unique_ptr<Session> session;
};

}  // namespace varnholt::testing
