/*
 * Tests AgencyRegistration on a freshly started program folder. store writes the WHO row and the
 * agency's tables and refreshes the session. writeBackupFileAndTidyFolders then mirrors WHO.TXT
 * into BACKUP and removes the working folders that an individual agency does not keep. Every test
 * calls store before tidying.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "AgencyFixture.h"
#include "common/Failure.h"
#include "common/SupportContacts.h"
#include "store/AgencyRegistration.h"
#include "store/PasswordHash.h"
#include "store/Session.h"
#include "store/WhoTxt.h"

namespace varnholt {
namespace {

// A program folder as the first start leaves it: the five folders and the empty database,
// held by a session.
class AgencyRegistrationTest : public testing::AgencyFixture {
 protected:
  // Name, contact and telephone are fixed, so tests vary only the code and the password, which
  // defaults to pw1.
  NewAgency agency(const QString& code, const QString& password = QStringLiteral("pw1")) const {
    return {code, QStringLiteral("臺北市中正區公所"), password, QStringLiteral("王小明"),
            QStringLiteral("02-2345-6789 轉 11")};
  }

  // The table name is pasted in unquoted, so names that start with a digit must be passed already
  // in double quotes, as the consolidating test does.
  int rowsOf(const QString& table) {
    return session->db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
  }
};

TEST_F(AgencyRegistrationTest, IndividualAgencyIsStoredSetUpAndMirroredAndItsFoldersGo) {
  AgencyRegistration registration(*session);
  registration.store(agency(QStringLiteral("37001")));

  const auto who = session->db().rows(QStringLiteral("SELECT * FROM WHO"));
  ASSERT_EQ(who.size(), 1u);
  EXPECT_EQ(who[0][0].toString(), QStringLiteral("37001"));
  EXPECT_EQ(who[0][1].toString(), QStringLiteral("臺北市中正區公所"));
  EXPECT_TRUE(PasswordHash::matches(who[0][2].toString(), QStringLiteral("pw1")));
  // The fourth column holds the support report mailbox, not anything taken from the NewAgency.
  EXPECT_EQ(who[0][3].toString(), support::kReportMailbox);
  EXPECT_EQ(who[0][4].toString(), QStringLiteral("王小明"));
  EXPECT_EQ(who[0][5].toString(), QStringLiteral("02-2345-6789 轉 11"));
  // Each table holds the fourteen period rows that AgencySetupTest lists.
  for (const char* table : {"A", "B", "C", "D"}) EXPECT_EQ(rowsOf(QString::fromLatin1(table)), 14);

  // The session holds the new settings without a restart.
  EXPECT_EQ(session->agency.code, QStringLiteral("37001"));
  EXPECT_EQ(session->agency.name, QStringLiteral("臺北市中正區公所"));
  EXPECT_EQ(session->agency.email, support::kReportMailbox);
  EXPECT_TRUE(PasswordHash::matches(session->agency.password, QStringLiteral("pw1")));

  registration.writeBackupFileAndTidyFolders();
  const auto backup = whotxt::read(folder.path(QStringLiteral("BACKUP/WHO.TXT")));
  ASSERT_TRUE(backup.has_value());
  EXPECT_EQ(backup->code, QStringLiteral("37001"));
  EXPECT_EQ(backup->contactTel, QStringLiteral("02-2345-6789 轉 11"));
  // The nested DOWNLOAD/TEMP is checked along with its parent; BACKUP and UPLOAD survive the
  // tidying.
  for (const char* gone : {"DOWNLOAD/TEMP", "DOWNLOAD", "TEMP"}) {
    EXPECT_FALSE(folder.exists(QString::fromLatin1(gone))) << gone;
  }
  EXPECT_TRUE(folder.exists(QStringLiteral("BACKUP")));
  EXPECT_TRUE(folder.exists(QStringLiteral("UPLOAD")));
}

TEST_F(AgencyRegistrationTest, FoldersThatHoldFilesStay) {
  // A file inside DOWNLOAD keeps that folder, while its empty TEMP subfolder and the top-level
  // TEMP still go.
  folder.write(QStringLiteral("DOWNLOAD/370013u106.zip"), "zip");
  AgencyRegistration registration(*session);
  registration.store(agency(QStringLiteral("37001")));
  registration.writeBackupFileAndTidyFolders();
  EXPECT_FALSE(folder.exists(QStringLiteral("DOWNLOAD/TEMP")));
  EXPECT_TRUE(folder.exists(QStringLiteral("DOWNLOAD/370013u106.zip")));
  EXPECT_FALSE(folder.exists(QStringLiteral("TEMP")));
}

TEST_F(AgencyRegistrationTest, ConsolidatingAgencyKeepsItsFoldersAndGetsItsMonthTables) {
  AgencyRegistration registration(*session);
  registration.store(agency(QStringLiteral("63000")));
  registration.writeBackupFileAndTidyFolders();
  // Month tables are named by code, period and letter, and cumulative tables by code and letter;
  // each starts with the agency's own row.
  EXPECT_EQ(rowsOf(QStringLiteral("\"630001B\"")), 1);
  EXPECT_EQ(rowsOf(QStringLiteral("\"63000C\"")), 1);
  for (const char* kept : {"DOWNLOAD/TEMP", "DOWNLOAD", "TEMP"}) {
    EXPECT_TRUE(folder.exists(QString::fromLatin1(kept))) << kept;
  }
  // The upper-consolidator flag is decided at login only.
  EXPECT_FALSE(session->upperConsolidator);
  EXPECT_TRUE(folder.exists(QStringLiteral("BACKUP/WHO.TXT")));
}

TEST_F(AgencyRegistrationTest, AnEmptyPasswordIsStoredAsNull) {
  AgencyRegistration(*session).store(agency(QStringLiteral("37001"), QString()));
  // An empty password is written as SQL NULL rather than as a hash of the empty text.
  EXPECT_TRUE(session->db().scalar(QStringLiteral("SELECT U_PASSWORD IS NULL FROM WHO")).toBool());
  EXPECT_TRUE(session->agency.password.isEmpty());
}

TEST_F(AgencyRegistrationTest, AFailedSetUpLeavesTheSystemUnconfigured) {
  // A leftover month table makes the set-up fail halfway.
  session->db().execute(QStringLiteral("CREATE TABLE \"370005C\" (U_NO TEXT)"));
  AgencyRegistration registration(*session);
  EXPECT_THROW(registration.store(agency(QStringLiteral("37000"))), Failure);
  const auto who = session->db().rows(QStringLiteral("SELECT U_NO FROM WHO"));
  ASSERT_EQ(who.size(), 1u);
  // The whole store is rolled back: WHO keeps its previous row, table A stays empty, and the
  // session still shows the old code.
  EXPECT_EQ(who[0][0].toString(), QStringLiteral("99999"));
  EXPECT_EQ(rowsOf(QStringLiteral("A")), 0);
  EXPECT_EQ(session->agency.code, QStringLiteral("99999"));
}

}  // namespace
}  // namespace varnholt
