/*
 * Checks how AgencyKey::read turns BACKUP/WHO.TXT, written here with whotxt::record, into a
 * five-digit code and a RollbackMode. In the parameterised cases, codes ending in 000 give Archive
 * and the others give Database. A four-digit code is padded to five, for example 1234 to 01234. A
 * missing or truncated file leaves settingsRead false and falls back to Database. The file name is
 * matched whatever its letter case.
 */
#include <gtest/gtest.h>

#include "TempProgramFolder.h"
#include "rollback/AgencyKey.h"
#include "store/WhoTxt.h"

namespace varnholt {
namespace {

struct KeyCase {
  const char* written;  // the code as Varnholt wrote it
  const char* key;
  RollbackMode mode;
};

class AgencyKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AgencyKeyTest, TheCodeOfTheSettingsFileDecidesTheMode) {
  testing::TempProgramFolder folder;
  AgencySettings settings;
  settings.code = QString::fromLatin1(GetParam().written);
  settings.name = QStringLiteral("測試機關");
  folder.write(QStringLiteral("BACKUP/WHO.TXT"), whotxt::record(settings));

  const AgencyKey key = AgencyKey::read(folder.folder());
  EXPECT_TRUE(key.settingsRead);
  // The key is the padded form, not the text as written, so 1000 becomes 01000 and is then judged
  // as an Archive code.
  EXPECT_EQ(key.code, QString::fromLatin1(GetParam().key));
  EXPECT_EQ(key.mode(), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, AgencyKeyTest,
    ::testing::Values(KeyCase{"37001", "37001", RollbackMode::Database},
                      KeyCase{"37000", "37000", RollbackMode::Archive},
                      KeyCase{"1234", "01234", RollbackMode::Database},  // lost its leading zero
                      KeyCase{"1000", "01000", RollbackMode::Archive}),
    [](const auto& info) { return std::string("Written") + info.param.written; });

TEST(AgencyKey, AMissingOrDamagedSettingsFileGivesTheDatabaseMode) {
  testing::TempProgramFolder folder;
  EXPECT_FALSE(AgencyKey::read(folder.folder()).settingsRead);
  EXPECT_EQ(AgencyKey::read(folder.folder()).mode(), RollbackMode::Database);

  // A record cut short after the code is rejected as a whole, even though 37000 on its own would
  // have meant Archive.
  folder.write(QStringLiteral("BACKUP/WHO.TXT"), "37000,cut short\r\n");
  EXPECT_FALSE(AgencyKey::read(folder.folder()).settingsRead);
  EXPECT_EQ(AgencyKey::read(folder.folder()).mode(), RollbackMode::Database);
}

TEST(AgencyKey, TheFileIsFoundWhateverItsLetterCase) {
  testing::TempProgramFolder folder;
  AgencySettings settings;
  settings.code = QStringLiteral("38000");
  folder.write(QStringLiteral("Backup/Who.txt"), whotxt::record(settings));
  // Archive is only reached for 38000 if the mixed-case Backup/Who.txt was found and read, since
  // an unread file falls back to Database.
  EXPECT_EQ(AgencyKey::read(folder.folder()).mode(), RollbackMode::Archive);
}

}  // namespace
}  // namespace varnholt
