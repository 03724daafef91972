/*
 * Drives two windows through the fixture's seams: frmD2, which imports UNIT.TXT into the agency
 * list, and frmD3, which edits the working agency's own data. Each test opens its window with
 * showActive and settle, acts through clicks or key presses, and reads the results from the
 * recording prompter, the navigator's calls, the database and the session. The list import cases
 * share one database and run in order, so the file written for one case stays in place for the
 * next until it is overwritten.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "AgencyDataFixture.h"
#include "agencies/windows/frmD2.h"
#include "agencies/windows/frmD3.h"
#include "store/Database.h"
#include "store/PasswordHash.h"
#include "store/WhoTxt.h"

namespace varnholt {
namespace {

using testing::child;

class ListImportWindowTest : public AgencyDataFixture {
 protected:
  void open() {
    // A fresh window for every case; the previous one is destroyed when the pointer is reassigned.
    window = std::make_unique<frmD2>(seams());
    showActive(*window);
    settle();
    // The grid is looked up again on every open, because the earlier pointer belonged to the
    // destroyed window.
    grid = child<QTableWidget>(*window, u"spd"_s);
  }
  QStringList gridCodes() const {
    QStringList codes;
    // Column 0 of each row holds the agency code.
    for (int r = 0; r < grid->rowCount(); ++r) codes.append(grid->item(r, 0)->text());
    return codes;
  }
  std::unique_ptr<frmD2> window;
  QTableWidget* grid = nullptr;
};

TEST_F(ListImportWindowTest, EachAttemptEndsWithItsMessageAndTheWayBack) {
  struct Case {
    const char* what;
    std::optional<QByteArray> file;
    QString message;
    QStringList codes;  // the list afterwards
  };
  const QStringList before{u"37000"_s, u"37001"_s, u"37002"_s};
  const Case cases[] = {
      {"missing", std::nullopt, QString(), before},
      {"refused", QByteArray("37001,A,1,13\r\n"),
       u"UNIT.TXT 沒有作業機關 37000 的資料，未匯入。\r\n\r\n所屬機關資料未變更。"_s, before},
      {"imported",
       QByteArray("37000,A,1,13\r\n37005,B,2,13\r\n"),
       u"資料匯入完成！"_s,
       {u"37000"_s, u"37005"_s}},
  };
  startWithData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The missing case writes nothing and runs first, so no UNIT.TXT exists yet.
    if (c.file) folder.write(u"UNIT.TXT"_s, *c.file);
    open();
    EXPECT_EQ(window->windowTitle(), u"機關代碼轉檔作業"_s);
    // On opening, the grid holds a leading part of the starting list, whatever file is waiting.
    EXPECT_EQ(gridCodes(), before.mid(0, gridCodes().size()));
    QPushButton* merge = child<QPushButton>(*window, u"cmdMerge"_s);
    QPushButton* quit = child<QPushButton>(*window, u"cmdQuit"_s);
    EXPECT_EQ(quit->text(), u"放棄"_s);
    prompter.clear();
    merge->click();
    // Each click shows exactly one message, whether the file is missing, refused or imported.
    ASSERT_EQ(prompter.shown().size(), 1u);
    const QString expected =
        c.file ? c.message
               : u"找不到 UNIT.TXT\r\r\n請先將 UNIT.TXT 拷貝到 "_s + folder.root() + u" 目錄下"_s;
    EXPECT_EQ(prompter.shown()[0].message.text, expected);
    EXPECT_EQ(prompter.shown()[0].message.icon, Icon::Warning);
    // Every outcome beeps 10 times before its message.
    EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);
    // After any attempt, merging is disabled and 放棄 becomes 回主畫面, so each opening allows one
    // attempt.
    EXPECT_FALSE(merge->isEnabled());
    EXPECT_EQ(quit->text(), u"回主畫面"_s);
    // Only the imported case changes the list, to the two codes of its file.
    EXPECT_EQ(gridCodes(), c.codes);
    navigator.calls.clear();
    quit->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(navigator.calls, QStringList{u"showMainWindow"_s});
  }
}

class WorkingAgencyWindowTest : public AgencyDataFixture {
 protected:
  void open() {
    window = std::make_unique<frmD3>(seams());
    showActive(*window);
    settle();
    // Messages shown while opening are cleared, so each check counts only what follows.
    prompter.clear();
  }
  QLineEdit* box(int index) {
    // Boxes are Text1(0) to Text1(5); the tests use 0 for the name, 1 and 2 for the password pair
    // and 3 for the addresses.
    return child<QLineEdit>(*window, QStringLiteral("Text1(%1)").arg(index));
  }
  QPushButton* save() { return child<QPushButton>(*window, u"Command2"_s); }
  std::unique_ptr<frmD3> window;
};

TEST_F(WorkingAgencyWindowTest, ShowsTheStoredDataWithThePasswordAsAPlaceholder) {
  startAs(u"37000"_s);
  // Stores the hash of a known password and reloads it into the session, so the placeholder can be
  // compared with it.
  db().execute(u"UPDATE WHO SET U_PASSWORD = ?1"_s, {PasswordHash::hash(u"abc"_s)});
  session->reloadAgency();
  open();
  EXPECT_EQ(window->windowTitle(), u"更換作業機關資料"_s);
  EXPECT_EQ(child<QLabel>(*window, u"Label1"_s)->text(), u"37000"_s);
  EXPECT_EQ(box(0)->text(), u"測試機關"_s);
  EXPECT_EQ(box(3)->text(), u"report@marlvex.example"_s);
  EXPECT_EQ(box(3)->maxLength(), 50);
  EXPECT_EQ(box(1)->echoMode(), QLineEdit::Password);
  // Both password boxes show the same five-character placeholder, which is not the first five
  // characters of the stored hash.
  EXPECT_EQ(box(1)->text().size(), 5);
  EXPECT_EQ(box(1)->text(), box(2)->text());
  EXPECT_NE(box(1)->text(), session->agency.password.left(5));
  for (int i = 0; i < 6; ++i) {
    bool hasBuddy = false;
    // Each of the six boxes must be the buddy of some label.
    for (QLabel* label : window->findChildren<QLabel*>()) hasBuddy |= label->buddy() == box(i);
    EXPECT_TRUE(hasBuddy) << i;
  }

  // Typing into one password box replaces the placeholder in both.
  box(2)->setFocus();
  box(2)->selectAll();
  QTest::keyClicks(box(2), u"x"_s);
  EXPECT_EQ(box(2)->text(), u"x"_s);
  EXPECT_TRUE(box(1)->text().isEmpty());
}

TEST_F(WorkingAgencyWindowTest, AMalformedAddressStopsTheSaveWhenSaveGetsTheFocus) {
  startAs(u"37000"_s);
  open();
  box(3)->setText(u"good@x.tw; bad@x"_s);
  box(5)->setFocus();
  // Enter in box 5 moves the focus to 儲存, and the address check runs at that point, before any
  // click.
  QTest::keyClick(box(5), Qt::Key_Return);  // Enter moves on to "儲存"
  settle();
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_TRUE(prompter.shown()[0].message.text.startsWith(u"第 2 個 E-MAIL 格式有誤，請修改。"_s));
  EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);
  // Spaces around the separator are removed before the check, and the focus goes back to the
  // address box.
  EXPECT_EQ(box(3)->text(), u"good@x.tw;bad@x"_s);
  EXPECT_EQ(QApplication::focusWidget(), box(3));

  // A click straight on "儲存" is checked as well, and nothing is stored.
  prompter.clear();
  // A non-ASCII character is refused without beeps, unlike the malformed address above, which
  // beeped 10 times.
  box(3)->setText(u"王@x.tw"_s);
  QTest::mouseClick(save(), Qt::LeftButton);
  settle();
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].beepsBefore, 0);  // a bad character has no alert
  EXPECT_TRUE(window->isVisible());
  // The stored address is unchanged and the window stays open.
  EXPECT_EQ(db().scalar(u"SELECT E_MAIL FROM WHO"_s).toString(), u"report@marlvex.example"_s);
}

TEST_F(WorkingAgencyWindowTest, SavingStoresAndSaysSo) {
  startAs(u"37000"_s);
  addUnit(u"37000"_s, u"測試機關"_s);
  open();
  box(0)->setText(u"新總處"_s);
  QTest::keyClicks(box(1), u"n1"_s);
  QTest::keyClicks(box(2), u"n2"_s);
  save()->click();
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].message.text, u"輸入的密碼與確認密碼不同"_s);
  // Mismatched passwords are refused, and the focus goes back to the first password box.
  EXPECT_EQ(QApplication::focusWidget(), box(1));

  prompter.clear();
  box(2)->setText(u"n1"_s);
  // Blanks around each address and empty entries are dropped: this text is stored as two addresses
  // joined by a single semicolon.
  box(3)->setText(u" a@b.tw ; c@d.tw;; "_s);
  save()->click();
  ASSERT_EQ(prompter.shown().size(), 1u);
  const auto& done = prompter.shown()[0];
  EXPECT_EQ(done.message.text, u"更新完畢，回上層。"_s);
  EXPECT_EQ(done.message.title, u"作業訊息"_s);
  EXPECT_EQ(done.message.icon, Icon::None);
  EXPECT_EQ(done.beepsBefore, 10);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(navigator.calls, QStringList{u"showMainWindow"_s});
  // A save updates the session, the working agency's UNIT row and BACKUP/WHO.TXT, and stores the
  // password as a hash that matches what was typed.
  EXPECT_EQ(session->agency.name, u"新總處"_s);
  EXPECT_EQ(session->agency.email, u"a@b.tw;c@d.tw"_s);
  EXPECT_TRUE(PasswordHash::matches(session->agency.password, u"n1"_s));
  EXPECT_EQ(db().scalar(u"SELECT U_NAME FROM UNIT WHERE U_NO = '37000'"_s).toString(), u"新總處"_s);
  EXPECT_EQ(whotxt::read(folder.path(u"BACKUP/WHO.TXT"_s))->name, u"新總處"_s);
}

}  // namespace
}  // namespace varnholt
