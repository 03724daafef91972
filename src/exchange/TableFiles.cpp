#include "exchange/TableFiles.h"

#include <QDir>
#include <QSaveFile>

#include "common/Failure.h"
#include "common/FixedRecord.h"
#include "common/PathLookup.h"
#include "store/AgencyKind.h"
#include "store/AmountText.h"
#include "store/ColumnModel.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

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

}  // namespace

int reportRecordLength(QChar letter) {
  return kCodeWidth + kTotalWidth + kAmountWidth * reportLayout(letter).amountCount() + 2;
}

QByteArray reportRecord(QChar letter, const QString& code, const QVariantList& values, bool* fits) {
  const int amounts = reportLayout(letter).amountCount();
  FixedRecordWriter writer;
  writer.first(code, kCodeWidth).next(storedValueText(values.value(0)), kTotalWidth);
  for (int i = 1; i <= amounts; ++i) writer.next(storedValueText(values.value(i)), kAmountWidth);
  if (fits != nullptr) *fits = writer.cutFields().isEmpty() && writer.replacedFields().isEmpty();
  return writer.record();
}

QString tableFileName(const QString& agencyCode, int period, QChar letter) {
  return agencyCode + QString::number(period) + letter.toUpper() + QStringLiteral(".TXT");
}

TableFileSet layOutTableFiles(Database& db, const QString& agencyCode, QChar letter, int month) {
  const int valueCount = 1 + reportLayout(letter).amountCount();
  TableFileSet set;
  auto add = [&](TableFile& file, int period, const QString& code, const QVariantList& row) {
    bool fits = true;
    file.bytes += reportRecord(letter, code, row.mid(1, valueCount), &fits);
    if (!fits && !set.tooWide) set.tooWide = FieldTooWide{code, period, letter.toUpper()};
  };
  const QString stored = QStringLiteral(" ORDER BY rowid");
  if (isIndividualCode(agencyCode)) {
    const std::vector<QVariantList> rows =
        db.rows(QStringLiteral("SELECT * FROM ") + TableName::report(letter).quoted() + stored);
    for (int period = 1; period <= month && period < static_cast<int>(rows.size()); ++period) {
      TableFile file{tableFileName(agencyCode, period, letter), {}};
      add(file, period, agencyCode, rows[static_cast<size_t>(period)]);
      set.files.push_back(std::move(file));
    }
    return set;
  }
  for (int period = 1; period <= month; ++period) {
    TableFile file{tableFileName(agencyCode, period, letter), {}};
    for (const QVariantList& row :
         db.rows(QStringLiteral("SELECT * FROM ") +
                 TableName::month(agencyCode, period, letter).quoted() + stored)) {
      add(file, period, row[0].toString(), row);
    }
    set.files.push_back(std::move(file));
  }
  return set;
}

void WriteTableFiles(const QString& folder, const std::vector<TableFile>& files) {
  for (const TableFile& file : files) {
    const QString existing = findEntryIgnoringCase(folder, file.name);
    if (!existing.isEmpty() && existing != file.name)
      QFile::remove(folder + QLatin1Char('/') + existing);
    QSaveFile out(folder + QLatin1Char('/') + file.name);
    if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() ||
        !out.commit()) {
      throw Failure(75, QStringLiteral("WriteTableFiles"),
                    QStringLiteral("Path/File access error: ") + out.fileName());
    }
  }
}

bool CheckMonthTotals(Database& db, const QString& agencyCode, QChar letter, int month) {
  bool consistent = true;
  for (int period = 1; period <= month; ++period) {
    Recordset table;
    table.open(db, TableName::month(agencyCode, period, letter));
    table.moveFirst();
    while (!table.eof() && table.text(0) != agencyCode) table.moveNext();
    // At the end of the table there is no current row: the table lacks the own row (3021).
    const double total = table.number(1);
    std::vector<double> amounts;
    for (int c = 2; c < table.fieldCount(); ++c) amounts.push_back(table.number(c));
    if (!totalRuleHolds(letter.toUpper(), total, amounts)) consistent = false;
  }
  return consistent;
}

}  // namespace varnholt
