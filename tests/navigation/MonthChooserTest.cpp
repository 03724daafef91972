/*
 * Tests the chooser dialog (frmMon), which builds its layout from the session's operation tags and
 * preselects a month from the fixture clock. Each test sets up the working agency and its units,
 * then calls open() with the tags for one operation. open() builds a new window and shows it
 * active. The tests check which controls are visible and how radio and check buttons enable their
 * combo boxes. They also check what choice() and result() report after the user picks, and that
 * every way of cancelling empties the tags.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "AgencyFixture.h"
#include "navigation/windows/frmMon.h"

namespace varnholt {
namespace {

class MonthChooserTest : public testing::AgencyFixture {
 protected:
  // The fixed date makes the preselected month predictable: 2017-03-15 preselects entry "2".
  MonthChooserTest() { clock.date = QDate(2017, 3, 15); }

  // The chooser for the operation in the tags, shown (not modally) and active.
  void open(const char* menB, const char* menC, const char* menE) {
    // The tags are set before the window is made, so each reopened window starts from these values
    // and not from what an earlier window or test left in them.
    session->tags.menA = QStringLiteral("A1");
    session->tags.menB = QString::fromLatin1(menB);
    session->tags.menC = QString::fromLatin1(menC);
    session->tags.menE = QString::fromLatin1(menE);
    // Assigning the new window destroys the previous one, so a test can call open() several times
    // in a row.
    window = std::make_unique<frmMon>(*session, clock);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  template <typename Widget>
  Widget* child(const char* name) const {
    auto* found = window->findChild<Widget*>(QString::fromLatin1(name));
    // A missing control is recorded as a failure that names it, but the test keeps running.
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // The named controls that are visible, in a fixed order.
  QStringList visibleControls() const {
    QStringList names;
    // This order fixes the joined string the layout test compares. Label4 is listed so that a test
    // also confirms it stays hidden while its text is still checked.
    for (const char* name : {"Option1(0)", "Option1(1)", "Check1(0)", "Check1(1)", "Label1",
                             "comMon", "Label2", "Label3", "comboAll", "comTable", "Label4"}) {
      // isVisible() is true only once the widget and all its ancestors are shown, so this relies
      // on open() having shown the window.
      if (window->findChild<QWidget*>(QString::fromLatin1(name))->isVisible()) {
        names.append(QString::fromLatin1(name));
      }
    }
    return names;
  }

  std::unique_ptr<frmMon> window;
};

// Three tag combinations give three layouts: agency radios, table check boxes, or the month box
// alone.
TEST_F(MonthChooserTest, ThreeLayouts) {
  startAs(QStringLiteral("37000"));
  addUnits({QStringLiteral("37001"), QStringLiteral("37002")});
  // With two units, the agency box starts on the first unit, 37001, disabled, and the hidden
  // Label4 mirrors its code.
  open("B21", "", "E1");
  EXPECT_EQ(window->windowTitle(), QStringLiteral("輸入選擇項目值"));
  EXPECT_EQ(visibleControls().join(u' '),
            QStringLiteral("Option1(0) Option1(1) Label1 comMon Label2 Label3 comboAll"));
  EXPECT_EQ(child<QLabel>("Label3")->text(), QStringLiteral("請選擇機關名稱："));
  EXPECT_TRUE(child<QRadioButton>("Option1(0)")->isChecked());
  EXPECT_TRUE(child<QComboBox>("comMon")->isEnabled());
  EXPECT_FALSE(child<QComboBox>("comboAll")->isEnabled());
  EXPECT_EQ(child<QComboBox>("comboAll")->currentText(), QStringLiteral("37001 機關37001"));
  EXPECT_EQ(child<QLabel>("Label4")->text(), QStringLiteral("37001"));

  // This layout has four table entries, month filtering checked and table filtering unchecked, so
  // comTable starts disabled.
  open("B3", "", "");
  EXPECT_EQ(visibleControls().join(u' '),
            QStringLiteral("Check1(0) Check1(1) Label1 comMon Label2 Label3 comTable"));
  EXPECT_EQ(child<QLabel>("Label3")->text(), QStringLiteral("請選擇表單：　　"));
  EXPECT_EQ(child<QLabel>("Label3")->buddy(), child<QComboBox>("comTable"));
  EXPECT_TRUE(child<QCheckBox>("Check1(0)")->isChecked());
  EXPECT_FALSE(child<QCheckBox>("Check1(1)")->isChecked());
  EXPECT_FALSE(child<QComboBox>("comTable")->isEnabled());
  EXPECT_EQ(child<QComboBox>("comTable")->count(), 4);
  EXPECT_EQ(child<QComboBox>("comTable")->currentText(), QStringLiteral(" 當年度經常門"));

  // With menB empty and menE "E5", only the month box and its two labels are shown.
  open("", "", "E5");
  EXPECT_EQ(visibleControls().join(u' '), QStringLiteral("Label1 comMon Label2"));
}

TEST_F(MonthChooserTest, ThePreviousMonthIsPreselectedFromTheClock) {
  startAs(QStringLiteral("37001"));
  struct Case {
    QDate today;
    const char* entry;
  };
  // The previous month is preselected, but January does not wrap: 2017-01-20 gives "1", the same
  // as February. December 5 gives "11".
  for (const Case& c : {Case{QDate(2017, 3, 15), "2"}, Case{QDate(2017, 1, 20), "1"},
                        Case{QDate(2017, 2, 10), "1"}, Case{QDate(2017, 12, 5), "11"}}) {
    clock.date = c.today;
    open("", "C1", "");
    EXPECT_EQ(child<QComboBox>("comMon")->currentText(), QString::fromLatin1(c.entry));
    EXPECT_EQ(child<QComboBox>("comMon")->count(), 13);
  }
}

TEST_F(MonthChooserTest, OptionsAndChecksEnableTheirBoxes) {
  startAs(QStringLiteral("37000"));
  addUnits({QStringLiteral("37001"), QStringLiteral("37002")});
  open("", "C3", "");
  // The second radio moves the enabling from the month box to the agency box, and the first radio
  // moves it back.
  QTest::mouseClick(child<QRadioButton>("Option1(1)"), Qt::LeftButton);
  EXPECT_FALSE(child<QComboBox>("comMon")->isEnabled());
  EXPECT_TRUE(child<QComboBox>("comboAll")->isEnabled());
  QTest::mouseClick(child<QRadioButton>("Option1(0)"), Qt::LeftButton);
  EXPECT_TRUE(child<QComboBox>("comMon")->isEnabled());
  EXPECT_FALSE(child<QComboBox>("comboAll")->isEnabled());

  open("B3", "", "");
  // Check1(0) starts checked, so this click clears it. The next click sets Check1(1), which
  // disables the month box and enables the table box. choice() reports the same two flags.
  QTest::mouseClick(child<QCheckBox>("Check1(0)"), Qt::LeftButton);
  QTest::mouseClick(child<QCheckBox>("Check1(1)"), Qt::LeftButton);
  EXPECT_FALSE(child<QComboBox>("comMon")->isEnabled());
  EXPECT_TRUE(child<QComboBox>("comTable")->isEnabled());
  const ChooserChoice choice = window->choice();
  EXPECT_FALSE(choice.monthFiltered);
  EXPECT_TRUE(choice.tableFiltered);
}

TEST_F(MonthChooserTest, TheChosenAgencyAndMonthMakeTheChoice) {
  startAs(QStringLiteral("37000"));
  addUnits({QStringLiteral("37001"), QStringLiteral("37002")});
  open("B22", "", "E2");
  QTest::mouseClick(child<QRadioButton>("Option1(1)"), Qt::LeftButton);
  QComboBox* agencies = child<QComboBox>("comboAll");
  agencies->setFocus();
  // With focus on the box, Down moves to the next entry, 37002, and Label4 follows the change.
  QTest::keyClick(agencies, Qt::Key_Down);  // the next entry, as a click in the list would
  EXPECT_EQ(child<QLabel>("Label4")->text(), QStringLiteral("37002"));
  // Index 12 is the thirteenth entry, which choice() reports as period 13.
  child<QComboBox>("comMon")->setCurrentIndex(12);
  QTest::keyClick(agencies, Qt::Key_Return);  // Enter is "下一步"
  EXPECT_EQ(window->result(), QDialog::Accepted);
  const ChooserChoice choice = window->choice();
  EXPECT_TRUE(choice.byAgency);
  EXPECT_EQ(choice.agencyCode, QStringLiteral("37002"));
  EXPECT_EQ(choice.period, 13);
}

TEST_F(MonthChooserTest, AnUpperAgencysQueryListsCodesFoundInItsMonthTables) {
  startAs(QStringLiteral("63000"), true);
  addUnits({QStringLiteral("37000")});
  // Inserts a code that has no UNIT row into the upper agency's period-5 table B.
  session->db().execute(QStringLiteral("INSERT INTO \"630005B\" (U_NO) VALUES ('38000')"));
  open("B21", "", "E1");  // as 資料查詢 1 leaves the tags
  QStringList entries;
  for (int i = 0; i < child<QComboBox>("comboAll")->count(); ++i) {
    entries.append(child<QComboBox>("comboAll")->itemText(i));
  }
  // A code found only in the month tables is listed with an empty name, so the entry is the code
  // followed by spaces.
  EXPECT_TRUE(entries.contains(QStringLiteral("38000  "))) << entries.join(u'|').toStdString();
  EXPECT_TRUE(entries.contains(QStringLiteral("37000 機關37000")));
}

// Each cancel path runs on a freshly opened window.
TEST_F(MonthChooserTest, CancelCloseBoxAndEscClearTheTags) {
  startAs(QStringLiteral("37000"));
  addUnits({QStringLiteral("37001")});
  const std::pair<const char*, std::function<void(frmMon&)>> ways[] = {
      {"放棄",
       [](frmMon& w) {
         QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdQuit")), Qt::LeftButton);
       }},
      {"close box", [](frmMon& w) { w.close(); }},
      {"Esc", [](frmMon& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
  };
  for (const auto& [name, cancel] : ways) {
    SCOPED_TRACE(name);
    open("B4", "", "");
    // These tags, including chooser, are set after open(). This checks that cancelling clears them
    // all, not just the ones the window was opened with.
    session->tags.menC = QStringLiteral("C1");
    session->tags.menE = QStringLiteral("E5");
    session->tags.chooser = QStringLiteral("x");
    cancel(*window);
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(window->isVisible());
    const OperationTags& tags = session->tags;
    EXPECT_TRUE(tags.menA.isEmpty() && tags.menB.isEmpty() && tags.menC.isEmpty() &&
                tags.menE.isEmpty() && tags.chooser.isEmpty());
  }
}

// A press alone leaves the window open and the tags untouched; only the release closes it.
TEST_F(MonthChooserTest, EscIsTakenOnReleaseOnly) {
  startAs(QStringLiteral("37001"));
  open("", "C1", "");
  QTest::keyPress(window.get(), Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(session->tags.menC, QStringLiteral("C1"));
  QTest::keyRelease(window.get(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace varnholt
