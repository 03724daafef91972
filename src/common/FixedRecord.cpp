#include "common/FixedRecord.h"

#include <charconv>

#include "common/Cp950.h"

namespace varnholt {

FixedRecordWriter& FixedRecordWriter::first(const QString& text, int width) {
  append(text, width, false);
  return *this;
}

FixedRecordWriter& FixedRecordWriter::next(const QString& text, int width) {
  append(text, width, true);
  return *this;
}

FixedRecordWriter& FixedRecordWriter::nextNumber(qlonglong number, int width) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  appendEncoded(QByteArrayView(digits, end - digits), width, true);
  return *this;
}

void FixedRecordWriter::append(const QString& text, int width, bool comma) {
  bool replaced = false;
  const QByteArray bytes = cp950::encodeLossy(text, &replaced);
  if (replaced) replaced_.append(fieldCount_);
  appendEncoded(bytes, width, comma);
}

void FixedRecordWriter::appendEncoded(QByteArrayView bytes, int width, bool comma) {
  if (bytes_.isEmpty()) bytes_.reserve(256);       // the longest records of the system fit
  const qsizetype room = width - (comma ? 1 : 0);  // the comma is one byte, never cut
  if (comma) bytes_ += ',';
  qsizetype written = bytes.size();
  if (written > room) {
    cut_.append(fieldCount_);
    const QByteArray kept = cp950::cut(bytes.toByteArray(), room);
    written = kept.size();
    bytes_ += kept;
  } else {
    bytes_ += bytes;
  }
  bytes_.append(room - written, ' ');
  ++fieldCount_;
}

QByteArray FixedRecordWriter::record() const {
  return bytes_ + "\r\n";
}

QStringList readFixedRecord(const QByteArray& record, const QList<int>& widths) {
  QStringList fields;
  qsizetype at = 0;
  for (qsizetype i = 0; i < widths.size(); ++i) {
    QByteArray field = record.mid(at, widths[i]);
    at += widths[i];
    if (i > 0 && field.startsWith(',')) field.remove(0, 1);
    while (field.endsWith(' ')) field.chop(1);
    fields.append(cp950::decode(field));
  }
  return fields;
}

}  // namespace varnholt
