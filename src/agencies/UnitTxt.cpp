#include "agencies/UnitTxt.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <optional>

#include "common/Cp950.h"
#include "common/Failure.h"
#include "common/FileOps.h"
#include "common/FixedRecord.h"
#include "common/ProgramFolder.h"
#include "store/AgencyNames.h"
#include "store/Database.h"

namespace varnholt {

namespace unittxt {

namespace {

constexpr int kNameLength = 20;

// The values of one line. A value that opens with a double quote runs to the closing quote,
// commas included; nothing when a quote is left open or text other than spaces follows the
// closing quote, since the line then cannot say which value it means.
std::optional<QStringList> splitValues(const QString& line) {
  QStringList values;
  QString value;
  bool quoted = false;
  bool inQuotes = false;
  const auto finish = [&] {
    values.append(quoted ? value : value.trimmed());
    value.clear();
    quoted = false;
  };
  for (const QChar c : line) {
    if (inQuotes) {
      if (c == QLatin1Char('"')) {
        inQuotes = false;
      } else {
        value += c;
      }
    } else if (c == QLatin1Char('"') && !quoted && value.trimmed().isEmpty()) {
      value.clear();
      quoted = true;
      inQuotes = true;
    } else if (c == QLatin1Char(',')) {
      finish();
    } else if (!quoted) {
      value += c;
    } else if (!c.isSpace()) {
      return std::nullopt;
    }
  }
  if (inQuotes) return std::nullopt;
  finish();
  return values;
}

QString lineError(int number, const QString& what) {
  return QStringLiteral("UNIT.TXT 第 ") + QString::number(number) + QStringLiteral(" 行") + what;
}

}  // namespace

QByteArray record(const AgencyRow& row) {
  FixedRecordWriter writer;
  writer.first(row.code, 5)
      .next(row.name, 41)
      .next(row.firstPeriod, 3)
      .next(reachesPayables(row.lastPeriod) ? QStringLiteral("13") : row.lastPeriod, 3);
  return writer.record();
}

Content read(const QByteArray& bytes) {
  Content content;
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
  // CP950 trail bytes are never CR, LF, comma or quote, so the text can be split after decoding.
  const QStringList lines = cp950::decode(bytes).split(lineEnd);
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (line.trimmed().isEmpty()) continue;
    if (line.contains(QChar(QChar::ReplacementCharacter))) {
      content.rows.clear();
      content.error = lineError(i + 1, QStringLiteral("含有無法辨識的文字（不是 Big5 碼）"));
      return content;
    }
    const std::optional<QStringList> values = splitValues(line);
    if (!values) {
      content.rows.clear();
      content.error = lineError(i + 1, QStringLiteral("的雙引號「\"」未成對，或引號之後還有文字"));
      return content;
    }
    if (values->size() != 4) {
      content.rows.clear();
      content.error =
          lineError(i + 1, QStringLiteral("不是四個欄位（代碼、機關名稱、起始月份、截止月份）"));
      return content;
    }
    // A name this program could not write back into UNIT.TXT as it is never enters the list.
    if (const std::optional<QString> problem = agencyNameForm((*values)[1])) {
      content.rows.clear();
      content.error = lineError(i + 1, QStringLiteral("：") + *problem);
      return content;
    }
    // Neither could a code or period holding a comma in quotes: written back, the comma would
    // split the value.
    for (const QString& value : *values) {
      if (value.contains(QLatin1Char(','))) {
        content.rows.clear();
        content.error = lineError(i + 1, QStringLiteral("的欄位含有半形逗號「,」"));
        return content;
      }
    }
    AgencyRow row{(*values)[0], (*values)[1].left(kNameLength), (*values)[2], (*values)[3]};
    if (row.code.size() == 4) row.code.prepend(QLatin1Char('0'));
    content.rows.push_back(std::move(row));
  }
  if (content.rows.empty()) content.error = QStringLiteral("UNIT.TXT 沒有任何機關資料");
  return content;
}

}  // namespace unittxt

void PutToTextFile(Database& db, const ProgramFolder& folder) {
  QByteArray bytes;
  for (const QVariantList& row :
       db.rows(QStringLiteral("SELECT U_NO, U_NAME, B_MON, E_MON FROM UNIT ORDER BY rowid"))) {
    bytes += unittxt::record(
        {row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString()});
  }
  const QString path = folder.path(ProgramFolder::Place::UnitTxt);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw failures::fileAccess(QStringLiteral("PutToTextFile"), path);
  }
  folder.ensureFolder(ProgramFolder::Place::Backup);
  copyFileReplacing(path, folder.path(ProgramFolder::Place::BackupUnitTxt));
}

}  // namespace varnholt
