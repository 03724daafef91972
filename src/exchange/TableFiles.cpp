#include "exchange/TableFiles.h"

#include <QDir>
#include <algorithm>
#include <charconv>
#include <cstring>

#include "common/Failure.h"
#include "common/FileOps.h"
#include "common/FixedRecord.h"
#include "common/PathLookup.h"
#include "store/AgencyKind.h"
#include "store/AmountText.h"
#include "store/ColumnModel.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

// Whole numbers below this print the same digits whether read as integers or as doubles.
constexpr qlonglong kExactWhole = qlonglong{1} << 53;

// A value as the default number-to-text conversion writes it.
QString storedValueText(const QVariant& value) {
  if (value.isNull()) return {};
  switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
      return plainAmount(value.toDouble());
    default:
      return value.toString();
  }
}

// The record, and the first field whose text it cannot hold (-1 when every one fits).
QByteArray layOutRecord(const QStringList& texts, int* firstTooWide) {
  FixedRecordWriter writer;
  writer.first(texts.value(0), kCodeWidth).next(texts.value(1), kTotalWidth);
  for (qsizetype i = 2; i < texts.size(); ++i) writer.next(texts[i], kAmountWidth);
  QList<int> bad = writer.cutFields() + writer.replacedFields();
  *firstTooWide = bad.isEmpty() ? -1 : *std::min_element(bad.cbegin(), bad.cend());
  return writer.record();
}

// The code and the value texts of a record: TOTAL and then the amount columns of `letter`.
QStringList recordTexts(QChar letter, const QString& code, const QVariantList& values) {
  const int amounts = reportLayout(letter).amountCount();
  QStringList texts{code};
  for (int i = 0; i <= amounts; ++i) texts.append(storedValueText(values.value(i)));
  return texts;
}

// The plain record of the current row of `row` (U_NO, TOTAL and `amounts` amounts) appended to
// `out`, laid out straight into its place: a large agency's files are millions of fields. Only
// for the usual row, a printable ASCII code and whole numbers (or nulls) that fit their fields;
// false, with `out` as it was, for any other, which the general writer lays out.
bool appendPlainRecord(QByteArray& out, const QString& code, const Statement& row, int amounts) {
  if (code.size() > kCodeWidth) return false;
  const qsizetype start = out.size();
  const qsizetype length = kCodeWidth + kTotalWidth + qsizetype{kAmountWidth} * amounts + 2;
  if (out.capacity() < start + length) out.reserve(std::max<qsizetype>(4096, 2 * (start + length)));
  out.resize(start + length);
  char* const record = out.data() + start;
  std::memset(record, ' ', static_cast<size_t>(length - 2));
  for (qsizetype i = 0; i < code.size(); ++i) {
    const char16_t c = code[i].unicode();
    if (c < 0x20 || c > 0x7e) {
      out.resize(start);
      return false;
    }
    record[i] = static_cast<char>(c);
  }
  char* field = record + kCodeWidth;
  for (int i = 0; i <= amounts; ++i) {
    const int width = i == 0 ? kTotalWidth : kAmountWidth;
    *field = ',';
    // to_chars writes the plain decimal form and fails when the room is too small; a null
    // leaves the field empty.
    const std::optional<qlonglong> whole = row.wholeNumber(1 + i);
    const bool laidOut = whole ? std::to_chars(field + 1, field + width, *whole).ec == std::errc()
                               : row.value(1 + i).isNull();
    if (!laidOut) {
      out.resize(start);
      return false;
    }
    field += width;
  }
  field[0] = '\r';
  field[1] = '\n';
  return true;
}

}  // namespace

int reportRecordLength(QChar letter) {
  return kCodeWidth + kTotalWidth + kAmountWidth * reportLayout(letter).amountCount() + 2;
}

QByteArray reportRecord(QChar letter, const QString& code, const QVariantList& values, bool* fits) {
  int firstTooWide = -1;
  const QByteArray record = layOutRecord(recordTexts(letter, code, values), &firstTooWide);
  if (fits != nullptr) *fits = firstTooWide < 0;
  return record;
}

QString tableFileName(const QString& agencyCode, int period, QChar letter) {
  return agencyCode + QString::number(period) + letter.toUpper() + QStringLiteral(".TXT");
}

