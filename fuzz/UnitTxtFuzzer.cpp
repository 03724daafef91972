// Reads any bytes as UNIT.TXT. A list that reads is written record by record, as the program
// writes UNIT.TXT after every change, and read again, as another installation imports it: the
// same agencies must come back, with the same names (spaces around them aside), and with the
// same codes and periods wherever those are single-byte text that fits its field.

#include <QRegularExpression>

#include "FuzzSupport.h"
#include "agencies/UnitTxt.h"

using namespace varnholt;

namespace {

QByteArray written(const std::vector<AgencyRow>& rows) {
  QByteArray bytes;
  for (const AgencyRow& row : rows) {
    const QByteArray record = unittxt::record(row);
    fuzz::require(record.size() == unittxt::kRecordLength,
                  QStringLiteral("a record of %1 bytes was written").arg(record.size()));
    bytes += record;
  }
  return bytes;
}

// Whether the record holds `value` exactly: single-byte text, no spaces around it, at most
// `width` bytes. Anything else may be cut or lose its spaces on the way.
bool writtenAsItIs(const QString& value, int width) {
  static const QRegularExpression singleBytes(QStringLiteral("^[\\x00-\\x7f]*$"));
  return value.size() <= width && value == value.trimmed() && singleBytes.match(value).hasMatch();
}

void compare(const QString& what, const QString& read, const QString& expected,
             const QByteArray& record) {
  fuzz::require(read == expected, what + QStringLiteral(" changes from \"") + expected +
                                      QStringLiteral("\" to \"") + read + QStringLiteral("\" in ") +
                                      fuzz::escaped(record));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const unittxt::Content content = unittxt::read(fuzz::bytesOf(data, size));
  fuzz::require(content.ok() != content.rows.empty(),
                QStringLiteral("a refused file gave agencies, or a read one gave none"));
  if (!content.ok()) return 0;

  const QByteArray file = written(content.rows);
  const unittxt::Content reread = unittxt::read(file);
  fuzz::require(reread.ok(), QStringLiteral("a written list is refused: ") + reread.error +
                                 QStringLiteral("\n") + fuzz::escaped(file));
  fuzz::require(reread.rows.size() == content.rows.size(),
                QStringLiteral("a written list reads back with another number of agencies"));
  for (size_t i = 0; i < content.rows.size(); ++i) {
    const AgencyRow& was = content.rows[i];
    const AgencyRow& is = reread.rows[i];
    const QByteArray record =
        file.mid(static_cast<qsizetype>(i) * unittxt::kRecordLength, unittxt::kRecordLength);
    compare(QStringLiteral("the name"), is.name, was.name.trimmed(), record);
    if (writtenAsItIs(was.code, 5)) compare(QStringLiteral("the code"), is.code, was.code, record);
    if (writtenAsItIs(was.firstPeriod, 2)) {
      compare(QStringLiteral("the first period"), is.firstPeriod, was.firstPeriod, record);
    }
    if (writtenAsItIs(was.lastPeriod, 2)) {
      compare(QStringLiteral("the last period"), is.lastPeriod,
              reachesPayables(was.lastPeriod) ? QStringLiteral("13") : was.lastPeriod, record);
    }
  }
  return 0;
}
