#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <vector>

namespace varnholt {

// Reading back the table files of the report archive (TableFiles.h tells their layout): each
// line is the agency code, then TOTAL and the amount columns of the table, comma-separated, the
// spaces that pad each field ignored.

// One line read as the fields of a report table, or why it cannot be.
struct ReportLine {
  enum class Error {
    None,
    FieldCount,      // too few or too many fields for the table
    NotAgencyCode,   // the first field is not a code of five digits (four are taken with a "0")
    NotWholeNumber,  // an amount that is not a signed whole number
    TooLong,         // a value longer than its field can hold
  };
  Error error = Error::None;
  QString code;                // five digits
  std::vector<double> values;  // TOTAL, then the amount columns in column order
};

// Reads one line of a table file of report table `letter` (A, B, C, D in either case); the line
// end may be included. An empty field reads as 0, as the writer writes a null.
ReportLine readReportLine(QChar letter, QByteArrayView line);

// Calls `take(line)` for every line of a table file that holds anything besides spaces; lines end
// in CR LF, LF or CR. A DOS end-of-file mark (Ctrl-Z) and what follows it are ignored.
template <typename Take>
void forEachTableFileLine(QByteArrayView bytes, Take take) {
  qsizetype start = 0;
  const qsizetype size = bytes.size();
  auto blank = [](QByteArrayView line) {
    for (char c : line) {
      if (c != ' ' && c != '\t') return false;
    }
    return true;
  };
  for (qsizetype i = 0; i <= size; ++i) {
    const bool end = i == size || bytes[i] == '\x1a';
    if (!end && bytes[i] != '\n' && bytes[i] != '\r') continue;
    const QByteArrayView line = bytes.sliced(start, i - start);
    if (!blank(line)) take(line);
    if (end) return;
    start = i + 1;
  }
}

}  // namespace varnholt
