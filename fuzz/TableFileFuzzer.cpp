// Reads any bytes as a table file of each report table: record after record of that table's
// length, each split into its fields (the agency code, TOTAL, the amount columns). Every record
// gives one text per field; the texts, written again as a record of the same table, must make a
// record of the same length that reads back to the same texts wherever the writer says they fit.

#include <QList>

#include "FuzzSupport.h"
#include "common/FixedRecord.h"
#include "exchange/TableFiles.h"
#include "store/ReportLayout.h"

using namespace varnholt;

namespace {

// The field widths of a record of `letter`, the line end excluded.
QList<int> fieldWidths(QChar letter) {
  QList<int> widths{kCodeWidth, kTotalWidth};
  for (int i = 0; i < reportLayout(letter).amountCount(); ++i) widths.append(kAmountWidth);
  return widths;
}

void readAndWriteAgain(QChar letter, const QByteArray& file) {
  const int length = reportRecordLength(letter);
  const QList<int> widths = fieldWidths(letter);
  for (qsizetype at = 0; at < file.size(); at += length) {
    const QByteArray record = file.mid(at, length - 2);
    const QStringList fields = readFixedRecord(record, widths);
    fuzz::require(
        fields.size() == widths.size(),
        QStringLiteral("a record of table %1 gave %2 fields: ").arg(letter).arg(fields.size()) +
            fuzz::escaped(record));

    bool fits = false;
    const QVariantList values(fields.cbegin() + 1, fields.cend());
    const QByteArray written = reportRecord(letter, fields[0], values, &fits);
    fuzz::require(
        written.size() == length && written.endsWith("\r\n"),
        QStringLiteral("table %1 wrote a record of %2 bytes").arg(letter).arg(written.size()));
    if (!fits) continue;
    const QStringList reread = readFixedRecord(written.left(length - 2), widths);
    fuzz::require(reread == fields,
                  QStringLiteral("a record of table %1 reads back as ").arg(letter) +
                      fuzz::escaped(written) + QStringLiteral(" from ") + fuzz::escaped(record));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray file = fuzz::bytesOf(data, size);
  for (const char letter : {'A', 'B', 'C', 'D'}) readAndWriteAgain(QLatin1Char(letter), file);
  return 0;
}
