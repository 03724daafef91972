/*
 * Checks which names in DOWNLOAD ImportRules takes for an ordinary consolidating agency, an upper
 * consolidating agency and agency 99000, and what it reads out of an accepted table-file name.
 * Every case builds its own ImportRules from the own code, the upper flag, the chosen month and
 * the same UNIT list. Then it asks acceptsArchive or acceptedTableFile, depending on the case's
 * kind. Archive names put the five-digit code, the month, a sender letter and 106 before ".zip";
 * table-file names put the code, the month and a table letter before ".TXT".
 */
#include <gtest/gtest.h>

#include "consolidation/ImportRules.h"

namespace varnholt {
namespace {

// The names of DOWNLOAD against the three kinds of consolidating agency. UNIT holds the
// agencies below; 37002 reports only in months 1-6.
SubordinatePeriods unitList() {
  // Consolidating codes (ending in 000), individual codes of several groups and the leading-zero
  // code 01234 share one list, so each case is decided by the rules and not by a missing entry.
  SubordinatePeriods list;
  for (const char* code : {"37001", "38001", "37000", "38000", "63000", "64000", "99000", "10000",
                           "10100", "10800", "10900", "10901", "10010", "01234"}) {
    // The two strings are the first and last reporting month; "13" keeps every month the cases
    // use, month 13 included, inside each period.
    list.add(QString::fromLatin1(code), QStringLiteral("1"), QStringLiteral("13"));
  }
  // Added with months 1 to 6, so 37002 is taken for month 6 and refused for month 7, both for
  // archives and for table files.
  list.add(QStringLiteral("37002"), QStringLiteral("1"), QStringLiteral("6"));
  return list;
}

TEST(ImportRulesTest, ArchivesAndTableFilesByAgencyKind) {
  enum Kind { Archive, TableFile };
  // own is the importing agency, upper selects the upper-consolidator rules, month is the chosen
  // month, and taken is the expected answer.
  struct Case {
    const char* own;
    bool upper;
    int month;
    Kind kind;
    QString name;
    bool taken;
  };
  // Table files are taken for any month up to the chosen one ("370011B.TXT" with month 3), while
  // archives must carry the chosen month exactly; "3700103u106.zip" shows the month is not
  // zero-padded.
  const Case cases[] = {
      // An ordinary consolidating agency: its own group's individual agencies, the exact month.
      {"37000", false, 3, Archive, QStringLiteral("370013u106.zip"), true},
      {"37000", false, 3, Archive, QStringLiteral("370013甲106.zip"), true},  // any sender letter
      {"37000", false, 3, Archive, QStringLiteral("370012u106.zip"), false},  // another month
      {"37000", false, 3, Archive, QStringLiteral("370013u106.ZIP"), false},  // the year is exact
      {"37000", false, 3, Archive, QStringLiteral("370013u105.zip"), false},
      {"37000", false, 3, Archive, QStringLiteral("370093u106.zip"), false},  // not in UNIT
      {"37000", false, 3, Archive, QStringLiteral("380013u106.zip"), false},  // another group
      {"37000", false, 3, Archive, QStringLiteral("370003v106.zip"), false},  // its own
      {"37000", false, 7, Archive, QStringLiteral("370027u106.zip"), false},  // after its E_MON
      {"37000", false, 6, Archive, QStringLiteral("370026u106.zip"), true},
      {"37000", false, 13, Archive, QStringLiteral("3700113u106.zip"), true},
      {"37000", false, 3, Archive, QStringLiteral("3700103u106.zip"), false},  // not "3"
      {"37000", false, 3, Archive, QStringLiteral("37001 3u106.zip"), false},
      {"37000", false, 3, Archive, QStringLiteral("甲機關3u106.zip"), false},
      {"37000", false, 3, TableFile, QStringLiteral("370011B.TXT"), true},
      {"37000", false, 3, TableFile, QStringLiteral("370013d.txt"), true},
      {"37000", false, 3, TableFile, QStringLiteral("370014B.TXT"), false},  // after the month
      {"37000", false, 3, TableFile, QStringLiteral("370011E.TXT"), false},  // no such table
      {"37000", false, 3, TableFile, QStringLiteral("370011B.ZIP"), false},
      {"37000", false, 3, TableFile, QStringLiteral("WHO.TXT"), false},
      {"37000", false, 13, TableFile, QStringLiteral("3700113C.TXT"), true},
      {"37000", false, 13, TableFile, QStringLiteral("370027A.TXT"), false},  // after its E_MON
      // An upper consolidating agency: the consolidating agencies of other groups.
      {"63000", true, 3, Archive, QStringLiteral("370003v106.zip"), true},
      {"63000", true, 3, Archive, QStringLiteral("370013u106.zip"), false},
      {"63000", true, 3, Archive, QStringLiteral("640003m106.zip"), false},
      {"63000", true, 3, Archive, QStringLiteral("990003v106.zip"), false},
      {"63000", true, 3, TableFile, QStringLiteral("380002A.TXT"), true},
      {"63000", true, 3, TableFile, QStringLiteral("630002A.TXT"), false},
      // Agency 99000: not the consolidating agencies ending in 000 .. 800.
      {"99000", false, 3, Archive, QStringLiteral("100003v106.zip"), false},
      {"99000", false, 3, Archive, QStringLiteral("101003v106.zip"), false},
      {"99000", false, 3, Archive, QStringLiteral("108003v106.zip"), false},
      {"99000", false, 3, Archive, QStringLiteral("109003v106.zip"), true},
      {"99000", false, 3, Archive, QStringLiteral("109013u106.zip"), true},
      {"99000", false, 3, Archive, QStringLiteral("100103u106.zip"), true},
      {"99000", false, 3, TableFile, QStringLiteral("370011B.TXT"), true},
      {"99000", false, 3, TableFile, QStringLiteral("990001B.TXT"), false},
  };
  // A new ImportRules per case, since the own code, upper flag and month change between cases.
  for (const Case& c : cases) {
    const ImportRules rules(QString::fromLatin1(c.own), c.upper, c.month, unitList());
    // For table files only whether a name comes back counts here; its parts are checked in the
    // next test.
    const bool taken = c.kind == Archive ? rules.acceptsArchive(c.name)
                                         : rules.acceptedTableFile(c.name).has_value();
    EXPECT_EQ(taken, c.taken) << c.own << " month " << c.month << ": " << c.name.toStdString();
  }
}

TEST(ImportRulesTest, TakesATableFileApart) {
  // Month 13 is chosen so that a month-12 file is within range.
  const ImportRules rules(QStringLiteral("37000"), false, 13, unitList());
  const std::optional<TableFileName> parts =
      rules.acceptedTableFile(QStringLiteral("3700112B.TXT"));
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->agencyCode, QStringLiteral("37001"));
  EXPECT_EQ(parts->month, 12);
  // The letter comes back lower-case from "B", and messageKey joins code, month and that letter:
  // "37001" + "12" + "b" gives "3700112b".
  EXPECT_EQ(parts->letter, QLatin1Char('b'));
  EXPECT_EQ(parts->messageKey(), QStringLiteral("3700112b"));
}

}  // namespace
}  // namespace varnholt
