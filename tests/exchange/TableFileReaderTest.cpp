/*
 * Checks the table-file reader in three ways. A record written by reportRecord reads back through
 * readReportLine. A table shows which lines readReportLine refuses and with which
 * ReportLine::Error. forEachTableFileLine is fed one buffer to show how it splits a file into
 * lines.
 */
#include <gtest/gtest.h>

#include <QByteArrayList>

#include "exchange/TableFileReader.h"
#include "exchange/TableFiles.h"

namespace varnholt {
namespace {

// What the writer writes, the reader reads back.
TEST(TableFileReaderTest, ReadsBackWhatTheReportWriterWrites) {
  const QVariantList values{
      QVariant(-1500.0), 1000.0, QVariant(), 12345678901.0, -200.0, 0.0, 0.0, 0.0, 0.0, 0.0, 7.0};
  // The code is followed by eleven values. The empty QVariant reads back as 0, as the expectation
  // below shows.
  const QByteArray record = reportRecord(QLatin1Char('D'), QStringLiteral("37001"), values);
  ASSERT_EQ(record.size(), 152);
  // The writer got 'D' and the reader gets 'd', so here the table letter matches regardless of
  // case.
  const ReportLine line = readReportLine(QLatin1Char('d'), record);
  ASSERT_EQ(line.error, ReportLine::Error::None);
  EXPECT_EQ(line.code, QStringLiteral("37001"));
  EXPECT_EQ(line.values,
            (std::vector<double>{-1500, 1000, 0, 12345678901, -200, 0, 0, 0, 0, 0, 7}));
}

TEST(TableFileReaderTest, RefusesWhatIsNotARowOfTheTable) {
  // A row of table D has twelve fields: the code, the total and ten more amounts. A row with one
  // field fewer or one more fails with FieldCount.
  const QByteArray tenZeros = QByteArrayList(10, "0").join(',');
  struct Case {
    const char* what;
    QByteArray line;
    ReportLine::Error error;
    QString code;
  };
  // Codes are trimmed and padded to five digits, so " 1234 " gives "01234". Three digits or
  // letters give NotAgencyCode, and six digits give TooLong. The total may take 14 characters
  // counting the sign, but not 15. The amounts after it already fail at 13.
  const Case cases[] = {
      {"a row of table D", "37001,0," + tenZeros, ReportLine::Error::None, QStringLiteral("37001")},
      {"a code read as a number", " 1234 ,0," + tenZeros, ReportLine::Error::None,
       QStringLiteral("01234")},
      {"one field short",
       "37001,0," + QByteArrayList(9, "0").join(','),
       ReportLine::Error::FieldCount,
       {}},
      {"one field too many", "37001,0," + tenZeros + ",0", ReportLine::Error::FieldCount, {}},
      {"garbage", "garbage", ReportLine::Error::FieldCount, {}},
      {"a three-digit code", "370,0," + tenZeros, ReportLine::Error::NotAgencyCode, {}},
      {"a code of letters", "37OO1,0," + tenZeros, ReportLine::Error::NotAgencyCode, {}},
      {"a six-digit code", "370011,0," + tenZeros, ReportLine::Error::TooLong, {}},
      {"a fraction", "37001,1.5," + tenZeros, ReportLine::Error::NotWholeNumber, {}},
      {"a sign alone", "37001,-," + tenZeros, ReportLine::Error::NotWholeNumber, {}},
      {"a figure with a space inside",
       "37001,1 5," + tenZeros,
       ReportLine::Error::NotWholeNumber,
       {}},
      {"a quote", "37001,\"5\"," + tenZeros, ReportLine::Error::NotWholeNumber, {}},
      {"a total of 15 characters",
       "37001,123456789012345," + tenZeros,
       ReportLine::Error::TooLong,
       {}},
      {"a total of 14 characters", "37001,-1234567890123," + tenZeros, ReportLine::Error::None,
       QStringLiteral("37001")},
      {"an amount of 13 characters",
       "37001,0,1234567890123," + QByteArrayList(9, "0").join(','),
       ReportLine::Error::TooLong,
       {}},
  };
  for (const Case& c : cases) {
    const ReportLine line = readReportLine(QLatin1Char('D'), c.line);
    EXPECT_EQ(line.error, c.error) << c.what;
    EXPECT_EQ(line.code, c.code) << c.what;
    // A refused line leaves both code and values empty. An accepted one has eleven values.
    EXPECT_EQ(line.values.size(), c.error == ReportLine::Error::None ? 11u : 0u) << c.what;
  }
}

TEST(TableFileReaderTest, SplitsLinesAtEveryLineEndAndSkipsBlankOnes) {
  QByteArrayList lines;
  // Lines end at CR LF, LF or a lone CR. The whitespace-only line and the empty one are skipped.
  // The 0x1A byte ends the input, so "e" is never reported.
  forEachTableFileLine(QByteArrayView("a\r\nb\nc\r  \r\n\r\nd\x1a"
                                      "e\r\n"),
                       [&](QByteArrayView line) { lines.append(line.toByteArray()); });
  EXPECT_EQ(lines, (QByteArrayList{"a", "b", "c", "d"}));
}

}  // namespace
}  // namespace varnholt
