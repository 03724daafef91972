#include "spreadsheet/XlsxFile.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>

#include "common/Failure.h"
#include "spreadsheet/Workbook.h"

namespace varnholt {

namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& why) {
  throw failures::fileAccess(QStringLiteral("writeXlsx"),
                             path + QStringLiteral("（") + why + QStringLiteral("）"));
}

QString errorText(lxw_error error) {
  return QString::fromUtf8(lxw_strerror(error));
}

// Column widths in character units, enough for the amounts and the wrapped headers.
constexpr double kCodeColumnWidth = 12;
constexpr double kAmountColumnWidth = 18;
// The height of one line of text in points.
constexpr double kLineHeight = 16;

}  // namespace

void writeXlsx(const Workbook& workbook, const QString& path) {
  const QByteArray file = QFile::encodeName(path);
  // libxlsxwriter stages each part in a temporary file; keep them beside the workbook.
  QByteArray stagingFolder = QFile::encodeName(QFileInfo(path).absolutePath());
  lxw_workbook_options options{};
  options.tmpdir = stagingFolder.data();
  lxw_workbook* book = workbook_new_opt(file.constData(), &options);
  if (book == nullptr) cannotWrite(path, QStringLiteral("cannot create the workbook"));

  lxw_format* wrapped = workbook_add_format(book);
  format_set_text_wrap(wrapped);

  lxw_error error = LXW_NO_ERROR;
  for (const Worksheet& sheet : workbook.sheets()) {
    const QByteArray name = sheet.name().toUtf8();
    lxw_worksheet* out = workbook_add_worksheet(book, name.constData());
    if (out == nullptr) {
      error = LXW_ERROR_SHEETNAME_ALREADY_USED;
      break;
    }
    int lastColumn = 1;
    std::map<int, int> lineCounts;  // row -> lines of its tallest wrapped text
    for (const auto& [at, value] : sheet.cells()) {
      const auto row = static_cast<lxw_row_t>(at.first - 1);
      const auto column = static_cast<lxw_col_t>(at.second - 1);
      lastColumn = std::max(lastColumn, at.second);
      switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
          error = worksheet_write_number(out, row, column, value.toDouble(), nullptr);
          break;
        default: {
          const QString text = value.toString();
          const QByteArray utf8 = text.toUtf8();
          const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
          if (lines > 1) lineCounts[at.first] = std::max(lineCounts[at.first], lines);
          error = worksheet_write_string(out, row, column, utf8.constData(),
                                         lines > 1 ? wrapped : nullptr);
          break;
        }
      }
      if (error != LXW_NO_ERROR) break;
    }
    if (error != LXW_NO_ERROR) break;
    // Spreadsheet programs do not grow a row for wrapped text by themselves.
    for (const auto& [row, lines] : lineCounts) {
      worksheet_set_row(out, static_cast<lxw_row_t>(row - 1), kLineHeight * lines, nullptr);
    }
    worksheet_set_column(out, 0, 0, kCodeColumnWidth, nullptr);
    if (lastColumn > 1) {
      worksheet_set_column(out, 1, static_cast<lxw_col_t>(lastColumn - 1), kAmountColumnWidth,
                           nullptr);
    }
  }
  const lxw_error closed = workbook_close(book);  // frees the workbook in every case
  if (error == LXW_NO_ERROR) error = closed;
  if (error != LXW_NO_ERROR) {
    QFile::remove(path);
    cannotWrite(path, errorText(error));
  }
}

}  // namespace varnholt
