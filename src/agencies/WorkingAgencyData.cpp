/*
 * Checks and stores the working agency's own settings. `confirming` tests the empty boxes and the
 * password match first, then the CP950 checks, and names the box to focus. `save` writes the first
 * WHO row in one transaction, and for a consolidating agency also renames its own UNIT row. It
 * then reloads the session and rewrites WHO.TXT, plus UNIT.TXT when the UNIT row changed.
 */
#include "agencies/WorkingAgencyData.h"

#include "agencies/SubordinateChecks.h"
#include "agencies/UnitTxt.h"
#include "common/Cp950.h"
#include "store/AgencyKind.h"
#include "store/Database.h"
#include "store/PasswordHash.h"
#include "store/Session.h"
#include "store/WhoTxt.h"

namespace varnholt {

std::optional<WorkingAgencyData::Refusal> WorkingAgencyData::confirming(const Texts& texts) {
  if (texts.name.isEmpty()) return Refusal{QStringLiteral("請輸入機關名稱"), Box::Name};
  if (texts.password != texts.passwordAgain) {
    return Refusal{QStringLiteral("輸入的密碼與確認密碼不同"), Box::Password};
  }
  if (texts.email.isEmpty()) return Refusal{QStringLiteral("請輸入E-MAIL位址"), Box::Email};
  if (texts.contactName.isEmpty()) {
    return Refusal{QStringLiteral("請輸入承辦人員姓名"), Box::ContactName};
  }
  if (texts.contactTel.isEmpty()) return Refusal{QStringLiteral("請輸入聯絡電話"), Box::ContactTel};
  // The settings backup file and UNIT.TXT are CP950 files.
  if (auto message = subordinatechecks::nameForm(texts.name)) return Refusal{*message, Box::Name};
  if (!cp950::encode(texts.contactName)) {
    return Refusal{QStringLiteral("承辦人員姓名不可含有Big5碼以外的文字"), Box::ContactName};
  }
  if (!cp950::encode(texts.contactTel)) {
    return Refusal{QStringLiteral("承辦人員聯絡電話不可含有Big5碼以外的文字"), Box::ContactTel};
  }
  return std::nullopt;
}

std::optional<Failure> WorkingAgencyData::save(const Texts& texts) {
  // Hashing takes a moment; it is done before the database is touched.
  const QString storedPassword =
      texts.passwordTyped ? PasswordHash::hash(texts.password) : session_.agency.password;
  Database& db = session_.db();
  bool ownRowRenamed = false;
  {
    Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE WHO SET U_NAME = ?1, U_PASSWORD = ?2, E_MAIL = ?3, "
                              "W_NAME = ?4, W_TEL = ?5 "
                              "WHERE rowid = (SELECT rowid FROM WHO ORDER BY rowid LIMIT 1)"),
               {texts.name, storedPassword.isEmpty() ? QVariant() : QVariant(storedPassword),
                texts.email, texts.contactName, texts.contactTel});
    if (isConsolidatingCode(session_.agency.code)) {
      ownRowRenamed =
          db.execute(QStringLiteral("UPDATE UNIT SET U_NAME = ?1 WHERE rowid = "
                                    "(SELECT rowid FROM UNIT WHERE U_NO = ?2 ORDER BY rowid "
                                    "LIMIT 1)"),
                     {texts.name, session_.agency.code}) > 0;
    }
    transaction.commit();
  }
  // This runs after the commit and before the files are written, so a file failure below still
  // leaves the saved settings in place.
  session_.reloadAgency();
  try {
    whotxt::outputWhoTxt(db, session_.folder());
    // UNIT.TXT carries the own row too: an old name there would come back with the next import
    // of the list.
    if (ownRowRenamed) PutToTextFile(db, session_.folder());
  } catch (const Failure& failure) {
    return failure;
  }
  return std::nullopt;
}

}  // namespace varnholt
