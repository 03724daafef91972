#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AgencyFixture.h"
#include "store/PasswordHash.h"
#include "store/windows/frmSplash.h"

namespace varnholt {
namespace {

// A WHO row set up elsewhere keeps the password as typed; a consolidating agency gives a new
// subordinate its code as password. Such a database must still let its agency in.
class ClearPasswordLoginTest : public testing::AgencyFixture {
 protected:
  void storePassword(const QVariant& stored) {
    db().execute(QStringLiteral("UPDATE WHO SET U_PASSWORD = ?1"), {stored});
    session->reloadAgency();
  }
  QString storedPassword() {
    return db().scalar(QStringLiteral("SELECT U_PASSWORD FROM WHO")).toString();
  }

  // Types `typed` over the placeholder of a fresh login window and presses "登入".
  bool logIn(const QString& typed) {
    frmSplash window(*session, prompter);
    showActive(window);
    auto* box = testing::child<QLineEdit>(window, QStringLiteral("Text1"));
    box->selectAll();
    QTest::keyClicks(box, typed);
    QTest::mouseClick(testing::child<QPushButton>(window, QStringLiteral("Command1")),
                      Qt::LeftButton);
    settle();
    return window.result() == QDialog::Accepted;
  }
};

TEST_F(ClearPasswordLoginTest, AStoredClearPasswordIsComparedExactly) {
  startAs(QStringLiteral("37001"));
  struct Case {
    const char* typed;
    bool accepted;
  };
  for (const Case& c : {Case{"3700", false}, Case{"37010", false}, Case{"37002", false}}) {
    storePassword(QStringLiteral("37001"));
    EXPECT_EQ(logIn(QString::fromLatin1(c.typed)), c.accepted) << c.typed;
    EXPECT_EQ(storedPassword(), QStringLiteral("37001"));  // a wrong answer changes nothing
  }
  storePassword(QStringLiteral("aB1"));
  EXPECT_FALSE(logIn(QStringLiteral("ab1")));
  EXPECT_EQ(prompter.texts().back(), QStringLiteral("密碼錯誤，請重新輸入。"));
  EXPECT_TRUE(logIn(QStringLiteral("aB1")));
}

TEST_F(ClearPasswordLoginTest, TheFirstRightAnswerReplacesTheClearPasswordByItsHash) {
  startAs(QStringLiteral("37001"));
  storePassword(QStringLiteral("37001"));
  ASSERT_TRUE(logIn(QStringLiteral("37001")));

  const QString stored = storedPassword();
  EXPECT_NE(stored, QStringLiteral("37001"));
  EXPECT_FALSE(stored.contains(QStringLiteral("37001")));
  EXPECT_TRUE(PasswordHash::isHash(stored));
  EXPECT_EQ(session->agency.password, stored);
  // The hash now stands for the same password, at this login and the next start alike.
  EXPECT_TRUE(logIn(QStringLiteral("37001")));
  session->reloadAgency();
  EXPECT_TRUE(logIn(QStringLiteral("37001")));
  EXPECT_FALSE(logIn(QStringLiteral("37002")));
  EXPECT_EQ(storedPassword(), stored);
}

}  // namespace
}  // namespace varnholt
