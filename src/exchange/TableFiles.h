#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace varnholt {

class Database;

// The table files of the report archive: one per report table and month, named agency code +
// month + letter + ".TXT" ("370013B.TXT"), holding one fixed-width record per row.
//
// A record is the agency code (5 bytes), "," and TOTAL (15 bytes), then "," and each amount
// column in column order (13 bytes each), every field left-justified and padded with spaces,
// and CR LF: 243 bytes for table B, 191 for A and C, 152 for D. Values are written in the plain
// decimal form ("1500", "-200"); a null gives an empty field.

inline constexpr int kCodeWidth = 5;
inline constexpr int kTotalWidth = 15;
inline constexpr int kAmountWidth = 13;

// The record length of a report table's files, CR LF included.
int reportRecordLength(QChar letter);

// The record of one row: `values` holds TOTAL and then the amount columns. `fits` (when given)
// tells whether every value fits its field; a value that does not is cut.
QByteArray reportRecord(QChar letter, const QString& code, const QVariantList& values,
                        bool* fits = nullptr);

// "370013B.TXT"
QString tableFileName(const QString& agencyCode, int period, QChar letter);

struct TableFile {
  QString name;
  QByteArray bytes;
};

// A value that does not fit its field: the agency of the row, the month, the table, the field
// (0 the agency code, 1 TOTAL, 2 the first amount column, …) and the value's text.
struct FieldTooWide {
  QString agency;
  int period = 0;
  QChar letter;
  int field = 0;
  QString text;
};

struct TableFileSet {
  std::vector<TableFile> files;
  std::optional<FieldTooWide> tooWide;  // the first value found too wide
};

// The table files of report table `letter` for months 1..month, in memory. An individual
// agency's file k holds the (k + 1)-th row of its table (the row of month k; "累計" is never
// written) under the working agency code; a consolidating agency's file k holds every row of its
// month table k with the row's own code. Rows are read in stored order.
TableFileSet layOutTableFiles(Database& db, const QString& agencyCode, QChar letter, int month);

// Writes the files into `folder`, replacing files of the same names (letter case ignored).
// Raises Failure 75 when a file cannot be written.
void WriteTableFiles(const QString& folder, const std::vector<TableFile>& files);

// Whether the working agency's own row (the first row with its code) of each month table
// 1..month of `letter` holds the total rule. A month table without that row raises Failure 3021.
bool CheckMonthTotals(Database& db, const QString& agencyCode, QChar letter, int month);

}  // namespace varnholt