TableFileSet layOutTableFiles(Database& db, const QString& agencyCode, QChar letter, int month) {
  TableFileSet set;
  const int amounts = reportLayout(letter).amountCount();
  FixedRecordWriter writer;
  // The record of `code` from the current row of `row` (U_NO, TOTAL and the amounts). Whole
  // numbers go into the record without a text on the way: a large agency's files are millions
  // of fields. The texts are made only for a field that does not fit.
  auto add = [&](TableFile& file, int period, const QString& code, const Statement& row) {
    if (appendPlainRecord(file.bytes, code, row, amounts)) return;
    writer.clear();
    writer.first(code, kCodeWidth);
    for (int i = 0; i <= amounts; ++i) {
      const int width = i == 0 ? kTotalWidth : kAmountWidth;
      const std::optional<qlonglong> whole = row.wholeNumber(1 + i);
      if (whole && *whole > -kExactWhole && *whole < kExactWhole) {
        writer.nextNumber(*whole, width);
      } else {
        writer.next(storedValueText(row.value(1 + i)), width);
      }
    }
    writer.appendRecordTo(file.bytes);
    const QList<int> bad = writer.cutFields() + writer.replacedFields();
    if (bad.isEmpty() || set.tooWide) return;
    QVariantList values;
    for (int i = 0; i <= amounts; ++i) values.append(row.value(1 + i));
    const int field = *std::min_element(bad.cbegin(), bad.cend());
    set.tooWide = FieldTooWide{code, period, letter.toUpper(), field,
                               recordTexts(letter, code, values)[field]};
  };
  const QString stored = QStringLiteral(" ORDER BY rowid");
  if (isIndividualCode(agencyCode)) {
    Statement rows =
        db.prepare(QStringLiteral("SELECT * FROM ") + TableName::report(letter).quoted() + stored);
    if (!rows.step()) return set;  // the first row is the year's total, never written
    for (int period = 1; period <= month && rows.step(); ++period) {
      TableFile file{tableFileName(agencyCode, period, letter), {}};
      add(file, period, agencyCode, rows);
      set.files.push_back(std::move(file));
    }
    return set;
  }
  for (int period = 1; period <= month; ++period) {
    TableFile file{tableFileName(agencyCode, period, letter), {}};
    // Row by row: a month table of a large agency holds thousands.
    Statement rows = db.prepare(QStringLiteral("SELECT * FROM ") +
                                TableName::month(agencyCode, period, letter).quoted() + stored);
    while (rows.step()) add(file, period, rows.value(0).toString(), rows);
    set.files.push_back(std::move(file));
  }
  return set;
}

void WriteTableFiles(const QString& folder, const std::vector<TableFile>& files) {
  for (const TableFile& file : files) {
    const QString existing = findEntryIgnoringCase(folder, file.name);
    if (!existing.isEmpty() && existing != file.name)
      QFile::remove(folder + QLatin1Char('/') + existing);
    // The files are packed and deleted again at once: written whole, not forced to the disk.
    const QString path = folder + QLatin1Char('/') + file.name;
    if (!writeWorkFile(path, file.bytes)) {
      throw failures::fileAccess(QStringLiteral("WriteTableFiles"), path);
    }
  }
}

bool CheckMonthTotals(Database& db, const QString& agencyCode, QChar letter, int month) {
  bool consistent = true;
  for (int period = 1; period <= month; ++period) {
    // The own rows only, in stored order: the first is the one the report checks.
    const TableName table = TableName::month(agencyCode, period, letter);
    Statement own = db.prepare(QStringLiteral("SELECT * FROM ") + table.quoted() +
                               QStringLiteral(" WHERE U_NO = ?1 ORDER BY rowid LIMIT 1"));
    own.bind(1, agencyCode);
    if (!own.step()) {
      throw Failure(3021, QStringLiteral("CheckMonthTotals"),
                    QStringLiteral("資料表 ") + table.text() + QStringLiteral(" 缺少機關 ") +
                        agencyCode + QStringLiteral(" 的合計列"));
    }
    std::vector<double> amounts;
    for (int c = 2; c < own.columnCount(); ++c) amounts.push_back(own.number(c));
    if (!totalRuleHolds(letter.toUpper(), own.number(1), amounts)) consistent = false;
  }
  return consistent;
}

}  // namespace varnholt
