#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

#include "store/TableName.h"

namespace varnholt {

class Database;

// The client-side keyset cursor of the system: the rows of one table, read once in stored
// order (or in the order asked for), positioned by absolute row, with fields by position
// or name; the current row can be changed, added or deleted, each written through by rowid.
class Recordset {
 public:
  enum class Order { Stored, ByCode };  // rowid order, or U_NO order

  Recordset() = default;

  // Opens the rows of `table`, optionally only those matching `where` (a condition with
  // ?-parameters bound from `params`). A closed recordset is opened; an open one is
  // closed first.
  void open(Database& db, const TableName& table, Order order = Order::Stored,
            const QString& where = {}, const QVariantList& params = {});
  void close();
  bool isOpen() const { return db_ != nullptr; }
  // Reads the rows again with the same table, order and condition.
  void requery();

  const TableName& table() const { return *table_; }
  int recordCount() const { return static_cast<int>(rows_.size()); }
  int fieldCount() const { return static_cast<int>(columns_.size()); }
  const QStringList& fieldNames() const { return columns_; }
  // Position of a field name (ignoring case), or -1.
  int fieldIndex(const QString& name) const;

  // Positioning. BOF/EOF as the engine's cursors: before the first / after the last row.
  bool bof() const { return position_ < 0; }
  bool eof() const { return position_ >= recordCount(); }
  void moveFirst() { position_ = 0; }
  void moveLast() { position_ = recordCount() - 1; }
  void moveNext();
  void movePrevious();
  // 1-based position of the current row; 0 when there is none.
  int absolutePosition() const;
  void setAbsolutePosition(int position);

  // Fields of the current row (throw Failure 3021 when there is no current row).
  QVariant value(int field) const;
  QVariant value(const QString& field) const;
  // The numeric value of a field as a double (NULL and non-numbers read as 0).
  double number(int field) const;
  QString text(int field) const;
  void setValue(int field, const QVariant& value);
  void setValue(const QString& field, const QVariant& value);

  // Starts a new row after the last one; it becomes current. update() inserts it.
  void addNew();
  // Writes the changed fields of the current row (or inserts the new row).
  void update();
  void cancelUpdate();
  // Deletes the current row; the next row becomes current.
  void deleteCurrent();

 private:
  struct Row {
    qint64 rowid = 0;  // 0: added, not yet inserted
    QVariantList values;
    std::vector<bool> changed;
  };
  Row& current();
  const Row& current() const;
  int checkedField(int field) const;
  void reloadRow(Row& row);

  Database* db_ = nullptr;
  std::optional<TableName> table_;
  Order order_ = Order::Stored;
  QString where_;
  QVariantList params_;
  QStringList columns_;
  std::vector<Row> rows_;
  int position_ = 0;
};

}  // namespace varnholt
