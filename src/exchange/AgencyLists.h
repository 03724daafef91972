#pragma once

#include <QChar>
#include <QString>

namespace varnholt {

class Database;

// The working lists of subordinate agencies for one period. They are scratch tables: their
// content is whatever the last call left, shared by every window and by the report archive.

// Refills ALLIN with the UNIT rows due in `month`: val(B_MON) <= month <= val(E_MON), in U_NO
// order. Text that does not start with a number counts as 0 (the engine's val()).
void ExpectedAgencies(Database& db, int month);

// Refills NOTIN with the ALLIN rows (as the last ExpectedAgencies left them) that have no row in
// the month table of `agencyCode`, `month` and report `letter`. A row with a wrong total is a
// row: its agency is not missing.
void MissingAgencies(Database& db, const QString& agencyCode, int month, QChar letter);

// The first table of `letters` (in their order) whose month table of `agencyCode` and `month`
// lacks a row of an agency due in `month`, as MissingAgencies would find it; a null QChar when
// none does. Reads only: the lists stay as they are.
QChar FirstTableMissingAgencies(Database& db, const QString& agencyCode, int month,
                                QStringView letters);

// Leaves the lists as a check of every table that found no agency missing: ALLIN refilled for
// `month`, NOTIN empty. One transaction.
void NoneMissing(Database& db, int month);

}  // namespace varnholt
