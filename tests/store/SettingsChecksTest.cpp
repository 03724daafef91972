/*
 * Tests for SettingsChecks. confirming rejects a bad agency code, or a contact text outside Big5,
 * with a message and the box that should get the focus. It does so even when the per-box leave
 * check was never run. Empty passwords and Big5 text, including a full-width space, pass.
 */
#include <gtest/gtest.h>

#include "store/windows/SettingsChecks.h"

namespace varnholt {
namespace {

using Box = SettingsChecks::Box;

// A set of texts that passes every check; each case then spoils one field.
SettingsChecks::Texts valid() {
  return {QStringLiteral("37001"), QStringLiteral("臺北市中正區公所"), QStringLiteral("ab"),
          QStringLiteral("ab"),    QStringLiteral("王小明"),           QStringLiteral("02-2345")};
}

TEST(SettingsChecks, ConfirmStillRefusesWhatTheLeaveChecksRefuse) {
  // However "確定" was reached, a bad code or a text that WHO.TXT cannot hold is not stored.
  struct Case {
    std::function<void(SettingsChecks::Texts&)> spoil;
    QString message;
    Box focus;
  };
  // Codes must be five digits and not 99999, and a letter inside the code gives the same message
  // as a wrong length. An emoji or a circled digit lies outside Big5 and is refused for the
  // contact boxes.
  const Case cases[] = {
      {[](auto& t) { t.code = QStringLiteral("1234"); }, QStringLiteral("機關代碼位數必須為五碼"),
       Box::Code},
      {[](auto& t) { t.code = QStringLiteral("99999"); },
       QStringLiteral("機關代碼不可為99999\r\r\n請查明後重新設定"), Box::Code},
      {[](auto& t) { t.code = QStringLiteral("3700a"); }, QStringLiteral("機關代碼位數必須為五碼"),
       Box::Code},
      {[](auto& t) { t.contactName = QStringLiteral("王😀"); },
       QStringLiteral("承辦人員姓名不可含有Big5碼以外的文字"), Box::ContactName},
      {[](auto& t) { t.contactTel = QStringLiteral("02①"); },
       QStringLiteral("承辦人員聯絡電話不可含有Big5碼以外的文字"), Box::ContactTel},
  };
  for (const Case& c : cases) {
    SettingsChecks::Texts texts = valid();
    c.spoil(texts);
    const auto refusal = SettingsChecks::confirming(texts);
    ASSERT_TRUE(refusal.has_value()) << c.message.toStdString();
    EXPECT_EQ(refusal->message, c.message);
    EXPECT_EQ(refusal->focus, c.focus);
  }
  EXPECT_FALSE(SettingsChecks::confirming(valid()).has_value());
}

TEST(SettingsChecks, EmptyPasswordsAndBig5TextsPass) {
  SettingsChecks::Texts texts = valid();
  texts.password.clear();
  texts.passwordAgain.clear();
  texts.name = QStringLiteral("國立臺灣大學附設醫院　總務室");
  EXPECT_FALSE(SettingsChecks::confirming(texts).has_value());
  // Leaving an empty password box raises nothing.
  EXPECT_FALSE(SettingsChecks::leaving(Box::Password, QString()).has_value());
}

}  // namespace
}  // namespace varnholt
