#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace varnholt {

// Fixed-width comma-led records, the layout of every text file the system writes for other
// installations: the first field stands alone, every further field begins with "," and is
// padded on the right with spaces to its width (the comma counts), and the record ends with
// CR LF. Widths count CP950 bytes; a cut never splits a double-byte character.
class FixedRecordWriter {
 public:
  // The leading field, without a comma.
  FixedRecordWriter& first(const QString& text, int width);
  // A further field; `width` includes its comma.
  FixedRecordWriter& next(const QString& text, int width);
  // A further field holding a whole number in plain decimal form ("1500", "-200"), written
  // straight into the record: the figures of a large table file are millions of fields.
  FixedRecordWriter& nextNumber(qlonglong number, int width);

  // The record with CR LF appended.
  QByteArray record() const;
  // Appends the record with CR LF to `out`.
  void appendRecordTo(QByteArray& out) const;
  // Starts a new record, keeping the room of the last one.
  void clear();

  // Field indexes (0 = the leading field) whose text had a character without a CP950 form
  // ("?" stands for it) or was longer than its width and cut.
  const QList<int>& replacedFields() const { return replaced_; }
  const QList<int>& cutFields() const { return cut_; }

 private:
  void append(const QString& text, int width, bool comma);
  void appendEncoded(QByteArrayView bytes, int width, bool comma);

  QByteArray bytes_;
  int fieldCount_ = 0;
  QList<int> replaced_;
  QList<int> cut_;
};

// Splits a record written with the given widths (the line end excluded) back into its
// field texts, without the commas and without the padding spaces.
QStringList readFixedRecord(const QByteArray& record, const QList<int>& widths);

}  // namespace varnholt
