/*
 * Keeps every row of one table in memory with its rowid, moves a position over them, and writes
 * single-row changes back by rowid. open stores the table, order and condition and calls requery,
 * which rebuilds the columns and rows. setValue marks fields changed, update writes only those,
 * and reloadRow then refreshes the row from the file. The position runs from -1 (BOF) to
 * recordCount (EOF).
 */
#include "store/Recordset.h"

#include "common/Failure.h"
#include "store/Database.h"

namespace varnholt {

namespace {

[[noreturn]] void noCurrentRecord() {
  throw Failure(3021, QStringLiteral("Recordset"),
                QStringLiteral("目前沒有記錄：已在第一筆之前或最後一筆之後，或目前的記錄已被刪除"));
}

QString quotedColumn(const QString& name) {
  return QLatin1Char('"') + name + QLatin1Char('"');
}

}  // namespace

void Recordset::open(Database& db, const TableName& table, Order order, const QString& where,
                     const QVariantList& params) {
  close();
  db_ = &db;
  table_ = table;
  order_ = order;
  where_ = where;
  params_ = params;
  // On a failed read the recordset is closed again, so it is never left open with stale or partial
  // rows.
  try {
    requery();
  } catch (...) {
    close();
    throw;
  }
}

void Recordset::close() {
  db_ = nullptr;
  table_.reset();
  columns_.clear();
  rows_.clear();
  position_ = 0;
}

void Recordset::requery() {
  // rowid comes first, so statement column c is field c - 1, which is why the loops below start at
  // 1.
  QString sql = QStringLiteral("SELECT rowid, * FROM ") + table_->quoted();
  if (!where_.isEmpty()) sql += QStringLiteral(" WHERE ") + where_;
  // ByCode breaks ties between equal U_NO values by rowid, so the order is the same at every
  // requery.
  sql += order_ == Order::ByCode ? QStringLiteral(" ORDER BY U_NO, rowid")
                                 : QStringLiteral(" ORDER BY rowid");
  Statement statement = db_->prepare(sql);
  statement.bindAll(params_);
  columns_.clear();
  for (int c = 1; c < statement.columnCount(); ++c) columns_.append(statement.columnName(c));
  rows_.clear();
  while (statement.step()) {
    Row row;
    row.rowid = statement.value(0).toLongLong();
    for (int c = 1; c < statement.columnCount(); ++c) row.values.append(statement.value(c));
    row.changed.assign(columns_.size(), false);
    rows_.push_back(std::move(row));
  }
  position_ = 0;
}

int Recordset::fieldIndex(const QString& name) const {
  for (int i = 0; i < columns_.size(); ++i) {
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

void Recordset::moveNext() {
  if (position_ < recordCount()) ++position_;
}

void Recordset::movePrevious() {
  // Stops at -1 (BOF), just as moveNext stops at recordCount (EOF).
  if (position_ >= 0) --position_;
}

int Recordset::absolutePosition() const {
  return bof() || eof() ? 0 : position_ + 1;
}

void Recordset::setAbsolutePosition(int position) {
  // The position is 1-based: position 3 of 5 rows sets position_ to 2, and 0 or 6 throws 3021.
  if (position < 1 || position > recordCount()) noCurrentRecord();
  position_ = position - 1;
}

Recordset::Row& Recordset::current() {
  if (bof() || eof()) noCurrentRecord();
  return rows_[static_cast<size_t>(position_)];
}

const Recordset::Row& Recordset::current() const {
  if (bof() || eof()) noCurrentRecord();
  return rows_[static_cast<size_t>(position_)];
}

int Recordset::checkedField(int field) const {
  if (field < 0 || field >= fieldCount()) {
    throw Failure(3265, QStringLiteral("Recordset"),
                  QStringLiteral("找不到所要求名稱或序數的欄位"));
  }
  return field;
}

QVariant Recordset::value(int field) const {
  return current().values[checkedField(field)];
}

QVariant Recordset::value(const QString& field) const {
  // An unknown name gives -1 from fieldIndex, which checkedField turns into Failure 3265.
  return value(checkedField(fieldIndex(field)));
}

double Recordset::number(int field) const {
  const QVariant v = value(field);
  if (v.isNull()) return 0;
  // Text goes through valueOfText, which reads only the leading number; integers and reals convert
  // directly.
  if (v.typeId() == QMetaType::QString) return valueOfText(v.toString());
  return v.toDouble();
}

QString Recordset::text(int field) const {
  const QVariant v = value(field);
  if (v.isNull()) return {};
  return v.toString();
}

void Recordset::setValue(int field, const QVariant& value) {
  Row& row = current();
  // The field is checked before its changed flag is set, so a bad index throws without touching
  // the row.
  row.values[checkedField(field)] = value;
  row.changed[static_cast<size_t>(field)] = true;
}

void Recordset::setValue(const QString& field, const QVariant& value) {
  setValue(checkedField(fieldIndex(field)), value);
}

void Recordset::addNew() {
  Row row;
  for (int i = 0; i < fieldCount(); ++i) row.values.append(QVariant());
  row.changed.assign(columns_.size(), false);
  rows_.push_back(std::move(row));
  position_ = recordCount() - 1;
}

void Recordset::update() {
  Row& row = current();
  QStringList names;
  QVariantList values;
  for (int i = 0; i < fieldCount(); ++i) {
    if (!row.changed[static_cast<size_t>(i)]) continue;
    names.append(quotedColumn(columns_[i]));
    values.append(row.values[i]);
  }
  // rowid 0 marks a row made by addNew. With no changed fields it is inserted with DEFAULT VALUES;
  // otherwise its changed fields are bound as ?1..?n in field order.
  if (row.rowid == 0) {
    QStringList marks;
    for (int i = 1; i <= names.size(); ++i) marks.append(QLatin1Char('?') + QString::number(i));
    QString sql = QStringLiteral("INSERT INTO ") + table_->quoted();
    if (names.isEmpty()) {
      sql += QStringLiteral(" DEFAULT VALUES");
    } else {
      sql += QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
             marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    db_->execute(sql, values);
    row.rowid = db_->lastInsertRowId();
    reloadRow(row);  // the defaults of the columns not given
  } else if (!names.isEmpty()) {
    QStringList assignments;
    for (int i = 0; i < names.size(); ++i) {
      assignments.append(names[i] + QStringLiteral("=?") + QString::number(i + 1));
    }
    // The rowid is bound last: with two changed fields the text ends "X"=?1,"Y"=?2 WHERE rowid=?3.
    values.append(row.rowid);
    db_->execute(QStringLiteral("UPDATE ") + table_->quoted() + QStringLiteral(" SET ") +
                     assignments.join(QLatin1Char(',')) + QStringLiteral(" WHERE rowid=?") +
                     QString::number(values.size()),
                 values);
    reloadRow(row);  // the values as the columns store them
  }
  // An existing row with no changes writes nothing, yet its flags are still cleared.
  row.changed.assign(columns_.size(), false);
}

void Recordset::cancelUpdate() {
  Row& row = current();
  if (row.rowid == 0) {
    rows_.erase(rows_.begin() + position_);
    // An unsaved row is simply dropped, and the position is clamped to recordCount, which means
    // EOF when the dropped row was the last one.
    position_ = std::min(position_, recordCount());
    return;
  }
  reloadRow(row);
  row.changed.assign(columns_.size(), false);
}

void Recordset::deleteCurrent() {
  Row& row = current();
  if (row.rowid != 0) {
    db_->execute(
        QStringLiteral("DELETE FROM ") + table_->quoted() + QStringLiteral(" WHERE rowid=?1"),
        {row.rowid});
  }
  // The position stays where it was, so the following row takes the current place, or EOF follows
  // when the last row was deleted.
  rows_.erase(rows_.begin() + position_);
}

void Recordset::reloadRow(Row& row) {
  // SELECT * without rowid, so statement column c lines up with field c. When the row no longer
  // exists, the old values are kept.
  Statement statement = db_->prepare(QStringLiteral("SELECT * FROM ") + table_->quoted() +
                                     QStringLiteral(" WHERE rowid=?1"));
  statement.bind(1, row.rowid);
  if (!statement.step()) return;
  for (int c = 0; c < fieldCount(); ++c) row.values[c] = statement.value(c);
}

}  // namespace varnholt
