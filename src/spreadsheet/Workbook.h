#pragma once

#include <QString>
#include <QVariant>
#include <map>
#include <utility>
#include <vector>

namespace varnholt {

// One sheet of a workbook: a name and cells addressed by row and column, both 1-based (A1 is
// row 1, column 1). A cell holds a text (QString) or a number (qlonglong or double).
class Worksheet {
 public:
  explicit Worksheet(QString name) : name_(std::move(name)) {}

  const QString& name() const { return name_; }
  void setName(const QString& name) { name_ = name; }

  void setCell(int row, int column, const QVariant& value);
  // The cell's value; an invalid QVariant for an empty cell.
  QVariant cell(int row, int column) const;

  using Cells = std::map<std::pair<int, int>, QVariant>;  // (row, column) -> value
  const Cells& cells() const { return cells_; }

 private:
  QString name_;
  Cells cells_;
};

// The workbook handed to the user's spreadsheet program: sheets in order.
class Workbook {
 public:
  // Sheet `number` (1-based). Missing sheets up to it are added with the spreadsheet
  // program's default names "工作表1", "工作表2", ….
  Worksheet& sheet(int number);

  const std::vector<Worksheet>& sheets() const { return sheets_; }

 private:
  std::vector<Worksheet> sheets_;
};

}  // namespace varnholt
