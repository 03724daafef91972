/*
 * Checks the working agency's own data. emailaddresses cleans and validates a semicolon-separated
 * address list. WorkingAgencyData::confirming checks the typed boxes in a fixed order and names
 * the box to focus on the first refusal. WorkingAgencyData::save stores the boxes in WHO, the own
 * UNIT row, the session, BACKUP/WHO.TXT and UNIT.TXT with its copy. confirming returns nothing
 * when every box passes, and save returns no Failure on success.
 */
#include <gtest/gtest.h>

#include "AgencyFixture.h"
#include "agencies/EmailAddresses.h"
#include "agencies/UnitTxt.h"
#include "agencies/WorkingAgencyData.h"
#include "store/Database.h"
#include "store/PasswordHash.h"
#include "store/WhoTxt.h"

namespace varnholt {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(EmailAddresses, CleaningAndValidation) {
  struct Case {
    QString typed;
    QString cleaned;
    int failing;  // number of the first failing address; 0 when all pass
    bool alert;
  };
  const Case cases[] = {
      {u"a@b.c"_s, u"a@b.c"_s, 0, false},
      {u"ab@c"_s, u"ab@c"_s, 1, true},                // no dot after the "@"
      {u"@ab.cd"_s, u"@ab.cd"_s, 1, true},            // "@" first
      {u"x@y.z.a.b.c"_s, u"x@y.z.a.b.c"_s, 1, true},  // four dots after the "@"
      {u"x@y.z.a.b"_s, u"x@y.z.a.b"_s, 0, false},
      {u"a b@c d.e; ; "_s, u"ab@cd.e"_s, 0, false},
      {u"a　b@cd.e;;;x@y..zz.."_s, u"ab@cd.e;x@y.zz"_s, 0, false},
      {u"a_b@c_d.e"_s, u"a_b@c_d.e"_s, 1, false},  // "_" after the "@"
      {u"ab@cd.e1"_s, u"ab@cd.e1"_s, 0, false},
      {u"ab@cd.e-f"_s, u"ab@cd.e-f"_s, 1, false},  // "-" behind the first dot
      {u"王b@cd.ef"_s, u"王b@cd.ef"_s, 1, false},  // Chinese before the "@": no alert
      {u"abcd.ef"_s, u"abcd.ef"_s, 1, true},       // no "@"
      {u"a@b@c.de"_s, u"a@b@c.de"_s, 1, true},     // a second "@"
      {u"a@.bc"_s, u"a@.bc"_s, 1, true},           // the dot right after the "@"
      {u"ok@x.tw;a@b"_s, u"ok@x.tw;a@b"_s, 2, true},
      {u";ok@x.tw"_s, u";ok@x.tw"_s, 1, true},  // an empty first address
      {u" ; "_s, QString(), 0, false},          // nothing left: no address
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    const QString cleaned = emailaddresses::clean(c.typed);
    EXPECT_EQ(cleaned, c.cleaned);
    const auto bad = emailaddresses::check(cleaned);
    // Zero stands for a list that passes; " ; " cleans to an empty list, which also passes.
    EXPECT_EQ(bad ? bad->number : 0, c.failing);
    if (bad) {
      EXPECT_EQ(bad->alert, c.alert);
    }
  }
  // Only the start, which names address 2, and the last rule line of the long message are checked.
  EXPECT_TRUE(emailaddresses::failureMessage(2).startsWith(
      u"第 2 個 E-MAIL 格式有誤，請修改。\r\n\r\n\r\n※ 合法 Email Address 格式 ※\r\n"_s));
  EXPECT_TRUE(
      emailaddresses::failureMessage(2).endsWith(u"　6) 合法欄位 請以【.】做分界，應為 2~4 欄"_s));
}

// Most cases break two boxes at once, so the expected message shows which box is checked first,
// e.g. differing passwords win over a cleared e-mail. An all-empty Texts is refused first for its
// name.
TEST(WorkingAgencyChecks, RefusalsInTheirOrder) {
  using Box = WorkingAgencyData::Box;
  const WorkingAgencyData::Texts good{u"總處"_s,   u"12345"_s,   u"12345"_s, u"a@b.tw"_s,
                                      u"王小明"_s, u"02-1234"_s, true};
  struct Case {
    const char* what;
    WorkingAgencyData::Texts texts;
    QString message;
    Box focus;
  };
  // Copies the good texts and applies one change, so each case differs from good only where it
  // says.
  auto with = [&](auto change) {
    WorkingAgencyData::Texts texts = good;
    change(texts);
    return texts;
  };
  const Case cases[] = {
      {"everything missing", {}, u"請輸入機關名稱"_s, Box::Name},
      {"passwords differ", with([](auto& t) {
         t.passwordAgain = u"1234"_s;
         t.email.clear();
       }),
       u"輸入的密碼與確認密碼不同"_s, Box::Password},
      {"no e-mail", with([](auto& t) {
         t.email.clear();
         t.contactName.clear();
       }),
       u"請輸入E-MAIL位址"_s, Box::Email},
      {"no contact", with([](auto& t) {
         t.contactName.clear();
         t.contactTel.clear();
       }),
       u"請輸入承辦人員姓名"_s, Box::ContactName},
      {"no telephone", with([](auto& t) { t.contactTel.clear(); }), u"請輸入聯絡電話"_s,
       Box::ContactTel},
      {"name without CP950 form", with([](auto& t) { t.name = u"總處😀"_s; }),
       u"機關名稱不可含有Big5碼以外的文字"_s, Box::Name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto refusal = WorkingAgencyData::confirming(c.texts);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, c.message);
    EXPECT_EQ(refusal->focus, c.focus);
  }
  // All-good texts bring no refusal.
  EXPECT_FALSE(WorkingAgencyData::confirming(good));
}

using WorkingAgencySave = testing::AgencyFixture;

TEST_F(WorkingAgencySave, StoresWhoTheOwnUnitRowWhoTxtAndTheSession) {
  startAs(u"37000"_s);
  // A known hash is stored first and the session reloaded, so the session's password equals WHO's
  // before saving.
  db().execute(u"UPDATE WHO SET U_PASSWORD = ?1"_s, {PasswordHash::hash(u"old"_s)});
  session->reloadAgency();
  addUnit(u"37001"_s, u"甲所"_s);
  addUnit(u"37000"_s, u"測試機關"_s);
  const QString oldHash = session->agency.password;

  WorkingAgencyData data(*session);
  // The password boxes still hold the placeholder: the stored password stays.
  EXPECT_FALSE(data.save(
      {u"新總處"_s, u"*****"_s, u"*****"_s, u"x@y.tw"_s, u"李四"_s, u"02-9999"_s, false}));
  // WHO holds a single row, read by column index: 1 name, 2 password hash, 3 e-mail, 4 contact
  // name, 5 telephone.
  const auto row = db().rows(u"SELECT * FROM WHO"_s);
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0][1].toString(), u"新總處"_s);
  EXPECT_EQ(row[0][2].toString(), oldHash);
  EXPECT_EQ(row[0][3].toString(), u"x@y.tw"_s);
  EXPECT_EQ(row[0][4].toString(), u"李四"_s);
  EXPECT_EQ(row[0][5].toString(), u"02-9999"_s);
  EXPECT_EQ(db().scalar(u"SELECT U_NAME FROM UNIT WHERE U_NO = '37000'"_s).toString(), u"新總處"_s);
  // Only the own row 37000 is renamed; 37001 keeps its name.
  EXPECT_EQ(db().scalar(u"SELECT U_NAME FROM UNIT WHERE U_NO = '37001'"_s).toString(), u"甲所"_s);
  EXPECT_EQ(session->agency.name, u"新總處"_s);
  EXPECT_EQ(session->agency.email, u"x@y.tw"_s);
  const auto who = whotxt::read(folder.path(u"BACKUP/WHO.TXT"_s));
  ASSERT_TRUE(who);
  EXPECT_EQ(who->name, u"新總處"_s);
  EXPECT_EQ(who->email, u"x@y.tw"_s);
  EXPECT_EQ(who->contactTel, u"02-9999"_s);
  // UNIT.TXT and its copy carry the new name of the own row, so that importing them keeps it.
  for (const QString& file : {u"UNIT.TXT"_s, u"BACKUP/UNIT.TXT"_s}) {
    const unittxt::Content list = unittxt::read(folder.read(file));
    ASSERT_TRUE(list.ok()) << file.toStdString();
    QStringList names;
    for (const AgencyRow& row : list.rows) names.append(row.code + u' ' + row.name);
    EXPECT_TRUE(names.contains(u"37000 新總處"_s)) << names.join(u',').toStdString();
    EXPECT_TRUE(names.contains(u"37001 甲所"_s)) << names.join(u',').toStdString();
  }

  // A typed password is stored as its hash, and nowhere in clear.
  EXPECT_FALSE(
      data.save({u"新總處"_s, u"n3w"_s, u"n3w"_s, u"x@y.tw"_s, u"李四"_s, u"02-9999"_s, true}));
  EXPECT_TRUE(PasswordHash::matches(session->agency.password, u"n3w"_s));
  EXPECT_NE(session->agency.password, u"n3w"_s);
  EXPECT_FALSE(folder.read(u"BACKUP/WHO.TXT"_s).contains("n3w"));
}

}  // namespace
}  // namespace varnholt
