#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "agencies/AgencyList.h"

namespace varnholt {

class Database;
class ProgramFolder;

// UNIT.TXT, the subordinate agency list as text for other installations: one 54-byte CP950
// record per agency, code (5), "," + name (41), "," + first period (3), "," + last period (3),
// CR LF. A last period "12" or "13" is written as "13".
namespace unittxt {

inline constexpr int kRecordLength = 54;

// The record of one agency.
QByteArray record(const AgencyRow& row);

// What a UNIT.TXT holds: its agencies in file order, or why it cannot be taken.
struct Content {
  std::vector<AgencyRow> rows;
  QString error;  // empty when the whole file was read
  bool ok() const { return error.isEmpty(); }
};

// Reads a UNIT.TXT: one agency per line, four comma-separated values (code, name, first and
// last period), spaces around a value dropped and a value in double quotes taken as it stands.
// A four-character code gets a leading "0" (a code that went through a number lost it); names
// are cut at 20 characters; periods are kept as written. Blank lines are skipped. A line that is
// not four values, a line that is not CP950 text, a quote left open or followed by more text, a
// name this file could not carry back (see agencyNameForm), a code or period holding a comma (in
// quotes), or a file without any agency is refused as a whole, with the reason.
Content read(const QByteArray& bytes);

}  // namespace unittxt

// Rewrites UNIT.TXT in the program folder from UNIT in table order, then keeps a copy as
// BACKUP/UNIT.TXT. Raises Failure when a file cannot be written.
void PutToTextFile(Database& db, const ProgramFolder& folder);

}  // namespace varnholt
