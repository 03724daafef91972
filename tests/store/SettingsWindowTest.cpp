/*
 * Widget tests for the frmSet settings dialog, driven with QTest key and mouse events. They check
 * box limits, tooltips and label buddies, and that leaving a box with a bad value gives one
 * warning and keeps the focus. They also cover the code box's input filter and the order in which
 * Confirm checks the boxes. Finally they check what a successful first run stores: the WHO row,
 * the session agency, BACKUP/WHO.TXT, and which folders remain. Cancel and Esc close without
 * checking or storing.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <utility>
#include <vector>

#include "AgencyFixture.h"
#include "store/windows/frmSet.h"

namespace varnholt {
namespace {

// The same message comes from the leave check and from Confirm for a code that is not five digits.
const QString kFiveDigits = QStringLiteral("機關代碼位數必須為五碼");

class SettingsWindowTest : public testing::AgencyFixture {
 protected:
  // A fresh settings window, shown and active, the focus in the code box.
  void open() {
    // Each call builds a new window, so looped cases carry no state over; clearing the prompter
    // drops anything shown while opening.
    window = std::make_unique<frmSet>(*session, prompter);
    showActive(*window);
    settle();
    prompter.clear();
  }

  // Finds a line edit by object name; a missing box fails the test but still returns null.
  QLineEdit* box(const char* name) const {
    auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(edit, nullptr) << name;
    return edit;
  }
  QPushButton* button(const char* name) const {
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
  }

  // Every box holding a value that passes all checks.
  void fillValid() {
    box("txtUserNo")->setText(QStringLiteral("37001"));
    box("txtUserName")->setText(QStringLiteral("臺北市中正區公所"));
    box("txtUserPassword(0)")->setText(QStringLiteral("ab1"));
    box("txtUserPassword(1)")->setText(QStringLiteral("ab1"));
    box("txtWorkName")->setText(QStringLiteral("王小明"));
    box("txtWorkTel")->setText(QStringLiteral("02-2345-6789"));
  }

  // Every warning from the form is a single box with the warning icon, a fixed title and ten beeps
  // before it. On failure the assertion prints every shown text.
  void expectOneWarning(const QString& text) {
    ASSERT_EQ(prompter.shown().size(), 1u) << prompter.texts().join(u'|').toStdString();
    const auto& shown = prompter.shown()[0];
    EXPECT_EQ(shown.message.text, text);
    EXPECT_EQ(shown.message.icon, Icon::Warning);
    EXPECT_EQ(shown.message.title, QStringLiteral("訊息"));
    EXPECT_EQ(shown.beepsBefore, 10);
  }

  void firstRun(const QString& code);

  // Codes currently in WHO; a list holding only 99999 means nothing was stored.
  QStringList whoCodes() {
    QStringList codes;
    for (const QVariantList& row : db().rows(QStringLiteral("SELECT U_NO FROM WHO"))) {
      codes.append(row[0].toString());
    }
    return codes;
  }

  std::unique_ptr<frmSet> window;
};

TEST_F(SettingsWindowTest, CaptionLimitsToolTipsAndBuddies) {
  open();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnholt基本環境設定"));
  struct Box {
    const char* name;
    int maxLength;
    const char* toolTip;
  };
  for (const Box& b :
       {Box{"txtUserNo", 5, "機關代碼為五碼"}, Box{"txtUserName", 20, "機關名稱最多二十個中文字"},
        Box{"txtUserPassword(0)", 5, "密碼最多五碼"}, Box{"txtUserPassword(1)", 5, "密碼最多五碼"},
        Box{"txtWorkName", 8, "承辦人員姓名最多八個中文字"},
        Box{"txtWorkTel", 30, "承辦人員聯絡電話最多30個字"}}) {
    QLineEdit* edit = box(b.name);
    EXPECT_EQ(edit->maxLength(), b.maxLength) << b.name;
    EXPECT_EQ(edit->toolTip(), QString::fromUtf8(b.toolTip)) << b.name;
    EXPECT_TRUE(edit->text().isEmpty()) << b.name;
    bool hasBuddy = false;
    // Each box must be the buddy of some label, so the label's mnemonic moves the focus to it.
    for (QLabel* label : window->findChildren<QLabel*>()) hasBuddy |= label->buddy() == edit;
    EXPECT_TRUE(hasBuddy) << b.name;
  }
  EXPECT_EQ(box("txtUserPassword(0)")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(box("txtUserPassword(1)")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(QApplication::focusWidget(), box("txtUserNo"));
}

TEST_F(SettingsWindowTest, ABoxWithABadValueKeepsTheFocusAndSaysWhy) {
  struct Case {
    const char* box;
    QString text;
    QString message;
  };
  const Case cases[] = {
      {"txtUserNo", QStringLiteral("1234"), kFiveDigits},
      {"txtUserNo", QString(), kFiveDigits},
      {"txtUserNo", QStringLiteral("99999"),
       QStringLiteral("機關代碼不可為99999\r\r\n請查明後重新設定")},
      {"txtUserName", QString(), QStringLiteral("機關名稱不可為空白")},
      {"txtUserName", QStringLiteral("臺北𠀀公所"),
       QStringLiteral("機關名稱不可含有Big5碼以外的文字")},
      {"txtWorkName", QString(), QStringLiteral("承辦人員姓名不可為空白")},
      {"txtWorkTel", QString(), QStringLiteral("承辦人員聯絡電話不可為空白")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    open();
    // The code box gets a valid value, so only the box under test can give a warning.
    box("txtUserNo")->setText(QStringLiteral("37001"));
    QLineEdit* edit = box(c.box);
    edit->setFocus();
    settle();
    // The text is set before the prompter is cleared, so only the warning raised by Tab is
    // counted.
    edit->setText(c.text);
    prompter.clear();
    QTest::keyClick(edit, Qt::Key_Tab);
    settle();
    expectOneWarning(c.message);
    EXPECT_EQ(QApplication::focusWidget(), edit);
  }
}

TEST_F(SettingsWindowTest, AGoodValueLetsTheFocusMoveOnAndEnterMovesLikeTab) {
  open();
  QTest::keyClicks(box("txtUserNo"), QStringLiteral("37001"));
  // After a value passes, Return, and Enter below, move the focus on just like Tab.
  QTest::keyClick(box("txtUserNo"), Qt::Key_Return);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), box("txtUserName"));
  box("txtUserName")->setText(QStringLiteral("公所"));
  QTest::keyClick(box("txtUserName"), Qt::Key_Enter);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), box("txtUserPassword(0)"));
  EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(SettingsWindowTest, TheCodeBoxTakesDigitsOnlyAndBackspaceRemovesTheLastDigit) {
  struct Case {
    const char* start;
    int caret;
    const char* typed;  // "<" stands for Backspace
    const char* result;
  };
  // Non-digits are dropped as they are typed, and a sixth digit is refused. Backspace removes the
  // last digit wherever the caret is: caret 2 in 37001 gives 3700, and caret 0 in 370 gives 37.
  for (const Case& c : {Case{"", 0, "3a7 b0-0.1", "37001"}, Case{"37001", 5, "9", "37001"},
                        Case{"37001", 2, "<", "3700"}, Case{"370", 0, "<", "37"},
                        Case{"37001", 1, "<<<", "37"}, Case{"", 0, "<", ""}}) {
    SCOPED_TRACE(c.typed);
    open();
    QLineEdit* code = box("txtUserNo");
    code->setText(QString::fromLatin1(c.start));
    code->setCursorPosition(c.caret);
    for (char ch : std::string(c.typed)) {
      if (ch == '<') {
        QTest::keyClick(code, Qt::Key_Backspace);
      } else {
        QTest::keyClicks(code, QString(QLatin1Char(ch)));
      }
    }
    EXPECT_EQ(code->text(), QString::fromLatin1(c.result));
  }
}

TEST_F(SettingsWindowTest, ConfirmChecksInOrderAndMovesTheFocus) {
  struct Case {
    std::vector<std::pair<const char*, QString>> changes;  // box, new text
    QString message;
    const char* focus;
  };
  // Each case spoils several boxes, and the expected message shows which one Confirm checks first.
  // Name comes before password mismatch and telephone, mismatch before contact name, and contact
  // name before telephone.
  const Case cases[] = {
      {{{"txtUserName", {}}, {"txtUserPassword(1)", QStringLiteral("x")}, {"txtWorkTel", {}}},
       QStringLiteral("請輸入機關名稱"),
       "txtUserName"},
      {{{"txtUserPassword(1)", QStringLiteral("ab2")}, {"txtWorkName", {}}},
       QStringLiteral("輸入的密碼與確認密碼不同"),
       "txtUserPassword(0)"},
      {{{"txtWorkName", {}}, {"txtWorkTel", {}}},
       QStringLiteral("請輸入承辦人員姓名"),
       "txtWorkName"},
      {{{"txtWorkTel", {}}}, QStringLiteral("請輸入聯絡電話"), "txtWorkTel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    open();
    fillValid();
    for (const auto& [name, text] : c.changes) box(name)->setText(text);
    button("cmdOK")->click();
    settle();
    expectOneWarning(c.message);
    EXPECT_EQ(QApplication::focusWidget(), box(c.focus));
    // A refused Confirm leaves the dialog result 0 and WHO unchanged.
    EXPECT_EQ(window->result(), 0);
    EXPECT_EQ(whoCodes(), QStringList{QStringLiteral("99999")});
  }
}

TEST_F(SettingsWindowTest, ClickingConfirmFromABadCodeGivesOnlyTheCodeMessage) {
  open();
  fillValid();
  QLineEdit* code = box("txtUserNo");
  code->setText(QStringLiteral("1234"));
  // The click takes the focus out of the code box and presses Confirm, yet exactly one warning is
  // expected and the focus returns to the code box.
  QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
  settle();
  expectOneWarning(kFiveDigits);
  EXPECT_EQ(QApplication::focusWidget(), code);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(whoCodes(), QStringList{QStringLiteral("99999")});
}

// Stores a valid form with `code` and checks what every first run leaves behind.
void SettingsWindowTest::firstRun(const QString& code) {
  open();
  fillValid();
  box("txtUserNo")->setText(code);
  button("cmdOK")->click();
  settle();
  EXPECT_TRUE(prompter.shown().empty()) << prompter.texts().join(u'|').toStdString();
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_FALSE(window->isVisible());
  // A successful store replaces the 99999 row with the new code and loads it into the session.
  EXPECT_EQ(whoCodes(), QStringList{code});
  EXPECT_EQ(session->agency.code, code);
  EXPECT_EQ(session->agency.contactName, QStringLiteral("王小明"));
  // WHO.TXT in BACKUP begins with the five-digit code.
  EXPECT_EQ(folder.read(QStringLiteral("BACKUP/WHO.TXT")).left(5), code.toLatin1());
  EXPECT_TRUE(folder.exists(QStringLiteral("BACKUP")));
}

TEST_F(SettingsWindowTest, FirstRunOfAnIndividualAgency) {
  firstRun(QStringLiteral("37001"));
  // For code 37001 the first run leaves 14 rows in table B and removes DOWNLOAD/TEMP, DOWNLOAD and
  // TEMP.
  EXPECT_EQ(session->db().scalar(QStringLiteral("SELECT count(*) FROM B")).toInt(), 14);
  for (const char* gone : {"DOWNLOAD/TEMP", "DOWNLOAD", "TEMP"}) {
    EXPECT_FALSE(folder.exists(QString::fromLatin1(gone))) << gone;
  }
}

TEST_F(SettingsWindowTest, FirstRunOfAnUpperConsolidatingAgency) {
  firstRun(QStringLiteral("63000"));
  // For code 63000 the first run creates table 6300013D and keeps DOWNLOAD/TEMP, DOWNLOAD and
  // TEMP.
  EXPECT_TRUE(session->db().tableExists(QStringLiteral("6300013D")));
  for (const char* kept : {"DOWNLOAD/TEMP", "DOWNLOAD", "TEMP"}) {
    EXPECT_TRUE(folder.exists(QString::fromLatin1(kept))) << kept;
  }
  EXPECT_FALSE(session->upperConsolidator);  // decided at the next login
}

TEST_F(SettingsWindowTest, AFailedStoreIsReportedAndNothingIsStored) {
  // A table 370005C already exists before code 37000 is stored. The store then fails with one
  // error box, the dialog stays open, and WHO keeps 99999.
  session->db().execute(QStringLiteral("CREATE TABLE \"370005C\" (U_NO TEXT)"));
  open();
  fillValid();
  box("txtUserNo")->setText(QStringLiteral("37000"));
  button("cmdOK")->click();
  settle();
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_TRUE(prompter.shown()[0].message.text.startsWith(QStringLiteral("錯誤代碼：")));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(whoCodes(), QStringList{QStringLiteral("99999")});
}

TEST_F(SettingsWindowTest, CancelAndEscEndWithoutStoringAndWithoutChecking) {
  open();
  // An invalid code is left in the box to show that Cancel runs no check.
  box("txtUserNo")->setText(QStringLiteral("12"));
  QTest::mouseClick(button("cmdQuit"), Qt::LeftButton);
  settle();
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_TRUE(prompter.shown().empty());

  open();
  fillValid();
  // Esc rejects the dialog even with a valid form, and nothing is stored.
  QTest::keyClick(box("txtUserNo"), Qt::Key_Escape);
  settle();
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(whoCodes(), QStringList{QStringLiteral("99999")});
}

}  // namespace
}  // namespace varnholt
