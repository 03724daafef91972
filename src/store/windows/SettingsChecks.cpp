/*
 * Checks the settings texts without any widget. leaving judges one box's text by the kind of box.
 * confirming first checks the required fields in a fixed order, then runs every leave check again,
 * and reports the first refusal together with the box that should take the focus.
 */
#include "store/windows/SettingsChecks.h"

#include "common/Cp950.h"
#include "store/AgencyNames.h"
#include "store/Schema.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

using Box = SettingsChecks::Box;

// Names and contacts go into BACKUP/WHO.TXT, a CP950 file: a character without a CP950 form
// would arrive there as "?".
bool fitsTheBackupFile(const QString& text) {
  // An encoding without a value means at least one character has no CP950 form.
  return cp950::encode(text).has_value();
}

std::optional<QString> textCheck(const QString& text, const QString& empty,
                                 const QString& foreign) {
  // Emptiness is tested first, so an empty box gets the empty-box message rather than the
  // foreign-text one.
  if (text.isEmpty()) return empty;
  if (!fitsTheBackupFile(text)) return foreign;
  return std::nullopt;
}

}  // namespace

std::optional<QString> SettingsChecks::leaving(Box box, const QString& text) {
  switch (box) {
    case Box::Code:
      // Any text that is not exactly five ASCII digits, such as "3700" or "3700A", gets the
      // five-digit message.
      if (text.size() != 5 || !TableName::isAgencyCode(text)) {
        return QStringLiteral("機關代碼位數必須為五碼");
      }
      // A well-formed code can still be the not-set-up code, which has its own message.
      if (text == schema::kNotSetUpCode) {
        return QStringLiteral("機關代碼不可為99999\r\r\n請查明後重新設定");
      }
      return std::nullopt;
    case Box::Name:
      // The name also becomes the agency's own row of its list, and so a line of UNIT.TXT.
      if (text.isEmpty()) return QStringLiteral("機關名稱不可為空白");
      // agencyNameForm gives the message for a name it refuses, or nothing.
      return agencyNameForm(text);
    case Box::ContactName:
      return textCheck(text, QStringLiteral("承辦人員姓名不可為空白"),
                       QStringLiteral("承辦人員姓名不可含有Big5碼以外的文字"));
    case Box::ContactTel:
      return textCheck(text, QStringLiteral("承辦人員聯絡電話不可為空白"),
                       QStringLiteral("承辦人員聯絡電話不可含有Big5碼以外的文字"));
    // Password boxes never refuse when left; their one check, that both boxes agree, runs in
    // confirming.
    case Box::Password:
    case Box::PasswordAgain:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<SettingsChecks::Refusal> SettingsChecks::confirming(const Texts& texts) {
  if (texts.name.isEmpty()) return Refusal{QStringLiteral("請輸入機關名稱"), Box::Name};
  // An empty password passes when its confirmation is empty too.
  if (texts.passwordAgain != texts.password) {
    return Refusal{QStringLiteral("輸入的密碼與確認密碼不同"), Box::Password};
  }
  if (texts.contactName.isEmpty()) {
    return Refusal{QStringLiteral("請輸入承辦人員姓名"), Box::ContactName};
  }
  if (texts.contactTel.isEmpty()) return Refusal{QStringLiteral("請輸入聯絡電話"), Box::ContactTel};
  // The password boxes are left out of the guard because leaving never refuses them.
  const std::pair<Box, const QString*> guarded[] = {{Box::Code, &texts.code},
                                                    {Box::Name, &texts.name},
                                                    {Box::ContactName, &texts.contactName},
                                                    {Box::ContactTel, &texts.contactTel}};
  for (const auto& [box, text] : guarded) {
    if (auto message = leaving(box, *text)) return Refusal{*message, box};
  }
  return std::nullopt;
}

}  // namespace varnholt
