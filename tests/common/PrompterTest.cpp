/*
 * Checks what RecordingPrompter records for a warning alert and for a box given no title.
 */
#include <gtest/gtest.h>

#include "RecordingPrompter.h"

namespace varnholt {
namespace {

TEST(Prompter, AlertWarningBeepsTenTimesThenShowsTheWarningWithTheMessageTitle) {
  testing::RecordingPrompter prompter;
  prompter.alertWarning(QStringLiteral("機關名稱不可為空白"));
  ASSERT_EQ(prompter.shown().size(), 1u);
  const auto& shown = prompter.shown()[0];
  EXPECT_EQ(shown.beepsBefore, 10);
  EXPECT_EQ(shown.message.icon, Icon::Warning);
  EXPECT_EQ(shown.message.title, QStringLiteral("訊息"));
}

TEST(Prompter, BoxWithoutTitleShowsTheProgramName) {
  // The constructor's argument is the program name, used as the title of a box that has none; a
  // plain inform records no beeps.
  testing::RecordingPrompter prompter(QStringLiteral("rollback"));
  prompter.inform(QStringLiteral("x"));
  EXPECT_EQ(prompter.shown().at(0).message.title, QStringLiteral("rollback"));
  EXPECT_EQ(prompter.shown().at(0).beepsBefore, 0);
}

}  // namespace
}  // namespace varnholt
