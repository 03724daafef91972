/*
 * Builds one record in bytes_ by writing each field in place at its full width, and notes by index
 * which fields were replaced or cut. readFixedRecord reverses the layout by slicing the record on
 * the same widths. first, next and nextNumber must be called in field order, since fieldCount_
 * gives each field its index. clear resets the writer for the next record.
 */
#include "common/FixedRecord.h"

#include <algorithm>
#include <charconv>
#include <cstring>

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
  // Plain decimal without locale; 24 bytes hold any signed 64-bit value. The digits are ASCII, so
  // they skip encoding and are never replaced.
  const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  appendEncoded(QByteArrayView(digits, end - digits), width, true);
  return *this;
}

void FixedRecordWriter::append(const QString& text, int width, bool comma) {
  bool replaced = false;
  const QByteArray bytes = cp950::encodeLossy(text, &replaced);
  // The index is noted before appendEncoded increments fieldCount_.
  if (replaced) replaced_.append(fieldCount_);
  appendEncoded(bytes, width, comma);
}

void FixedRecordWriter::appendEncoded(QByteArrayView bytes, int width, bool comma) {
  const qsizetype room = width - (comma ? 1 : 0);  // the comma is one byte, never cut
  QByteArray kept;
  if (bytes.size() > room) {
    cut_.append(fieldCount_);
    // Example: next("ABCDEFG", 5) leaves room 4, so the field is cut to "ABCD" and written as
    // ",ABCD".
    kept = cp950::cut(bytes.toByteArray(), room);
    bytes = kept;
  }
  // The field is written in place: a large table file is millions of fields.
  const qsizetype at = bytes_.size();
  // Doubling, with 256 bytes at least, keeps the cost of the many small appends low.
  if (bytes_.capacity() < at + width) bytes_.reserve(std::max<qsizetype>(256, 2 * (at + width)));
  bytes_.resize(at + width);
  char* out = bytes_.data() + at;
  if (comma) *out++ = ',';
  if (!bytes.isEmpty()) std::memcpy(out, bytes.data(), static_cast<size_t>(bytes.size()));
  // Pads the rest of the room: "AB" at width 5 with a comma becomes ",AB  ".
  std::memset(out + bytes.size(), ' ', static_cast<size_t>(room - bytes.size()));
  ++fieldCount_;
}

QByteArray FixedRecordWriter::record() const {
  return bytes_ + "\r\n";
}

void FixedRecordWriter::appendRecordTo(QByteArray& out) const {
  out += bytes_;
  out += "\r\n";
}

void FixedRecordWriter::clear() {
  bytes_.resize(0);  // keeps the room for the next record
  fieldCount_ = 0;
  replaced_.clear();
  cut_.clear();
}

QStringList readFixedRecord(const QByteArray& record, const QList<int>& widths) {
  QStringList fields;
  qsizetype at = 0;
  for (qsizetype i = 0; i < widths.size(); ++i) {
    // mid stops at the record's end, so a short record gives short or empty trailing fields.
    QByteArray field = record.mid(at, widths[i]);
    at += widths[i];
    if (i > 0 && field.startsWith(',')) field.remove(0, 1);
    while (field.endsWith(' ')) field.chop(1);
    fields.append(cp950::decode(field));
  }
  return fields;
}

}  // namespace varnholt
