/*
 * Checks MainWindowRules on AgencyFixture. The first test covers the folders load creates for each
 * kind of agency. The others cover how the role read from the UNIT table enables menu entries
 * across activations.
 */
#include <gtest/gtest.h>

#include "AgencyFixture.h"
#include "navigation/MainWindowRules.h"

namespace varnholt {
namespace {

using MainWindowRulesTest = testing::AgencyFixture;

TEST_F(MainWindowRulesTest, LoadCreatesTheFoldersTheKindOfAgencyUses) {
  struct Case {
    const char* code;
    bool downloadAndTemp;
  };
  for (const Case& c : {Case{"37001", false}, Case{"37000", true}}) {
    startOver();
    for (const char* place : {"BACKUP", "UPLOAD", "DOWNLOAD", "TEMP"}) {
      // Removed first, so that load has to create them.
      folder.remove(QString::fromLatin1(place));  // a program folder that holds only the database
    }
    session->agency.code = QString::fromLatin1(c.code);
    MainWindowRules(*session).load();
    EXPECT_TRUE(folder.exists(QStringLiteral("BACKUP"))) << c.code;
    EXPECT_TRUE(folder.exists(QStringLiteral("UPLOAD"))) << c.code;
    // Only the consolidating code gets DOWNLOAD, DOWNLOAD/TEMP and TEMP. BACKUP and UPLOAD are
    // made for both codes.
    for (const char* place : {"DOWNLOAD", "DOWNLOAD/TEMP", "TEMP"}) {
      EXPECT_EQ(folder.exists(QString::fromLatin1(place)), c.downloadAndTemp) << c.code << place;
    }
  }
}

TEST_F(MainWindowRulesTest, AnAgencyListEnteredLaterOpensTheMenusAtTheNextActivation) {
  startAs(QStringLiteral("37000"));
  // A UNIT list holding only 00000 makes an agency without subordinates, with menA, menB, menC,
  // menE and menD3 disabled.
  addUnits({QStringLiteral("00000")});
  MainWindowRules rules(*session);
  rules.load();
  rules.activate();
  EXPECT_EQ(rules.role(), AgencyRole::WithoutSubordinates);
  for (const char* item : {"menA", "menB", "menC", "menE", "menD3"})
    EXPECT_FALSE(rules.isEnabled(QString::fromLatin1(item))) << item;

  session->db().execute(QStringLiteral("DELETE FROM UNIT"));
  session->db().execute(QStringLiteral("INSERT INTO UNIT (U_NO) VALUES ('37001')"));
  // The role is read again at activation. A real subordinate makes the agency ordinary
  // consolidating: menA stays disabled and the other menus open.
  rules.activate();
  EXPECT_EQ(rules.role(), AgencyRole::OrdinaryConsolidating);
  EXPECT_FALSE(rules.isEnabled(QStringLiteral("menA")));
  for (const char* item :
       {"menB", "menC", "menE", "menD1", "menD2", "menD3", "menE5", "menE6", "menC5"}) {
    EXPECT_TRUE(rules.isEnabled(QString::fromLatin1(item))) << item;
  }

  // Emptied again, the list changes nothing until the program starts again.
  session->db().execute(QStringLiteral("DELETE FROM UNIT"));
  // Once opened, menB stays enabled at a later activation even with UNIT empty.
  rules.activate();
  EXPECT_TRUE(rules.isEnabled(QStringLiteral("menB")));
}

TEST_F(MainWindowRulesTest, TheFirstRowInTableOrderDecidesAndAnEmptyListCountsAsThePlaceholder) {
  startAs(QStringLiteral("37000"));
  MainWindowRules rules(*session);
  EXPECT_EQ(rules.role(), AgencyRole::WithoutSubordinates);
  // "00000" sorts first but is not the first row: the agency has subordinates.
  session->db().execute(QStringLiteral("INSERT INTO UNIT (U_NO) VALUES ('37001'), ('00000')"));
  EXPECT_EQ(rules.role(), AgencyRole::OrdinaryConsolidating);
}

}  // namespace
}  // namespace varnholt
