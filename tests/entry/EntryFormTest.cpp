/*
 * Tests the entry form frmA11 for one report table. The form has a label and an AmountBox for each
 * column, with box 0 holding the total, and opens on the row the session's shared recordset stands
 * on. The fixture's positionOn places that recordset, setAmounts writes stored figures and amount
 * reads them back. The prompter records messages and beeps, and the navigator records where the
 * form sends the user. The tests cover typing rules, loading, which rows are read-only, storing a
 * row that adds up, and where a wrong total leads. ConsolidatedEntryTest then covers entering a
 * subordinate's row in a consolidation table.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "AgencyFixture.h"
#include "common/Failure.h"
#include "entry/TotalRows.h"
#include "entry/windows/AmountBox.h"
#include "entry/windows/frmA11.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"

namespace varnholt {
namespace {

using testing::child;

QString box(int k) {
  // Box 0 is the total; boxes 1 and up are the table's amount columns.
  return QStringLiteral("Text1(") + QString::number(k) + QLatin1Char(')');
}

class EntryFormTest : public testing::AgencyFixture {
 protected:
  std::unique_ptr<frmA11> openForm(
      QChar letter, const QString& callerTitle = QStringLiteral("登錄資料 － 當年度經常門")) {
    auto form = std::make_unique<frmA11>(letter, callerTitle, seams());
    showActive(*form);
    return form;
  }
  AmountBox* text1(frmA11& form, int k) { return child<AmountBox>(form, box(k)); }
  QPushButton* quit(frmA11& form) { return child<QPushButton>(form, QStringLiteral("cmdQuit")); }
  // Types into a box as the user would: click into it, then the keys.
  void type(frmA11& form, int k, const QString& keys) {
    AmountBox* target = text1(form, k);
    // The mouse focus reason and processEvents let the box react to getting focus before the keys
    // arrive.
    target->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(target, keys);
  }
};

// Keys for the table below: letters as typed, '<' Backspace, '>' Tab, '^' Enter, '|' Home.
void press(QWidget* target, const char* keys) {
  for (const char* k = keys; *k; ++k) {
    switch (*k) {
      case '<':
        QTest::keyClick(target, Qt::Key_Backspace);
        break;
      case '>':
        QTest::keyClick(target, Qt::Key_Tab);
        break;
      case '^':
        QTest::keyClick(target, Qt::Key_Return);
        break;
      case '|':
        QTest::keyClick(target, Qt::Key_Home);
        break;
      default:
        QTest::keyClicks(target, QString(QLatin1Char(*k)));
    }
  }
  // Pending events are run so messages caused by the keys are recorded before the caller checks.
  QCoreApplication::processEvents();
}

TEST_F(EntryFormTest, TypingRules) {
  struct Case {
    int box;
    const char* keys;
    const char* shown;
    const char16_t* message;  // after the ten beeps; empty: none
    int focusAfter;           // the box that has the focus afterwards
  };
  // Box 1 takes twelve digits and box 0 thirteen; a refused entry falls back to 0 and is selected.
  // A misplaced minus is reported when Tab leaves the box, and the focus stays there. Backspace
  // after Home still removes the last character, giving 1,234. Enter moves to the next box the way
  // Tab does.
  const Case cases[] = {
      {1, "12345", "12,345", u"", 1},
      {1, "1a2 b3.", "123", u"", 1},
      {1, "1234567890123", "0", u"數值太大：超過有效位數", 1},
      {0, "1234567890123", "1,234,567,890,123", u"", 0},
      {0, "12345678901234", "0", u"數值太大：超過有效位數", 0},
      {1, "-12345>", "-12,345", u"", 2},
      {1, "5->", "5-", u"輸入格式錯誤", 1},
      {1, "--5>", "--5", u"輸入格式錯誤", 1},
      {1, "-5->", "-5-", u"輸入格式錯誤", 1},
      {1, "->", "-", u"輸入格式錯誤", 1},
      {3, "123<<<", "0", u"", 3},
      {3, "12345|<", "1,234", u"", 3},
      {3, "12^", "12", u"", 4},
  };
  startAs(QStringLiteral("37001"));
  session->tags.menA = QStringLiteral("A1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Every case opens a fresh form on the May row of table B.
    positionOn(QLatin1Char('B'), QStringLiteral("B"), QStringLiteral("5月"));
    prompter.clear();
    auto form = openForm(QLatin1Char('B'));
    AmountBox* target = text1(*form, c.box);
    target->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    press(target, c.keys);
    EXPECT_EQ(target->text(), QString::fromLatin1(c.shown));
    const QString message = QString::fromUtf16(c.message);
    if (message.isEmpty()) {
      EXPECT_TRUE(prompter.shown().empty())
          << prompter.texts().join(QLatin1Char('|')).toStdString();
    } else {
      ASSERT_EQ(prompter.shown().size(), 1u);
      EXPECT_EQ(prompter.shown()[0].message.text, message);
      EXPECT_EQ(prompter.shown()[0].message.title, QStringLiteral("訊息"));
      EXPECT_EQ(prompter.shown()[0].message.icon, Icon::Warning);
      EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);
      // The box is ready to be typed over.
      EXPECT_EQ(target->selectedText(), target->text());
    }
    EXPECT_EQ(QApplication::focusWidget(), text1(*form, c.focusAfter));
    // Any typing, even refused typing, switches the quit button to the check caption and turns the
    // box's text red.
    EXPECT_EQ(quit(*form)->text(), frmA11::kCheckCaption);
    EXPECT_EQ(target->palette().color(QPalette::Text), QColor(Qt::red));
  }
}

TEST_F(EntryFormTest, LoadedFiguresAreGroupedAndSumsOfFifteenDigitsShowWhole) {
  startAs(QStringLiteral("37001"));
  session->tags.menA = QStringLiteral("A1");
  // These fifteen-digit figures are longer than any box accepts by typing, yet they show in full
  // when loaded.
  setAmounts(QStringLiteral("B"), QStringLiteral("累計"),
             {{"TOTAL", -123456789012345.0}, {"A1", -123456789012345.0}});
  positionOn(QLatin1Char('B'), QStringLiteral("B"), QStringLiteral("累計"));
  auto form = openForm(QLatin1Char('B'));
  EXPECT_EQ(text1(*form, 0)->text(), QStringLiteral("-123,456,789,012,345"));
  EXPECT_EQ(text1(*form, 1)->text(), QStringLiteral("-123,456,789,012,345"));
  EXPECT_TRUE(prompter.shown().empty());
  // With nothing changed, the quit button carries the leave caption.
  EXPECT_EQ(quit(*form)->text(), frmA11::kLeaveCaption);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("登錄資料 － 當年度經常門 － 累計資料"));
  EXPECT_EQ(form->objectName(), QStringLiteral("frmA11"));
}

TEST_F(EntryFormTest, BoxesAndLabelsOfEachTable) {
  startAs(QStringLiteral("37001"));
  session->tags.menA = QStringLiteral("A1");
  for (char letter : kMenuOrder) {
    const QChar l = QLatin1Char(letter);
    SCOPED_TRACE(letter);
    positionOn(l, QString(l), QStringLiteral("1月"));
    auto form = openForm(l);
    // One box per layout column, less one.
    const int boxes = reportLayout(l).columnCount() - 1;
    EXPECT_EQ(form->findChildren<AmountBox*>().size(), boxes);
    for (int k = 0; k < boxes; ++k) {
      auto* label =
          child<QLabel>(*form, QStringLiteral("Label1(") + QString::number(k) + QLatin1Char(')'));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->buddy(), text1(*form, k));
      EXPECT_TRUE(text1(*form, k)->isEnabled());
    }
    // The total box stands apart, below every amount box.
    EXPECT_GT(text1(*form, 0)->y(), text1(*form, boxes - 1)->y());
  }
}

TEST_F(EntryFormTest, SumRowsAndQueriesOpenWithEveryBoxDisabled) {
  struct Case {
    const char* agency;
    const char* menE;
    const char16_t* row;
    const char* menB;
    bool enabled;
  };
  // The cases are the 累計 row, a May row read with menE "E1", an ordinary May row, and the
  // consolidating agency's own row in a 3B21 table. Only the ordinary row is editable. Focus goes
  // to box 1 when editable and to the quit button otherwise.
  for (const Case& c :
       {Case{"37001", "", u"累計", "", false}, Case{"37001", "E1", u"5月", "", false},
        Case{"37001", "", u"5月", "", true}, Case{"37000", "", u"37000", "3B21", false}}) {
    SCOPED_TRACE(QString::fromUtf16(c.row).toStdString());
    startOver();
    startAs(QString::fromLatin1(c.agency));
    session->tags.menA = QStringLiteral("A1");
    session->tags.menE = QString::fromLatin1(c.menE);
    session->tags.menB = QString::fromLatin1(c.menB);
    // The consolidating case uses the table 370003B: the agency code followed by "3B".
    const QString table =
        *c.menB ? QString::fromLatin1(c.agency) + QStringLiteral("3B") : QStringLiteral("B");
    positionOn(QLatin1Char('B'), table, QString::fromUtf16(c.row));
    auto form = openForm(QLatin1Char('B'));
    for (AmountBox* b : form->findChildren<AmountBox*>()) EXPECT_EQ(b->isEnabled(), c.enabled);
    EXPECT_EQ(QApplication::focusWidget(),
              c.enabled ? static_cast<QWidget*>(text1(*form, 1)) : quit(*form));
  }
}

TEST_F(EntryFormTest, ARowThatAddsUpIsStoredAndTheCumulativeRowFollows) {
  startAs(QStringLiteral("37001"));
  session->tags.menA = QStringLiteral("A1");
  // March holds 10, so the cumulative row after storing May is March plus May.
  setAmounts(QStringLiteral("B"), QStringLiteral("3月"), {{"TOTAL", 10}, {"A1", 10}});
  positionOn(QLatin1Char('B'), QStringLiteral("B"), QStringLiteral("5月"));
  auto form = openForm(QLatin1Char('B'));
  EXPECT_EQ(quit(*form)->text(), frmA11::kLeaveCaption);
  type(*form, 1, QStringLiteral("100"));
  type(*form, 2, QStringLiteral("40"));
  type(*form, 3, QStringLiteral("50"));
  type(*form, 0, QStringLiteral("190"));
  QTest::mouseClick(quit(*form), Qt::LeftButton);
  QCoreApplication::processEvents();

  // Refused: 人事費 and 業務費 add up to 150; the 40 are part of the 100.
  ASSERT_EQ(prompter.texts(), QStringList{QStringLiteral("合計錯誤，請重新檢查。")});
  EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), text1(*form, 1));
  // The refused row stored nothing.
  EXPECT_EQ(amount(QStringLiteral("B"), QStringLiteral("5月"), "TOTAL"), 0.0);

  prompter.clear();
  // 150 matches 100 + 50, so the row is accepted.
  type(*form, 0, QStringLiteral("150"));
  QTest::mouseClick(quit(*form), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(prompter.shown().empty());
  // Ten beeps and no message confirm the store.
  EXPECT_EQ(prompter.totalBeeps(), 10);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->outcome(), frmA11::Outcome::BackToCaller);
  EXPECT_EQ(amount(QStringLiteral("B"), QStringLiteral("5月"), "TOTAL"), 150.0);
  EXPECT_EQ(amount(QStringLiteral("B"), QStringLiteral("5月"), "A1"), 100.0);
  EXPECT_EQ(amount(QStringLiteral("B"), QStringLiteral("5月"), "A2"), 40.0);
  EXPECT_EQ(amount(QStringLiteral("B"), QStringLiteral("5月"), "A3"), 50.0);
  // 累計 TOTAL is 10 + 150 = 160, and A1 is 10 + 100 = 110.
  EXPECT_EQ(amount(QStringLiteral("B"), QStringLiteral("累計"), "TOTAL"), 160.0);
  EXPECT_EQ(amount(QStringLiteral("B"), QStringLiteral("累計"), "A1"), 110.0);
  EXPECT_EQ(amount(QStringLiteral("B"), QStringLiteral("累計"), "A2"), 40.0);
  // After storing, the shared recordset stays open, menA is unchanged and the navigator is not
  // called.
  EXPECT_TRUE(session->sharedRecordset(QLatin1Char('B')).isOpen());
  EXPECT_EQ(session->tags.menA, QStringLiteral("A1"));
  EXPECT_TRUE(navigator.calls.isEmpty());
}

TEST_F(EntryFormTest, EscapeLeavesAnUnchangedRowWithoutStoring) {
  startAs(QStringLiteral("37001"));
  session->tags.menA = QStringLiteral("A1");
  setAmounts(QStringLiteral("B"), QStringLiteral("5月"), {{"TOTAL", 7}, {"B8", 7}});
  positionOn(QLatin1Char('B'), QStringLiteral("B"), QStringLiteral("5月"));
  auto form = openForm(QLatin1Char('B'));
  // Box 17 shows column B8, loaded as 7.
  EXPECT_EQ(text1(*form, 17)->text(), QStringLiteral("7"));
  QTest::keyClick(text1(*form, 1), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->outcome(), frmA11::Outcome::BackToCaller);
  EXPECT_EQ(prompter.totalBeeps(), 0);
  // Leaving an unchanged row gives no beep and closes the shared recordset, unlike storing.
  EXPECT_FALSE(session->sharedRecordset(QLatin1Char('B')).isOpen());
}

TEST_F(EntryFormTest, EscapeWithAMisplacedMinusSignReadsNothing) {
  startAs(QStringLiteral("37001"));
  session->tags.menA = QStringLiteral("A1");
  positionOn(QLatin1Char('B'), QStringLiteral("B"), QStringLiteral("5月"));
  auto form = openForm(QLatin1Char('B'));
  // A lone "-" fails signAccepted, so Escape reports the format error and keeps the form open.
  type(*form, 3, QStringLiteral("-"));
  QTest::keyClick(text1(*form, 3), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("輸入格式錯誤")});
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), text1(*form, 3));
}

// A wrong total in query mode, or on a sum row, sends the user to where it can be corrected.
TEST_F(EntryFormTest, WrongTotalInQueryModeGoesWhereTheRowIsCorrected) {
  struct Case {
    const char* name;
    const char* agency;
    const char* menB;
    const char* menE;
    const char* menX;
    const char16_t* row;
    QStringList calls;
    frmA11::Outcome outcome;
    const char* menBAfter;
    bool recordsetOpen;
  };
  // Individual-agency rows return to the caller with the recordset open. Every other case leaves
  // it closed and opens another window. A subordinate's period opens consolidated editing, and a
  // period of the other consolidating agency 38000 opens the messages with "13e". An agency row in
  // a month table opens consolidated editing with an empty title. The own row opens the messages
  // with "5e".
  const Case cases[] = {
      {"individual agency",
       "37001",
       "",
       "E1",
       "",
       u"5月",
       {},
       frmA11::Outcome::BackToCaller,
       "",
       true},
      {"individual agency's 累計",
       "37001",
       "",
       "",
       "",
       u"累計",
       {},
       frmA11::Outcome::BackToCaller,
       "",
       true},
      {"period of a subordinate",
       "37000",
       "B21",
       "E1",
       "37001",
       u"5月",
       {QStringLiteral("openConsolidatedEditing B 彙整資料 － 5 月份 － 當年度經常門")},
       frmA11::Outcome::Elsewhere,
       "5B21",
       false},
      {"period of a consolidating agency",
       "37000",
       "B21",
       "E1",
       "38000",
       u"5月",
       {QStringLiteral("openConsolidationMessages 彙整資料 － 彙整訊息 － 應付數")},
       frmA11::Outcome::Elsewhere,
       "13e",
       false},
      {"agency in a month table",
       "37000",
       "5B21",
       "E1",
       "",
       u"37005",
       {QStringLiteral("hideMainWindow"), QStringLiteral("openConsolidatedEditing B ")},
       frmA11::Outcome::Elsewhere,
       "5B21",
       false},
      {"own row of a month table",
       "37000",
       "5B21",
       "",
       "",
       u"37000",
       {QStringLiteral("openConsolidationMessages 彙整資料 － 彙整訊息 － 5 月份")},
       frmA11::Outcome::Elsewhere,
       "5e",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    prompter.clear();
    navigator.calls.clear();
    const QString agency = QString::fromLatin1(c.agency);
    const QString row = QString::fromUtf16(c.row);
    startAs(agency);
    OperationTags& tags = session->tags;
    tags.menA = QStringLiteral("A1");
    tags.menB = QString::fromLatin1(c.menB);
    tags.menE = QString::fromLatin1(c.menE);
    tags.menX = QString::fromLatin1(c.menX);
    // Five wrong by one in May.
    if (agency == QLatin1String("37001")) {
      setAmounts(QStringLiteral("B"), QStringLiteral("5月"), {{"TOTAL", 10}, {"A1", 9}});
      positionOn(QLatin1Char('B'), QStringLiteral("B"), row);
    } else if (tags.hasSelector()) {
      // When menX is set, 370005B gets a row named after it, and the shared recordset is built
      // from BuildAgencyPeriods over thirteen periods and moved to position 6.
      setAmounts(QStringLiteral("370005B"), tags.menX, {{"TOTAL", 10}, {"A1", 9}});
      BuildAgencyPeriods(*session, QLatin1Char('B'), session->sharedRecordset(QLatin1Char('B')),
                         13);
      session->sharedRecordset(QLatin1Char('B')).setAbsolutePosition(6);
    } else {
      setAmounts(QStringLiteral("370005B"), QStringLiteral("37005"), {{"TOTAL", 10}, {"A1", 9}});
      // The own row gets figures only when it is the row the form opens on.
      if (row == agency) setAmounts(QStringLiteral("370005B"), agency, {{"TOTAL", 10}, {"A1", 9}});
      positionOn(QLatin1Char('B'), QStringLiteral("370005B"), row, Recordset::Order::ByCode);
    }
    if (row == QStringLiteral("累計"))
      SumTotalRow(session->sharedRecordset(QLatin1Char('B')), *session);
    auto form = openForm(QLatin1Char('B'));
    ASSERT_EQ(quit(*form)->text(), frmA11::kCheckCaption);
    // As the opened window would see it: this form is gone, the recordset left to it.
    bool formShownMeanwhile = true;
    // Records whether the form was still visible at the moment the navigator was called.
    navigator.onCall = [&](const QString&) { formShownMeanwhile = form->isVisible(); };
    QTest::mouseClick(quit(*form), Qt::LeftButton);
    navigator.onCall = nullptr;
    QCoreApplication::processEvents();

    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_TRUE(prompter.shown()[0].message.text.startsWith(QStringLiteral("合計錯誤！！")));
    EXPECT_EQ(prompter.shown()[0].beepsBefore, 10);
    EXPECT_EQ(navigator.calls, c.calls);
    if (!c.calls.isEmpty()) {
      EXPECT_FALSE(formShownMeanwhile);
    }
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->outcome(), c.outcome);
    EXPECT_EQ(tags.menB, QString::fromLatin1(c.menBAfter));
    // menE is cleared in every case.
    EXPECT_TRUE(tags.menE.isEmpty());
    if (agency == QLatin1String("37001")) {
      EXPECT_EQ(tags.menA, QStringLiteral("A1"));
    }
    EXPECT_EQ(session->sharedRecordset(QLatin1Char('B')).isOpen(), c.recordsetOpen);
    // Nothing was stored.
    EXPECT_EQ(prompter.totalBeeps(), 10);
  }
}

class ConsolidatedEntryTest : public EntryFormTest {
 protected:
  // The consolidating agency 37000 edits table 370003B with menB "3B21". 36001 has 50 and 37005
  // has an empty row.
  void SetUp() override {
    startAs(QStringLiteral("37000"));
    session->tags.menB = QStringLiteral("3B21");
    setAmounts(kTable, QStringLiteral("36001"), {{"TOTAL", 50}, {"A1", 50}});
    setAmounts(kTable, QStringLiteral("37005"), {});
  }
  // The consolidation messages as "code key".
  QStringList messages() {
    QStringList found;
    for (const QVariantList& row :
         session->db().rows(QStringLiteral("SELECT Errcode, Errtable FROM ErrLog"))) {
      found.append(row[0].toString() + QLatin1Char(' ') + row[1].toString());
    }
    return found;
  }

  const QString kTable = QStringLiteral("370003B");
  const QString kCaller = QStringLiteral("彙整資料 － 3 月份 － 當年度經常門");
};

TEST_F(ConsolidatedEntryTest, StoringRecordsTheRowAsCorrectAndSumsIntoTheOwnRowOnly) {
  // In code order 36001 comes first: it must keep its own figures.
  positionOn(QLatin1Char('B'), kTable, QStringLiteral("37005"), Recordset::Order::ByCode);
  auto form = openForm(QLatin1Char('B'), kCaller);
  EXPECT_EQ(form->windowTitle(), kCaller + QStringLiteral(" － 37005資料"));
  // Opening the row already logs a code-0 message for key 370053b. The log is then emptied so the
  // store's own message can be seen.
  EXPECT_EQ(messages(), QStringList{QStringLiteral("0 370053b")});
  session->db().execute(QStringLiteral("DELETE FROM ErrLog"));
  type(*form, 1, QStringLiteral("70"));
  type(*form, 0, QStringLiteral("70"));
  QTest::mouseClick(quit(*form), Qt::LeftButton);
  EXPECT_EQ(messages(), QStringList{QStringLiteral("0 370053b")});
  EXPECT_EQ(amount(kTable, QStringLiteral("37005"), "TOTAL"), 70.0);
  EXPECT_EQ(amount(kTable, QStringLiteral("36001"), "TOTAL"), 50.0);
  // The own row sums the subordinates: 50 from 36001 plus 70 from 37005 makes 120.
  EXPECT_EQ(amount(kTable, QStringLiteral("37000"), "TOTAL"), 120.0);
  EXPECT_EQ(form->outcome(), frmA11::Outcome::BackToCaller);
  // Unlike the individual agency's form, storing here closes the shared recordset.
  EXPECT_FALSE(session->sharedRecordset(QLatin1Char('B')).isOpen());
}

TEST_F(ConsolidatedEntryTest, AFailedStoreWritesNothingAndKeepsTheFormOpen) {
  positionOn(QLatin1Char('B'), kTable, QStringLiteral("37005"), Recordset::Order::ByCode);
  auto form = openForm(QLatin1Char('B'), kCaller);
  type(*form, 1, QStringLiteral("70"));
  type(*form, 0, QStringLiteral("70"));
  // The message cannot be written: the row is not stored either.
  session->db().execute(QStringLiteral(
      "CREATE TRIGGER refuse BEFORE INSERT ON ErrLog BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  QTest::mouseClick(quit(*form), Qt::LeftButton);
  session->db().execute(QStringLiteral("DROP TRIGGER refuse"));
  EXPECT_EQ(
      prompter.texts(),
      QStringList{QStringLiteral("錯誤代碼：19\r\n錯誤訊息：資料不符合資料庫的限制（refused）")});
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(amount(kTable, QStringLiteral("37005"), "TOTAL"), 0.0);
  EXPECT_EQ(amount(kTable, QStringLiteral("37000"), "TOTAL"), 0.0);
  // Once the message can be written the row is stored.
  QTest::mouseClick(quit(*form), Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(amount(kTable, QStringLiteral("37005"), "TOTAL"), 70.0);
  EXPECT_EQ(amount(kTable, QStringLiteral("37000"), "TOTAL"), 120.0);
}

TEST_F(ConsolidatedEntryTest, AddModeStartsANewRowThatIsKeptOnlyWhenStored) {
  for (bool store : {false, true}) {
    SCOPED_TRACE(store ? "stored" : "left");
    session->db().execute(QStringLiteral("DELETE FROM ErrLog"));
    // A code in slot 0 puts the form into add mode for that code on table B, with every box
    // enabled and at 0.
    session->tags.addMarker[0] = QStringLiteral("37009");
    Recordset& rs = session->sharedRecordset(QLatin1Char('B'));
    rs.open(session->db(), TableName::parse(kTable), Recordset::Order::ByCode);
    rs.moveFirst();
    auto form = openForm(QLatin1Char('B'), kCaller);
    EXPECT_EQ(form->windowTitle(), kCaller + QStringLiteral(" － 新增 37009資料"));
    for (AmountBox* b : form->findChildren<AmountBox*>()) {
      EXPECT_TRUE(b->isEnabled());
      EXPECT_EQ(b->text(), QStringLiteral("0"));
    }
    if (store) {
      type(*form, 17, QStringLiteral("30"));
      type(*form, 0, QStringLiteral("30"));
    }
    // With nothing typed, this click leaves the form and no row is added.
    QTest::mouseClick(quit(*form), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(session->tags.addMarker[0].isEmpty());
    EXPECT_EQ(rowExists(kTable, QStringLiteral("37009")), store);
    if (store) {
      EXPECT_EQ(amount(kTable, QStringLiteral("37009"), "B8"), 30.0);
      // 80 is 36001's 50 plus the new 30, since 37005 is empty.
      EXPECT_EQ(amount(kTable, QStringLiteral("37000"), "TOTAL"), 80.0);
      EXPECT_EQ(messages(), QStringList{QStringLiteral("0 370093b")});
    } else {
      EXPECT_TRUE(messages().isEmpty());
    }
  }
}

}  // namespace
}  // namespace varnholt
