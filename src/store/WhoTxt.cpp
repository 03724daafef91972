/*
 * Converts agency settings to and from the fixed-width WHO.TXT record. record lays out six fields
 * through FixedRecordWriter, and outputWhoTxt writes that record, built from the stored WHO row,
 * in one atomic save. read accepts a file only when it is exactly one record ending in CR LF.
 */
#include "store/WhoTxt.h"

#include <QFile>
#include <QSaveFile>

#include "common/Failure.h"
#include "common/FixedRecord.h"
#include "common/ProgramFolder.h"

namespace varnholt::whotxt {

namespace {

// U_NO, ","+U_NAME, ","+U_PASSWORD, ","+E_MAIL, ","+W_NAME, ","+W_TEL; CR LF follows.
const QList<int> kWidths{5, 41, 6, 51, 17, 31};
// Indexed by the field numbers that replacedFields reports, and kept in the same order as kWidths.
const QStringList kColumns{QStringLiteral("U_NO"),       QStringLiteral("U_NAME"),
                           QStringLiteral("U_PASSWORD"), QStringLiteral("E_MAIL"),
                           QStringLiteral("W_NAME"),     QStringLiteral("W_TEL")};

}  // namespace

QByteArray record(const AgencySettings& settings, QStringList* replacedColumns) {
  FixedRecordWriter writer;
  // The widths add up to 151 bytes (5+41+6+51+17+31); the CR LF makes the 153 of kRecordLength.
  writer.first(settings.code, kWidths[0])
      .next(settings.name, kWidths[1])
      .next(QString(), kWidths[2])  // no secret leaves the database
      .next(settings.email, kWidths[3])
      .next(settings.contactName, kWidths[4])
      .next(settings.contactTel, kWidths[5]);
  if (replacedColumns != nullptr) {
    replacedColumns->clear();
    for (int field : writer.replacedFields()) replacedColumns->append(kColumns[field]);
  }
  return writer.record();
}

QStringList outputWhoTxt(Database& db, const ProgramFolder& folder) {
  QStringList replaced;
  const QByteArray bytes = record(readAgencySettings(db), &replaced);
  QSaveFile file(folder.path(ProgramFolder::Place::WhoTxt));
  // QSaveFile replaces WHO.TXT only on commit, so a failed open, short write or commit leaves any
  // earlier file as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw failures::fileAccess(QStringLiteral("outputWhoTxt"), file.fileName());
  }
  return replaced;
}

std::optional<AgencySettings> read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Asking for one byte more than a record makes a longer file fail the size check below.
  const QByteArray bytes = file.read(kRecordLength + 1);
  if (bytes.size() != kRecordLength || !bytes.endsWith("\r\n")) return std::nullopt;
  // The CR LF is cut off before the fields are split. The password field is read but not kept.
  const QStringList fields = readFixedRecord(bytes.left(kRecordLength - 2), kWidths);
  AgencySettings settings;
  settings.code = fields[0];
  settings.name = fields[1];
  settings.email = fields[3];
  settings.contactName = fields[4];
  settings.contactTel = fields[5];
  return settings;
}

}  // namespace varnholt::whotxt
