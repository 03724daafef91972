/*
 * Keeps sheet cells in a map keyed by (row, column), so a cell set twice keeps the last value and
 * cells() runs row by row.
 */
#include "spreadsheet/Workbook.h"

namespace varnholt {

void Worksheet::setCell(int row, int column, const QVariant& value) {
  cells_[{row, column}] = value;
}

QVariant Worksheet::cell(int row, int column) const {
  const auto found = cells_.find({row, column});
  return found == cells_.end() ? QVariant() : found->second;
}

Worksheet& Workbook::sheet(int number) {
  while (static_cast<int>(sheets_.size()) < number) {
    sheets_.emplace_back(QStringLiteral("工作表") + QString::number(sheets_.size() + 1));
  }
  return sheets_[static_cast<size_t>(number - 1)];
}

}  // namespace varnholt
