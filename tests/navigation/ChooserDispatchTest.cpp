/*
 * Checks ChooserDispatch, which takes the operation tags left by a menu entry, the agency code, an
 * upper-agency flag and the user's choice. It completes the tags in place, then makes the
 * navigator call for the operation. The cases table pairs the tags before and after with the calls
 * recorded. A second test checks that the tags are already completed when the call runs.
 */
#include <gtest/gtest.h>

#include "RecordingNavigator.h"
#include "navigation/ChooserDispatch.h"
#include "store/OperationTags.h"

namespace varnholt {
namespace {

TEST(ChooserDispatch, ReportArchiveNameNamesAgencyMonthSenderAndYear) {
  struct Case {
    const char* code;
    const char* month;
    bool upper;
    const char* name;
  };
  // Here 12345 gets the letter u, while 37000, 99000 and 63000 without the flag get v. 63000 with
  // the upper flag gets m. The month goes in unpadded, so month 3 of 12345 gives 123453u106.zip.
  for (const Case& c :
       {Case{"12345", "3", false, "123453u106.zip"}, Case{"12345", "13", false, "1234513u106.zip"},
        Case{"37000", "13", false, "3700013v106.zip"}, Case{"63000", "5", true, "630005m106.zip"},
        Case{"63000", "5", false, "630005v106.zip"},  // first run: no flag yet
        Case{"99000", "12", false, "9900012v106.zip"}}) {
    EXPECT_EQ(ChooserDispatch::reportArchiveName(QString::fromLatin1(c.code),
                                                 QString::fromLatin1(c.month), c.upper),
              QString::fromLatin1(c.name));
  }
}

// One "下一步": the tags as the menu left them, the choice, and what follows.
struct Case {
  const char* name;
  const char* code;
  OperationTags before;
  ChooserChoice choice;
  OperationTags after;  // menA, menB, menC, menE, menE5, menX and the editing tags compared
  // The recorded navigator calls, in order. hideMainWindow comes before each window that opens.
  // The report and print operations run without it.
  QStringList calls;
};

// Builds the tags as a menu entry leaves them. menA is always A1, so each case shows whether the
// operation clears it.
OperationTags tags(const char* menB, const char* menC, const char* menE) {
  OperationTags t;
  t.menA = QStringLiteral("A1");
  t.menB = QString::fromLatin1(menB);
  t.menC = QString::fromLatin1(menC);
  t.menE = QString::fromLatin1(menE);
  return t;
}

ChooserChoice month(int period) {
  ChooserChoice c;
  c.period = period;
  return c;
}

// Agency choices always carry period 2 with byAgency set and the chosen code.
ChooserChoice agency(const char* code) {
  ChooserChoice c = month(2);
  c.byAgency = true;
  c.agencyCode = QString::fromLatin1(code);
  return c;
}

// A messages choice records whether the month and the table were ticked, and the table entry's
// text.
ChooserChoice messages(int period, bool monthTicked, bool tableTicked, const QString& table) {
  ChooserChoice c = month(period);
  c.monthFiltered = monthTicked;
  c.tableFiltered = tableTicked;
  c.tableEntry = table;
  return c;
}

// Returns a changed copy, so a case can set one extra field on top of tags().
template <typename Change>
OperationTags with(OperationTags t, Change change) {
  change(t);
  return t;
}

// The C operations clear every tag, menA included, and pass the period and the archive name; C21
// mails through desktop and C22 through mailto. E5 writes the period and b into menE5. An agency
// choice writes its code into menX, and an empty code gives an empty argument.
std::vector<Case> cases() {
  const QString hide = QStringLiteral("hideMainWindow");
  OperationTags clearedAll;  // the in-place operations clear menA as well
  // B tags get the period in front, so B4 with period 13 becomes 13B4. B21, B22 and B23 also store
  // the period and table letter in editing[0], [1] and [2]. For B3 the tag is the period and a
  // table letter. An unticked month gives 13 whatever was chosen, and an unticked table gives e. A
  // typed name that is not an entry gives no letter, as in "7".
  return {
      {"B4 on payables",
       "37000",
       tags("B4", "", ""),
       month(13),
       tags("13B4", "", ""),
       {hide, QStringLiteral("openMissingAgencies")}},
      {"B1",
       "37000",
       tags("B1", "", ""),
       month(3),
       tags("3B1", "", ""),
       {hide, QStringLiteral("openImport")}},
      {"B21",
       "37000",
       tags("B21", "", ""),
       month(3),
       with(tags("3B21", "", ""), [](OperationTags& t) { t.editing[0] = QStringLiteral("3B"); }),
       {hide, QStringLiteral("openConsolidatedEditing B ")}},
      {"B22 on payables",
       "37000",
       tags("B22", "", ""),
       month(13),
       with(tags("13B22", "", ""), [](OperationTags& t) { t.editing[1] = QStringLiteral("13A"); }),
       {hide, QStringLiteral("openConsolidatedEditing A ")}},
      {"query E3 by month",
       "37000",
       tags("B23", "", "E3"),
       month(7),
       with(tags("7B23", "", "E3"), [](OperationTags& t) { t.editing[2] = QStringLiteral("7D"); }),
       {hide, QStringLiteral("openConsolidatedEditing D ")}},
      {"B3 unticked",
       "37000",
       tags("B3", "", ""),
       messages(7, false, false, QStringLiteral(" 當年度經常門")),
       tags("13e", "", ""),
       {hide, QStringLiteral("openConsolidationMessages ")}},
      {"B3 month 7 and prior-year capital",
       "37000",
       tags("B3", "", ""),
       messages(7, true, true, QStringLiteral(" 以前年度資本門")),
       tags("7c", "", ""),
       {hide, QStringLiteral("openConsolidationMessages ")}},
      {"B3 payables with the month ticked",
       "37000",
       tags("B3", "", ""),
       messages(13, true, true, QStringLiteral(" 當年度資本門")),
       tags("13a", "", ""),
       {hide, QStringLiteral("openConsolidationMessages ")}},
      {"B3 with a typed table name",
       "37000",
       tags("B3", "", ""),
       messages(7, true, true, QStringLiteral("經常門")),
       tags("7", "", ""),
       {hide, QStringLiteral("openConsolidationMessages ")}},
      {"C1",
       "37001",
       tags("", "C1", ""),
       month(3),
       clearedAll,
       {QStringLiteral("produceReport 3 370013u106.zip")}},
      {"C1 upper",
       "63000",
       tags("", "C1", ""),
       month(13),
       clearedAll,
       {QStringLiteral("produceReport 13 6300013m106.zip")}},
      {"C21",
       "37001",
       tags("", "C21", ""),
       month(2),
       clearedAll,
       {QStringLiteral("mailReport desktop 2 370012u106.zip")}},
      {"C22",
       "37000",
       tags("", "C22", ""),
       month(2),
       clearedAll,
       {QStringLiteral("mailReport mailto 2 370002v106.zip")}},
      {"C3 by month",
       "37000",
       tags("", "C3", ""),
       month(4),
       clearedAll,
       {QStringLiteral("printMonth 4")}},
      {"C4",
       "37000",
       tags("", "C4", ""),
       month(13),
       clearedAll,
       {QStringLiteral("printCumulative 13")}},
      {"E5 on December",
       "37000",
       tags("", "", "E5"),
       month(12),
       with(tags("", "", "E5"), [](OperationTags& t) { t.menE5 = QStringLiteral("12b"); }),
       {hide, QStringLiteral("openZeroTotals")}},
      {"query E2 by agency",
       "37000",
       tags("B22", "", "E2"),
       agency("37005"),
       with(tags("B22", "", "E2"), [](OperationTags& t) { t.menX = QStringLiteral("37005"); }),
       {hide, QStringLiteral("openMonthlyList A")}},
      {"C3 by agency",
       "37000",
       tags("", "C3", ""),
       agency("37005"),
       with(clearedAll, [](OperationTags& t) { t.menX = QStringLiteral("37005"); }),
       {QStringLiteral("printAgencyPeriods 37005")}},
      {"C3 by agency from an empty list",
       "37000",
       tags("", "C3", ""),
       agency(""),
       clearedAll,
       {QStringLiteral("printAgencyPeriods ")}},
  };
}

TEST(ChooserDispatch, CompletesTheTagsAndCallsTheOperation) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    OperationTags t = c.before;
    testing::RecordingNavigator navigator;
    const QString code = QString::fromLatin1(c.code);
    // The navigator fills both of the last two parameters. Only 63000 runs with the upper flag.
    ChooserDispatch(t, code, code == QLatin1String("63000"), navigator, navigator)
        .dispatch(c.choice);
    // Fields are compared one by one, so tags outside this list, such as monthlyList, are not
    // checked.
    EXPECT_EQ(t.menA, c.after.menA);
    EXPECT_EQ(t.menB, c.after.menB);
    EXPECT_EQ(t.menC, c.after.menC);
    EXPECT_EQ(t.menE, c.after.menE);
    EXPECT_EQ(t.menE5, c.after.menE5);
    EXPECT_EQ(t.menX, c.after.menX);
    EXPECT_EQ(t.editing, c.after.editing);
    EXPECT_EQ(navigator.calls, c.calls);
  }
}

TEST(ChooserDispatch, TheOperationHasTheCompletedTagsWhenItRuns) {
  OperationTags t = tags("B4", "", "");
  testing::RecordingNavigator navigator;
  QString seen;
  // onCall fires as openMissingAgencies is recorded, so seen holds menB at that moment. 5B4 shows
  // the period was written before the call.
  navigator.onCall = [&](const QString& call) {
    if (call == QLatin1String("openMissingAgencies")) seen = t.menB;
  };
  ChooserDispatch(t, QStringLiteral("37000"), false, navigator, navigator).dispatch(month(5));
  EXPECT_EQ(seen, QStringLiteral("5B4"));
}

}  // namespace
}  // namespace varnholt
