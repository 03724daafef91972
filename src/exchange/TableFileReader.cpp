#include "exchange/TableFileReader.h"

#include <array>

#include "exchange/TableFiles.h"
#include "store/ReportLayout.h"

namespace varnholt {

namespace {

// The most fields a line of any report table has: the code, TOTAL and 17 amounts.
constexpr size_t kMaxFields = 19;

QByteArrayView trimmed(QByteArrayView field) {
  while (!field.isEmpty() && (field.front() == ' ' || field.front() == '\t'))
    field = field.sliced(1);
  while (!field.isEmpty() && (field.back() == ' ' || field.back() == '\t' || field.back() == '\r' ||
                              field.back() == '\n')) {
    field.chop(1);
  }
  return field;
}

bool allDigits(QByteArrayView text) {
  if (text.isEmpty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A signed whole number of at most `width` characters (sign included); empty reads as 0.
ReportLine::Error readAmount(QByteArrayView field, int width, double* value) {
  const QByteArrayView text = trimmed(field);
  if (text.isEmpty()) {
    *value = 0;
    return ReportLine::Error::None;
  }
  if (text.size() > width) return ReportLine::Error::TooLong;
  const bool negative = text.front() == '-';
  const QByteArrayView digits = negative || text.front() == '+' ? text.sliced(1) : text;
  if (!allDigits(digits)) return ReportLine::Error::NotWholeNumber;
  double number = 0;
  for (char c : digits) number = number * 10 + (c - '0');
  *value = negative ? -number : number;
  return ReportLine::Error::None;
}

}  // namespace

ReportLine readReportLine(QChar letter, QByteArrayView line) {
  const size_t wanted = static_cast<size_t>(reportLayout(letter).amountCount()) + 2;
  ReportLine result;
  // The code, TOTAL and at most 17 amounts; one more field than the table has tells enough.
  std::array<QByteArrayView, kMaxFields + 1> fields;
  size_t count = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= line.size() && count <= wanted; ++i) {
    if (i < line.size() && line[i] != ',') continue;
    fields[count++] = line.sliced(start, i - start);
    start = i + 1;
  }
  if (count != wanted) {
    result.error = ReportLine::Error::FieldCount;
    return result;
  }

  // The code was written as five digits without quotes: a reader may have taken it for a
  // number and dropped its leading zero.
  QByteArrayView code = trimmed(fields[0]);
  if (code.size() > kCodeWidth) {
    result.error = ReportLine::Error::TooLong;
    return result;
  }
  if (!allDigits(code) || code.size() < kCodeWidth - 1) {
    result.error = ReportLine::Error::NotAgencyCode;
    return result;
  }
  result.code = QString::fromLatin1(code);
  if (result.code.size() == kCodeWidth - 1) result.code.prepend(QLatin1Char('0'));

  result.values.resize(wanted - 1);
  for (size_t k = 1; k < wanted; ++k) {
    // The comma counts in the field's width.
    const int width = (k == 1 ? kTotalWidth : kAmountWidth) - 1;
    result.error = readAmount(fields[k], width, &result.values[k - 1]);
    if (result.error != ReportLine::Error::None) {
      result.values.clear();
      result.code.clear();
      return result;
    }
  }
  return result;
}

}  // namespace varnholt
