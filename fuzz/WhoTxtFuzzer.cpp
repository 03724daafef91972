// Reads any bytes as BACKUP/WHO.TXT. Settings that read are written as a record again: that
// record must have the record length and read back to settings that write the same bytes, so
// what the restore program learns from a file it wrote is what the file says.

#include <QDir>

#include "FuzzSupport.h"
#include "store/WhoTxt.h"

using namespace varnholt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString path = QDir(fuzz::scratchFolder()).filePath(QStringLiteral("WHO.TXT"));
  fuzz::writeFile(path, fuzz::bytesOf(data, size));
  const std::optional<AgencySettings> settings = whotxt::read(path);
  if (!settings) return 0;

  const QByteArray written = whotxt::record(*settings);
  fuzz::require(written.size() == whotxt::kRecordLength,
                QStringLiteral("a record of %1 bytes was written").arg(written.size()));
  fuzz::writeFile(path, written);
  const std::optional<AgencySettings> reread = whotxt::read(path);
  fuzz::require(reread.has_value(), QStringLiteral("a written record does not read back"));
  fuzz::require(whotxt::record(*reread) == written,
                QStringLiteral("a written record reads back as different settings"));
  return 0;
}
