// Reads any bytes as a table file of each report table, line by line, as the import reads them.
// A line that reads without error, written again as a record of the same table, must make a
// record of the table's length that reads back to the same code and values wherever the writer
// says they fit; a line that does not read must say why.

#include <QVariantList>

#include "FuzzSupport.h"
#include "exchange/TableFileReader.h"
#include "exchange/TableFiles.h"

using namespace varnholt;

namespace {

void readAndWriteAgain(QChar letter, QByteArrayView line) {
  const ReportLine read = readReportLine(letter, line);
  const QByteArray text = line.toByteArray();
  if (read.error != ReportLine::Error::None) {
    fuzz::require(read.code.isEmpty() && read.values.empty(),
                  QStringLiteral("a refused line of table %1 kept fields: ").arg(letter) +
                      fuzz::escaped(text));
    return;
  }
  fuzz::require(read.code.size() == kCodeWidth,
                QStringLiteral("table %1 read the code %2 from ").arg(letter, read.code) +
                    fuzz::escaped(text));

  QVariantList values;
  for (double value : read.values) values.append(value);
  bool fits = false;
  const QByteArray written = reportRecord(letter, read.code, values, &fits);
  fuzz::require(
      written.size() == reportRecordLength(letter) && written.endsWith("\r\n"),
      QStringLiteral("table %1 wrote a record of %2 bytes").arg(letter).arg(written.size()));
  if (!fits) return;
  const ReportLine reread = readReportLine(letter, written);
  fuzz::require(reread.error == ReportLine::Error::None && reread.code == read.code &&
                    reread.values == read.values,
                QStringLiteral("a line of table %1 reads back otherwise from ").arg(letter) +
                    fuzz::escaped(written) + QStringLiteral(" than from ") + fuzz::escaped(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray file = fuzz::bytesOf(data, size);
  for (const char letter : {'A', 'B', 'C', 'D'}) {
    forEachTableFileLine(
        file, [&](QByteArrayView line) { readAndWriteAgain(QLatin1Char(letter), line); });
  }
  return 0;
}
