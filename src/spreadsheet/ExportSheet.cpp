/*
 * Fills one workbook sheet from a named source. recognise reads the table, the sheet title and the
 * print title off the source name, and it marks the NotIn agency lists. ExportSheet then writes
 * the heading cells, the column headers in row 6 and one row per stored record from row 7, all
 * read through the session's database.
 */
#include "spreadsheet/ExportSheet.h"

#include <vector>

#include "common/Clock.h"
#include "common/Failure.h"
#include "spreadsheet/Workbook.h"
#include "store/AgencyKind.h"
#include "store/ColumnModel.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/Session.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

const QString kNotInPrefix = QStringLiteral("NotIn");

struct Source {
  TableName table;
  QString title;    // the table title, the sheet's name
  QString printed;  // the print title in A1 after "列印內容："
  bool agencyList;  // a list of agencies not imported
};

Source recognise(const QString& name, const Session& session) {
  const QString& code = session.agency.code;
  // The last character picks the report layout: "370003B" and "NotIn3B" both take layout B's
  // title.
  const QString title = reportLayout(name.back()).title;
  if (name.startsWith(kNotInPrefix, Qt::CaseInsensitive)) {
    // The period lies between the prefix and the final letter: "NotIn3B" gives "3", and "NotIn13B"
    // gives "13", which takes the 應付數 wording instead of a month.
    const QString period = name.mid(kNotInPrefix.size(), name.size() - kNotInPrefix.size() - 1);
    const QString printed =
        period == QLatin1String("13")
            ? QString(QStringLiteral("應付數 未匯入資料的所屬機關清單 － ") + title)
            : QString(period + QStringLiteral(" 月份 未匯入資料的所屬機關清單 － ") + title);
    return {TableName::notIn(), title, printed, true};
  }
  const TableName table = TableName::parse(name);
  QString printed;
  // The branches are tried in order, so an individual agency's code wins over every name shape; a
  // name that fits none leaves the print title empty.
  if (isIndividualCode(code)) {
    printed = code + QLatin1Char(' ') + title;
  } else if (name.startsWith(QLatin1String("TEMP"), Qt::CaseInsensitive)) {
    printed = session.tags.menX;
  } else if (name.size() == 6) {
    printed = session.tags.menX == QLatin1String("13")
                  ? QString(code + QStringLiteral(" 及所屬機關  截至 應付數 累計月資料"))
                  : QString(code + QStringLiteral(" 及所屬機關 截至 ") + session.tags.menX +
                            QStringLiteral(" 月底 累計月資料"));
  } else if (name.size() == 7) {
    printed = name.mid(5, 1) + QStringLiteral(" 月份 － ") + title;
  } else if (name.size() == 8) {
    printed = name.mid(5, 2) == QLatin1String("13")
                  ? QString(QStringLiteral("應付數 ") + title)
                  : QString(name.mid(5, 2) + QStringLiteral(" 月份 － ") + title);
  }
  return {table, title, printed, false};
}

}  // namespace

void ExportSheet(Workbook& workbook, const QString& source, int sheetNumber, Session& session,
                 const Clock& clock) {
  Worksheet& sheet = workbook.sheet(sheetNumber);
  try {
    if (source.isEmpty()) return;
    const Source what = recognise(source, session);
    sheet.setName(what.title);

    Database& db = session.db();
    QStringList headers;
    std::vector<QVariantList> rows;
    if (what.agencyList) {
      headers = QStringList{QStringLiteral("機關代碼"), QStringLiteral("機關名稱")};
      // NOTIN holds only code and name, so two fixed headers cover its columns.
      rows = db.rows(QStringLiteral("SELECT U_NO, U_NAME FROM NOTIN ORDER BY rowid"));
    } else {
      headers = SetColumnCaptions(what.table.letter(), isConsolidatingCode(session.agency.code));
      rows = db.rows(QStringLiteral("SELECT * FROM ") + what.table.quoted() +
                     QStringLiteral(" ORDER BY rowid"));
    }

    sheet.setCell(1, 1, QString(QStringLiteral("列印內容：") + what.printed));
    sheet.setCell(
        2, 1,
        QString(QStringLiteral("列印日期：") + clock.today().toString(QStringLiteral("yyyy/M/d"))));
    sheet.setCell(3, 1, QString(QStringLiteral("列印機關：") + session.agency.name));
    if (rows.empty()) {
      sheet.setCell(6, 1, what.agencyList ? kAllImportedText : kNoDataText);
      return;
    }
    if (!what.agencyList) sheet.setCell(4, 1, QStringLiteral("單位：元"));
    const int columns = static_cast<int>(rows.front().size());
    // The first record's width bounds the headers: surplus captions are dropped, and columns past
    // the captions get none.
    for (int c = 0; c < columns && c < headers.size(); ++c) sheet.setCell(6, c + 1, headers[c]);
    int row = 7;
    for (const QVariantList& record : rows) {
      const QString label = record[0].toString();
      sheet.setCell(row, 1, label == QStringLiteral("13月") ? kPayablesLabel : label);
      for (int c = 1; c < record.size(); ++c) {
        // A null value leaves its cell empty rather than writing an empty value.
        if (!record[c].isNull()) sheet.setCell(row, c + 1, record[c]);
      }
      ++row;
    }
  } catch (const Failure&) {
    // The sheet stays as far as it was written; the next sheets are still attempted.
  }
}

}  // namespace varnholt
