#pragma once

#include <QString>

namespace varnholt {

class Clock;
class Session;
class Workbook;

// The lists of agencies not imported in `month` for the tables B, A, D, C on sheets 1-4: the
// expected agencies are listed once, the missing ones again before each sheet.
Workbook missingAgenciesWorkbook(Session& session, const Clock& clock, int month);

// The list of one table as NOTIN holds it now, on sheet 1; `pickerTag` is month + upper-case
// letter ("3B"). An empty workbook when the tag ends in no report letter.
Workbook pickedTableWorkbook(Session& session, const Clock& clock, const QString& pickerTag);

}  // namespace varnholt
