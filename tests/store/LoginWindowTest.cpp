/*
 * Drives the frmSplash login window through the fixture. open rewrites the WHO row, reloads the
 * session and shows a new window, and answer types into the password box. Each test then clicks or
 * presses a key and checks the dialog result and what the prompter showed. Passwords are stored as
 * PasswordHash hashes, or as NULL when empty.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AgencyFixture.h"
#include "store/PasswordHash.h"
#include "store/windows/frmSplash.h"

namespace varnholt {
namespace {

class LoginWindowTest : public testing::AgencyFixture {
 protected:
  // A configured agency with the given password, and its login window, shown and active.
  void open(const QString& code, const QString& password) {
    // The update has no WHERE clause, so it rewrites the fixture's single WHO row into the agency
    // under test.
    session->db().execute(
        QStringLiteral("UPDATE WHO SET U_NO=?1, U_NAME=?2, U_PASSWORD=?3"),
        {code, QStringLiteral("臺北市政府"),
         password.isEmpty() ? QVariant() : QVariant(PasswordHash::hash(password))});
    session->reloadAgency();
    // Replacing the pointer destroys the previous window, which lets loops open a fresh one for
    // each case.
    window = std::make_unique<frmSplash>(*session, prompter);
    showActive(*window);
    settle();
  }

  QLineEdit* passwordBox() const { return window->findChild<QLineEdit*>(QStringLiteral("Text1")); }

  // The user's answer: nothing typed, the placeholder cleared, or a text typed over it.
  void answer(const std::optional<QString>& typed) {
    QLineEdit* box = passwordBox();
    if (!typed) return;
    box->selectAll();
    // Selecting all first means Backspace clears the whole placeholder and typing replaces it
    // instead of appending.
    if (typed->isEmpty()) {
      QTest::keyClick(box, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(box, *typed);
    }
  }

  std::unique_ptr<frmSplash> window;
};

TEST_F(LoginWindowTest, GreetsTheAgencyAndShowsAPlaceholderPassword) {
  open(QStringLiteral("37001"), QStringLiteral("ab1"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("歡迎使用"));
  EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblwho(1)"))->text(),
            QStringLiteral("臺北市政府 您好！"));
  EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblPlatform(0)"))->text(),
            QStringLiteral("106年視窗版"));
  EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblPlatform(1)"))->buddy(), passwordBox());
  // The placeholder has five characters whatever the stored password is; here ab1 has only three.
  EXPECT_EQ(passwordBox()->text().size(), 5);
  EXPECT_EQ(passwordBox()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(passwordBox()->maxLength(), 5);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
  // Getting the focus selects the whole text, so typing replaces the placeholder.
  EXPECT_EQ(passwordBox()->selectedText(), passwordBox()->text());
}

TEST_F(LoginWindowTest, OnlyTheRightPasswordOpensTheWay) {
  struct Case {
    const char* stored;
    std::optional<QString> typed;  // nothing: the placeholder is left as it is
    bool accepted;
  };
  // An untouched placeholder is refused even when the stored password is five asterisks, while
  // typing five asterisks is accepted. An empty answer opens only an agency whose password is
  // stored as NULL.
  const Case cases[] = {
      {"ab1", QStringLiteral("ab1"), true},
      {"ab1", QStringLiteral("AB1"), false},
      {"ab1", QStringLiteral("ab"), false},
      {"ab1", std::nullopt, false},
      {"ab1", QString(), false},
      {"", std::nullopt, false},
      {"", QString(), true},
      {"", QStringLiteral("x"), false},
      {"*****", std::nullopt, false},
      {"*****", QStringLiteral("*****"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " / " +
                 (c.typed ? c.typed->toStdString() : "(untouched)"));
    // Cleared so that each case counts only its own prompts.
    prompter.clear();
    open(QStringLiteral("37001"), QString::fromLatin1(c.stored));
    answer(c.typed);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    settle();
    if (c.accepted) {
      EXPECT_EQ(window->result(), QDialog::Accepted);
      EXPECT_TRUE(prompter.shown().empty());
      continue;
    }
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown()[0].message.text, QStringLiteral("密碼錯誤，請重新輸入。"));
    EXPECT_EQ(prompter.shown()[0].message.icon, Icon::Warning);
    EXPECT_EQ(prompter.shown()[0].message.title, QStringLiteral("訊息"));
    // A refusal leaves the window open, shows one warning after ten beeps and puts the focus back
    // on the password box for the next try.
    EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);
    EXPECT_EQ(QApplication::focusWidget(), passwordBox());
  }
}

TEST_F(LoginWindowTest, EnterLogsInAndATryAfterAMistakeWorks) {
  open(QStringLiteral("37001"), QStringLiteral("ab1"));
  answer(QStringLiteral("zz"));
  // Return in the box acts as the login button.
  QTest::keyClick(passwordBox(), Qt::Key_Return);
  settle();
  EXPECT_EQ(prompter.shown().size(), 1u);
  // answer selects all first, so ab1 replaces zz rather than following it.
  answer(QStringLiteral("ab1"));
  QTest::keyClick(passwordBox(), Qt::Key_Return);
  settle();
  EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(LoginWindowTest, LoadingDecidesTheUpperConsolidatorFlag) {
  struct Case {
    const char* code;
    bool upper;
  };
  for (const Case& c : {Case{"63000", true}, Case{"69000", true}, Case{"37000", false},
                        Case{"99000", false}, Case{"63001", false}}) {
    // Starting from the opposite value shows that loading assigns the flag rather than leaving it
    // as it was.
    session->upperConsolidator = !c.upper;
    open(QString::fromLatin1(c.code), QString());
    EXPECT_EQ(session->upperConsolidator, c.upper) << c.code;
  }
}

TEST_F(LoginWindowTest, LeavingEndsTheProgram) {
  open(QStringLiteral("37001"), QStringLiteral("ab1"));
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdQuit")), Qt::LeftButton);
  EXPECT_EQ(window->result(), QDialog::Rejected);
  open(QStringLiteral("37001"), QStringLiteral("ab1"));
  // Escape rejects the dialog just as the quit button does, with no prompt.
  QTest::keyClick(passwordBox(), Qt::Key_Escape);
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(prompter.shown().empty());
}

}  // namespace
}  // namespace varnholt
