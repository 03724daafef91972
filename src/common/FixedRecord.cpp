#include "common/FixedRecord.h"

#include "common/Cp950.h"

namespace varnholt {

FixedRecordWriter& FixedRecordWriter::first(const QString& text, int width) {
  bool replaced = false;
  QByteArray bytes = cp950::encodeLossy(text, &replaced);
  if (replaced) replaced_.append(fieldCount_);
  append(std::move(bytes), width);
  return *this;
}

FixedRecordWriter& FixedRecordWriter::next(const QString& text, int width) {
  bool replaced = false;
  QByteArray bytes = ',' + cp950::encodeLossy(text, &replaced);
  if (replaced) replaced_.append(fieldCount_);
  append(std::move(bytes), width);
  return *this;
}

void FixedRecordWriter::append(QByteArray bytes, int width) {
  if (bytes.size() > width) {
    cut_.append(fieldCount_);
    bytes = cp950::cut(bytes, width);
  }
  bytes_ += bytes;
  bytes_ += QByteArray(width - bytes.size(), ' ');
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
