#pragma once

#include <QChar>
#include <QString>

namespace varnholt {

class Database;
class TableName;

// The tables of the system's database.
namespace schema {

// The agency code of a system that has never been set up.
inline const QString kNotSetUpCode = QStringLiteral("99999");

// Creates every table of an empty database: the report tables A-D (empty), WHO with the one
// row "99999", UNIT, UNITTEMP, ALLIN, NOTIN, ErrLog and TEMPA-TEMPD. One transaction.
void createTables(Database& db);

// Creates a report-shaped table of the layout of `letter` under `name`: U_NO text, then TOTAL
// and the amount columns, numeric with default 0 (whole amounts of any 15 digits are exact).
void createReportShapedTable(Database& db, const TableName& name, QChar letter);

// Gives the connection a scratch table TEMP + letter of its own, in the engine's temporary
// schema, where it hides the database's table of that name. One agency's period list is
// gathered there for the moment: it is never written into the file, whose every commit has to
// reach the disk before it returns. Does nothing when the connection has it already.
void useConnectionScratchTable(Database& db, QChar letter);

// Writes the empty database that ships with the program to `path` (replacing nothing:
// an existing file is an error).
void writeEmptyDatabase(const QString& path);

}  // namespace schema
}  // namespace varnholt
