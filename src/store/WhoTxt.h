#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "store/Session.h"

namespace varnholt {

class Database;
class ProgramFolder;

// The settings backup file BACKUP/WHO.TXT: one 153-byte CP950 record mirroring the first WHO
// row, read by the restore program to learn the agency code. The password field never holds
// a secret (a comma and five spaces): nothing reads it and the file travels inside archives.
namespace whotxt {

inline constexpr int kRecordLength = 153;

// The record for these settings; `replacedColumns` receives the names of the columns whose
// text had characters without a CP950 form (written as "?").
QByteArray record(const AgencySettings& settings, QStringList* replacedColumns = nullptr);

// Writes the file from the first WHO row as stored; returns the columns with replaced
// characters (empty when the file holds every text exactly or cut at its width).
QStringList outputWhoTxt(Database& db, const ProgramFolder& folder);

// Reads the file; nothing when it is missing or not one record of the right length.
std::optional<AgencySettings> read(const QString& path);

}  // namespace whotxt
}  // namespace varnholt
