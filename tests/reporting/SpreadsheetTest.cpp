/*
 * Tests ExportSheet, which turns one source name into a worksheet appended to a Workbook, and
 * PrintOperations, which runs whole prints through the fixture's recording seams. The source
 * string picks the sheet: a month table by agency code, period and letter, a TEMP period list, a
 * not-imported list, a cumulative table, or an individual agency's single-letter table.
 * SpreadsheetTest reuses one workbook member, which exported() resets so each check sees only the
 * newest sheet. Written .xlsx files are read back by an external Python process and compared cell
 * by cell, together with the prompts shown, the files opened and the session tags left afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <functional>

#include "AgencyFixture.h"
#include "entry/TotalRows.h"
#include "exchange/AgencyLists.h"
#include "reporting/PrintOperations.h"
#include "spreadsheet/ExportSheet.h"
#include "spreadsheet/Workbook.h"
#include "spreadsheet/XlsxFile.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"

namespace varnholt {
namespace {

// An absent cell reads as an empty string here, so checks that must tell absence apart use isValid
// instead.
QString text(const Worksheet& sheet, int row, int column) {
  return sheet.cell(row, column).toString();
}

class SpreadsheetTest : public testing::AgencyFixture {
 protected:
  // The returned reference is only good until the next call, because the workbook is reset first
  // and the source is exported as sheet number 1.
  const Worksheet& exported(const QString& source) {
    workbook = Workbook();
    ExportSheet(workbook, source, 1, *session, clock);
    return workbook.sheets().front();
  }
  Workbook workbook;
};

// Source "3700013B" is the month table that addMonthRow(13, 'B') writes for agency 37000. The
// sheet has title lines in rows 1 to 4, headers in row 6 and data from row 7 on.
TEST_F(SpreadsheetTest, MonthTableSheet) {
  startAs(QStringLiteral("37000"));
  addMonthRow(13, QLatin1Char('B'), QStringLiteral("37001"),
              {{"TOTAL", 150}, {"A1", 100}, {"A2", 40}, {"A3", 50}, {"B8", -7}});

  const Worksheet& sheet = exported(QStringLiteral("3700013B"));

  EXPECT_EQ(sheet.name(), QStringLiteral("當年度經常門"));
  EXPECT_EQ(text(sheet, 1, 1), QStringLiteral("列印內容：應付數 當年度經常門"));
  EXPECT_EQ(text(sheet, 2, 1), QStringLiteral("列印日期：2017/4/5"));
  EXPECT_EQ(text(sheet, 3, 1), QStringLiteral("列印機關：測試機關"));
  EXPECT_EQ(text(sheet, 4, 1), QStringLiteral("單位：元"));
  EXPECT_EQ(text(sheet, 6, 1), QStringLiteral("機關代碼"));
  EXPECT_EQ(text(sheet, 6, 2), QStringLiteral("合計"));
  EXPECT_EQ(text(sheet, 6, 4), QStringLiteral("人事費－\n退休退職給付"));
  EXPECT_EQ(text(sheet, 6, 19), QStringLiteral("債務費"));
  // The header ends at column 19, so a month table sheet is 19 columns wide.
  EXPECT_FALSE(sheet.cell(6, 20).isValid());
  EXPECT_EQ(text(sheet, 7, 1), QStringLiteral("37000"));  // the own row, stored first
  EXPECT_EQ(text(sheet, 8, 1), QStringLiteral("37001"));
  // Numbers stay numbers.
  for (auto [column, value] : {std::pair{2, 150}, {3, 100}, {4, 40}, {5, 50}, {19, -7}, {6, 0}}) {
    const QVariant cell = sheet.cell(8, column);
    EXPECT_NE(cell.typeId(), QMetaType::QString) << column;
    EXPECT_EQ(cell.toDouble(), value) << column;
  }

  struct Title {
    const char* source;
    QString printed;
    QString name;
  };
  // The sheet name follows the letter alone. The printed title follows the period: 1 to 12 give a
  // month title, 13 gives the payables title. Periods 3 and 10 show that the period part has one
  // or two digits.
  for (const Title& t :
       {Title{"370003B", QStringLiteral("3 月份 － 當年度經常門"), QStringLiteral("當年度經常門")},
        Title{"3700010A", QStringLiteral("10 月份 － 當年度資本門"),
              QStringLiteral("當年度資本門")},
        Title{"3700012D", QStringLiteral("12 月份 － 以前年度經常門"),
              QStringLiteral("以前年度經常門")},
        Title{"3700013C", QStringLiteral("應付數 以前年度資本門"),
              QStringLiteral("以前年度資本門")}}) {
    const Worksheet& other = exported(QString::fromLatin1(t.source));
    EXPECT_EQ(text(other, 1, 1), QStringLiteral("列印內容：") + t.printed);
    EXPECT_EQ(other.name(), t.name);
  }
}

// The period list puts the cumulative row at row 7 and period p at row 7 + p, so month 2 is row 9,
// month 12 is row 19 and the payables period is row 20, with nothing after it. The cumulative
// amount 9 + 4 = 13 shows that SumTotalRow ran before the export.
TEST_F(SpreadsheetTest, PeriodListShowsThePayablesRowAsSuch) {
  startAs(QStringLiteral("37000"));
  addMonthRow(13, QLatin1Char('A'), QStringLiteral("37001"), {{"TOTAL", 9}, {"A1", 9}});
  addMonthRow(2, QLatin1Char('A'), QStringLiteral("37001"), {{"TOTAL", 4}, {"A1", 4}});
  session->tags.menX = QStringLiteral("37001");
  Recordset periods;
  // BuildAgencyPeriods works on the agency set in tags.menX just above, which is also what the
  // sheet title prints.
  BuildAgencyPeriods(*session, QLatin1Char('A'), periods, 13);
  SumTotalRow(periods, *session);

  const Worksheet& sheet = exported(QStringLiteral("TEMPA"));

  EXPECT_EQ(sheet.name(), QStringLiteral("當年度資本門"));
  EXPECT_EQ(text(sheet, 1, 1), QStringLiteral("列印內容：37001"));
  EXPECT_EQ(text(sheet, 6, 1), QStringLiteral("機關代碼"));
  EXPECT_EQ(text(sheet, 7, 1), QStringLiteral("累計"));
  EXPECT_EQ(sheet.cell(7, 2).toDouble(), 13);
  EXPECT_EQ(text(sheet, 9, 1), QStringLiteral("2月"));
  EXPECT_EQ(text(sheet, 19, 1), QStringLiteral("12月"));
  EXPECT_EQ(text(sheet, 20, 1), QStringLiteral("應付數"));
  EXPECT_EQ(sheet.cell(20, 2).toDouble(), 9);
  EXPECT_FALSE(sheet.cell(21, 1).isValid());
}

// A single-letter source is the individual agency's own table. Its header starts with blank
// padding instead of the code column, and it ends at column 12, not 19.
TEST_F(SpreadsheetTest, IndividualAgencyTable) {
  startAs(QStringLiteral("37001"));
  const Worksheet& sheet = exported(QStringLiteral("D"));
  EXPECT_EQ(sheet.name(), QStringLiteral("以前年度經常門"));
  EXPECT_EQ(text(sheet, 1, 1), QStringLiteral("列印內容：37001 以前年度經常門"));
  EXPECT_EQ(text(sheet, 6, 1), QStringLiteral("　　"));
  EXPECT_EQ(text(sheet, 6, 12), QStringLiteral("債務費"));
  EXPECT_EQ(text(sheet, 7, 1), QStringLiteral("累計"));
  EXPECT_EQ(text(sheet, 20, 1), QStringLiteral("應付數"));
}

// The units are added out of code order, and the list comes out sorted by code. The consolidating
// agency 37000 itself is not listed.
TEST_F(SpreadsheetTest, ListsOfAgenciesNotImported) {
  startAs(QStringLiteral("37000"));
  addUnit(QStringLiteral("37002"), QStringLiteral("乙機關"), QStringLiteral("1"),
          QStringLiteral("13"));
  addUnit(QStringLiteral("37001"), QStringLiteral("甲機關"), QStringLiteral("1"),
          QStringLiteral("13"));
  ExpectedAgencies(db(), 13);
  MissingAgencies(db(), QStringLiteral("37000"), 13, QLatin1Char('A'));

  const Worksheet& sheet = exported(QStringLiteral("NotIn13A"));
  EXPECT_EQ(sheet.name(), QStringLiteral("當年度資本門"));
  EXPECT_EQ(text(sheet, 1, 1),
            QStringLiteral("列印內容：應付數 未匯入資料的所屬機關清單 － 當年度資本門"));
  EXPECT_FALSE(sheet.cell(4, 1).isValid());
  EXPECT_EQ(text(sheet, 6, 1), QStringLiteral("機關代碼"));
  EXPECT_EQ(text(sheet, 6, 2), QStringLiteral("機關名稱"));
  EXPECT_EQ(text(sheet, 7, 1), QStringLiteral("37001"));
  EXPECT_EQ(text(sheet, 7, 2), QStringLiteral("甲機關"));
  EXPECT_EQ(text(sheet, 8, 1), QStringLiteral("37002"));
  // Three title cells, two header cells and four data cells (two agencies by two columns) make
  // nine. There is no unit line, which row 4 confirms.
  EXPECT_EQ(sheet.cells().size(), 3u + 2u + 4u);
}

// Emptying 370003C makes the month sheet empty, while NotIn3B is exported without any list being
// prepared. Each case then holds exactly four cells: three title lines and the no-data text in row
// 6, with no unit line and no header.
TEST_F(SpreadsheetTest, EmptySourceGivesTheTitlesAndTheNoDataText) {
  startAs(QStringLiteral("37000"));
  db().execute(QStringLiteral("DELETE FROM \"370003C\""));
  struct Case {
    const char* source;
    QString printed;
    QString noData;
  };
  for (const Case& c :
       {Case{"370003C", QStringLiteral("3 月份 － 以前年度資本門"),
             QStringLiteral("沒有資料：所有機關皆未完成匯入作業")},
        Case{"NotIn3B", QStringLiteral("3 月份 未匯入資料的所屬機關清單 － 當年度經常門"),
             QStringLiteral("沒有資料：所有資料皆已匯入完成")}}) {
    const Worksheet& sheet = exported(QString::fromLatin1(c.source));
    const Worksheet::Cells expected{
        {{1, 1}, QVariant(QString(QStringLiteral("列印內容：") + c.printed))},
        {{2, 1}, QVariant(QStringLiteral("列印日期：2017/4/5"))},
        {{3, 1}, QVariant(QStringLiteral("列印機關：測試機關"))},
        {{6, 1}, QVariant(c.noData)}};
    EXPECT_EQ(sheet.cells(), expected) << c.source;
  }
}

// The cumulative title names the month stored in tags.menX. The value "13" prints the payables
// label in its place, with a double space before it.
TEST_F(SpreadsheetTest, CumulativeSheetTitlesNameTheMonth) {
  startAs(QStringLiteral("37000"));
  for (const auto& [month, printed] :
       {std::pair{"3", QStringLiteral("列印內容：37000 及所屬機關 截至 3 月底 累計月資料")},
        std::pair{"13", QStringLiteral("列印內容：37000 及所屬機關  截至 應付數 累計月資料")}}) {
    session->tags.menX = QString::fromLatin1(month);
    const Worksheet& sheet = exported(QStringLiteral("37000C"));
    EXPECT_EQ(text(sheet, 1, 1), printed);
    EXPECT_EQ(sheet.name(), QStringLiteral("以前年度資本門"));
  }
}

// Dropping the table makes the first export fail. The sheet is still added with its name but no
// cells, no prompt is shown, and the next export, numbered 2, is written normally.
TEST_F(SpreadsheetTest, FailingSheetStopsSilentlyAndTheNextIsWritten) {
  startAs(QStringLiteral("37000"));
  db().execute(QStringLiteral("DROP TABLE \"370003A\""));
  ExportSheet(workbook, QStringLiteral("370003A"), 1, *session, clock);
  ExportSheet(workbook, QStringLiteral("370003D"), 2, *session, clock);
  ASSERT_EQ(workbook.sheets().size(), 2u);
  EXPECT_EQ(workbook.sheets()[0].name(), QStringLiteral("當年度資本門"));
  EXPECT_TRUE(workbook.sheets()[0].cells().empty());
  EXPECT_EQ(text(workbook.sheets()[1], 7, 1), QStringLiteral("37000"));
  EXPECT_TRUE(prompter.shown().empty());
}

// Reads an .xlsx file with Debian's openpyxl: sheet names in order and every non-empty cell.
QJsonArray readWithOpenpyxl(const QString& path) {
  // ensure_ascii=False together with writing UTF-8 bytes to stdout keeps the Chinese text intact
  // whatever the process locale is. Cells whose value is None are left out, so only filled cells
  // come back.
  static const char* script = R"(
import json, sys
from openpyxl import load_workbook
book = load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    cells = [[c.row, c.column, c.value] for row in sheet.iter_rows() for c in row if c.value is not None]
    sheets.append({"name": sheet.title, "cells": cells})
sys.stdout.buffer.write(json.dumps(sheets, ensure_ascii=False).encode("utf-8"))
)";
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"), QString::fromUtf8(script), path});
  // These are EXPECTs, not ASSERTs. On a timeout or a failing script the output does not parse,
  // the array comes back empty, and the callers' size checks report it.
  EXPECT_TRUE(python.waitForFinished(60000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Each table in kMenuOrder becomes one sheet of a single model, which is written to a file and
// read back. 123456789012 is too large for a 32-bit int, so the round trip must keep it exact.
TEST_F(SpreadsheetTest, WrittenWorkbookReadsBackAsTheModel) {
  startAs(QStringLiteral("37001"));
  setPeriodRow(QLatin1Char('B'), 3, {{"TOTAL", 123456789012}, {"A1", 123456789012}, {"A2", -5}});
  Workbook model;
  for (size_t i = 0; i < kMenuOrder.size(); ++i) {
    ExportSheet(model, QString(QLatin1Char(kMenuOrder[i])), static_cast<int>(i) + 1, *session,
                clock);
  }
  const QString path = folder.path(QStringLiteral("book.xlsx"));
  writeXlsx(model, path);

  const QJsonArray sheets = readWithOpenpyxl(path);
  ASSERT_EQ(sheets.size(), 4);
  for (qsizetype s = 0; s < sheets.size(); ++s) {
    const Worksheet& expected = model.sheets()[static_cast<size_t>(s)];
    const QJsonObject sheet = sheets[s].toObject();
    EXPECT_EQ(sheet.value(QStringLiteral("name")).toString(), expected.name());
    Worksheet::Cells read;
    for (const QJsonValue& cell : sheet.value(QStringLiteral("cells")).toArray()) {
      const QJsonArray c = cell.toArray();
      const QJsonValue value = c[2];
      // Every non-string JSON value is taken as a double, which is how numeric cells are compared
      // below.
      read[{c[0].toInt(), c[1].toInt()}] =
          value.isString() ? QVariant(value.toString()) : QVariant(value.toDouble());
    }
    // Equal counts mean the file holds no cells beyond the model's, so the lookups below only have
    // to check the model's cells.
    ASSERT_EQ(read.size(), expected.cells().size()) << s;
    for (const auto& [at, value] : expected.cells()) {
      // A cell missing from the file makes read[at] insert an invalid QVariant, which then fails
      // the type check.
      const QVariant got = read[at];
      if (value.typeId() == QMetaType::QString) {
        EXPECT_EQ(got.typeId(), QMetaType::QString) << at.first << "," << at.second;
        EXPECT_EQ(got.toString(), value.toString()) << at.first << "," << at.second;
      } else {
        EXPECT_EQ(got.typeId(), QMetaType::Double) << at.first << "," << at.second;
        EXPECT_EQ(got.toDouble(), value.toDouble()) << at.first << "," << at.second;
      }
    }
  }
  // The row of March of table B, as stored.
  EXPECT_EQ(model.sheets()[0].cell(10, 2).toDouble(), 123456789012.0);
  EXPECT_EQ(model.sheets()[0].cell(10, 4).toDouble(), -5.0);
}

class PrintOperationsTest : public testing::AgencyFixture {
 protected:
  PrintOperations operations() { return PrintOperations(seams()); }
};

// The individual agency prints all four tables into a TEMP folder that is recreated after being
// removed. It shows no prompt and clears tags.menC.
TEST_F(PrintOperationsTest, IndividualAgencyPrintsFourSheetsIntoTemp) {
  startAs(QStringLiteral("37001"));
  session->tags.menC = QStringLiteral("C3");
  // Removing TEMP first checks that the print creates the folder itself.
  folder.remove(QStringLiteral("TEMP"));  // an individual agency has none

  operations().printAllTables();

  ASSERT_EQ(desktop.openedFiles.size(), 1);
  const QFileInfo file(desktop.openedFiles.front());
  EXPECT_EQ(file.absolutePath(), folder.path(QStringLiteral("TEMP")));
  EXPECT_EQ(file.suffix(), QStringLiteral("xlsx"));
  const QJsonArray sheets = readWithOpenpyxl(file.filePath());
  QStringList names;
  for (const QJsonValue& sheet : sheets)
    names.append(sheet.toObject().value(QStringLiteral("name")).toString());
  EXPECT_EQ(names,
            (QStringList{QStringLiteral("當年度經常門"), QStringLiteral("當年度資本門"),
                         QStringLiteral("以前年度經常門"), QStringLiteral("以前年度資本門")}));
  EXPECT_TRUE(session->tags.menC.isEmpty());
  EXPECT_TRUE(prompter.shown().empty());

  // A second print never overwrites the first workbook, which may still be open.
  operations().printAllTables();
  ASSERT_EQ(desktop.openedFiles.size(), 2);
  EXPECT_NE(desktop.openedFiles[0], desktop.openedFiles[1]);
  EXPECT_TRUE(QFileInfo::exists(desktop.openedFiles[0]));
}

// The month rows are added out of code order, and printing the month rewrites 370003C in rowid
// order from 36001 to 37002. The third row is one more row the table holds besides the two added
// here. Both prompts beep 10 times first, and tags.menC and tags.menB are cleared.
TEST_F(PrintOperationsTest, ConsolidatingAgencyPrintsAResortedMonth) {
  startAs(QStringLiteral("37000"));
  for (char c : kMenuOrder) {
    addMonthRow(3, QLatin1Char(c), QStringLiteral("37002"));
    addMonthRow(3, QLatin1Char(c), QStringLiteral("36001"));
  }
  session->tags.menC = QStringLiteral("3C3");
  session->tags.menB = QStringLiteral("x");

  operations().printMonth(QStringLiteral("3"));

  EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("請按〔確定〕開始整理資料，請耐心等候。"),
                                           QStringLiteral("整理完成，請按〔確定〕進入 EXCEL。")}));
  for (const auto& shown : prompter.shown()) EXPECT_EQ(shown.beepsBefore, 10);
  const std::vector<QVariantList> order =
      db().rows(QStringLiteral("SELECT U_NO FROM \"370003C\" ORDER BY rowid"));
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0][0].toString(), QStringLiteral("36001"));
  EXPECT_EQ(order[2][0].toString(), QStringLiteral("37002"));
  EXPECT_EQ(desktop.openedFiles.size(), 1);
  EXPECT_TRUE(session->tags.menC.isEmpty());
  EXPECT_TRUE(session->tags.menB.isEmpty());
}

// Two month rows of table C for 37001 are summed into the cumulative row before printing: 6 + 4 =
// 10 on the fourth sheet, which is table C.
TEST_F(PrintOperationsTest, AgencyPeriodsArePrintedWithTheirTotals) {
  startAs(QStringLiteral("37000"));
  addMonthRow(2, QLatin1Char('C'), QStringLiteral("37001"), {{"TOTAL", 6}, {"B4", 6}});
  addMonthRow(13, QLatin1Char('C'), QStringLiteral("37001"), {{"TOTAL", 4}, {"B4", 4}});
  session->tags.menC = QStringLiteral("C3");

  operations().printAgencyPeriods(QStringLiteral("37001"));

  EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("請按〔確定〕開始整理資料，請耐心等候。"),
                                           QStringLiteral("整理完成，請按〔確定〕進入 EXCEL。")}));
  ASSERT_EQ(desktop.openedFiles.size(), 1);
  const QJsonArray sheets = readWithOpenpyxl(desktop.openedFiles.front());
  ASSERT_EQ(sheets.size(), 4);
  const QJsonObject c = sheets[3].toObject();
  EXPECT_EQ(c.value(QStringLiteral("name")).toString(), QStringLiteral("以前年度資本門"));
  Worksheet::Cells cells;
  for (const QJsonValue& cell : c.value(QStringLiteral("cells")).toArray()) {
    const QJsonArray a = cell.toArray();
    // toVariant keeps JSON numbers as doubles, so the amounts compare as numbers.
    cells[{a[0].toInt(), a[1].toInt()}] = a[2].toVariant();
  }
  auto at = [&cells](int row, int column) { return cells[std::pair{row, column}]; };
  EXPECT_EQ(at(1, 1).toString(), QStringLiteral("列印內容：37001"));
  EXPECT_EQ(at(7, 1).toString(), QStringLiteral("累計"));
  EXPECT_EQ(at(7, 2).toDouble(), 10);  // the periods summed before printing
  EXPECT_EQ(at(20, 1).toString(), QStringLiteral("應付數"));
  // Unlike the monthly list below, this print clears tags.menX.
  EXPECT_TRUE(session->tags.menX.isEmpty());
  EXPECT_TRUE(session->tags.menC.isEmpty());
}

// When the desktop cannot open the file, the one prompt gives its path after two CRLF pairs, and
// the file is kept.
TEST_F(PrintOperationsTest, WorkbookLeftForTheUserWhenNoProgramOpensIt) {
  startAs(QStringLiteral("37001"));
  desktop.succeed = false;
  operations().printAllTables();
  ASSERT_EQ(desktop.openedFiles.size(), 1);
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.texts().front(),
            QStringLiteral("無法啟動試算表軟體，請自行開啟下列檔案：\r\n\r\n") +
                desktop.openedFiles.front());
  EXPECT_TRUE(QFileInfo::exists(desktop.openedFiles.front()));
}

TEST_F(PrintOperationsTest, MissingDatabaseIsToldAndNothingIsPrinted) {
  struct Case {
    const char* name;
    std::function<void(PrintOperations&)> run;
    int messagesBefore;  // the cumulative print announces itself first
  };
  // The cumulative print shows its start message before it finds the database missing, so it
  // expects one prompt more than the others.
  const Case cases[] = {
      {"printAllTables", [](PrintOperations& o) { o.printAllTables(); }, 0},
      {"printMonth", [](PrintOperations& o) { o.printMonth(QStringLiteral("3")); }, 0},
      {"printAgencyPeriods",
       [](PrintOperations& o) { o.printAgencyPeriods(QStringLiteral("37001")); }, 0},
      {"printCumulative", [](PrintOperations& o) { o.printCumulative(QStringLiteral("3")); }, 1},
      {"printMonthlyList", [](PrintOperations& o) { o.printMonthlyList(QLatin1Char('B')); }, 0},
  };
  startAs(QStringLiteral("37000"));
  // The connection stays open; only the file is gone from the program folder.
  ASSERT_TRUE(QFile::rename(folder.path(QStringLiteral("tavo.mdb")),
                            folder.path(QStringLiteral("away.mdb"))));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintOperations o = operations();
    c.run(o);
    ASSERT_EQ(prompter.shown().size(), static_cast<size_t>(c.messagesBefore + 1));
    const Message& message = prompter.shown().back().message;
    EXPECT_EQ(message.text, QStringLiteral("無法找到 TAVO.MDB 資料庫"));
    EXPECT_EQ(message.title, QStringLiteral("Varnholt"));
    EXPECT_EQ(message.icon, Icon::None);
    EXPECT_TRUE(desktop.openedFiles.isEmpty());
    // Clearing the prompter makes each case count only its own prompts.
    prompter.clear();
  }
}

// The cumulative print uses its own start and end texts, puts the month in the first sheet's
// title, and clears tags.menX and tags.menC.
TEST_F(PrintOperationsTest, CumulativePrintTellsItsProgressAndClearsTheTags) {
  startAs(QStringLiteral("37000"));
  addUnit(QStringLiteral("37001"), QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("13"));
  session->tags.menC = QStringLiteral("3C4");

  operations().printCumulative(QStringLiteral("3"));

  EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("請按〔確定〕開始累計資料，請耐心等候。"),
                                           QStringLiteral("累計完成，請按〔確定〕進入 EXCEL。")}));
  ASSERT_EQ(desktop.openedFiles.size(), 1);
  const QJsonArray sheets = readWithOpenpyxl(desktop.openedFiles.front());
  ASSERT_EQ(sheets.size(), 4);
  const QJsonArray first = sheets[0].toObject().value(QStringLiteral("cells")).toArray();
  EXPECT_EQ(first[0].toArray()[2].toString(),
            QStringLiteral("列印內容：37000 及所屬機關 截至 3 月底 累計月資料"));
  EXPECT_TRUE(session->tags.menX.isEmpty());
  EXPECT_TRUE(session->tags.menC.isEmpty());
}

TEST_F(PrintOperationsTest, MonthlyListOfAConsolidatingAgencyPrintsThePeriodList) {
  startAs(QStringLiteral("37000"));
  session->tags.menX = QStringLiteral("37001");
  Recordset periods;
  // This fills the period list for the agency in tags.menX before the print.
  BuildAgencyPeriods(*session, QLatin1Char('D'), periods, 13);

  operations().printMonthlyList(QLatin1Char('D'));

  EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("請按〔確定〕開始整理資料，請耐心等候。"),
                                           QStringLiteral("整理完成，請按〔確定〕進入 EXCEL。")}));
  ASSERT_EQ(desktop.openedFiles.size(), 1);
  const QJsonArray sheets = readWithOpenpyxl(desktop.openedFiles.front());
  // The monthly list exports only the sheet of the given letter, D, instead of all four.
  ASSERT_EQ(sheets.size(), 1);
  EXPECT_EQ(sheets[0].toObject().value(QStringLiteral("name")).toString(),
            QStringLiteral("以前年度經常門"));
  EXPECT_EQ(session->tags.menX, QStringLiteral("37001"));  // the list window is still open
}

}  // namespace
}  // namespace varnholt
