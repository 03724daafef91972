#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

#include "common/Failure.h"

struct sqlite3;
struct sqlite3_stmt;

namespace varnholt {

class TableName;

// A failure reported by the database engine: its result code, and as description what the code
// means followed by the engine's own text in parentheses ("檔案不是資料庫或已損壞（file is not a
// database）").
class DatabaseError : public Failure {
 public:
  DatabaseError(long code, const QString& engineText);
};

// One prepared statement. Outside values go in only as bound parameters.
class Statement {
 public:
  Statement(sqlite3* db, const QString& sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;

  // Binds 1-based parameters: null, text, whole numbers, doubles (whole doubles are stored
  // as exact integers).
  void bind(int index, const QVariant& value);
  void bindAll(const QVariantList& values);
  // The same without a QVariant on the way, for statements run many times. A null QString
  // binds empty text, as it does through a QVariant.
  void bind(int index, QStringView text);
  void bind(int index, const QString& text) { bind(index, QStringView(text)); }
  void bind(int index, double number);
  void bind(int index, qint64 number);
  void bind(int index, int number) { bind(index, qint64{number}); }
  void bindNull(int index);

  // Runs one step; true while a row is available.
  bool step();
  // Makes the statement ready to run again, its parameters unbound.
  void reset();
  // The same with the parameters still bound, for a caller that binds each of them anew.
  void restart();

  int columnCount() const;
  QString columnName(int column) const;
  // NULL gives an invalid QVariant; integers come as qlonglong, reals as double, text as QString.
  QVariant value(int column) const;
  // The column read as an amount, as Recordset::number reads a field: NULL as 0, numbers as
  // stored, text through valueOfText. For long scans: no QVariant on the way.
  double number(int column) const;
  // The column when it holds a whole number stored as such; nothing otherwise.
  std::optional<qlonglong> wholeNumber(int column) const;

 private:
  // Raises DatabaseError for a result other than SQLITE_OK.
  void check(int rc) const;

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// The one connection to the system's database file, held for the whole run: rollback
// journal (the database is exactly one file), full synchronous writes, and the function
// val() of the desktop database engine (numeric value of the leading number of a text).
class Database {
 public:
  enum class Mode { OpenExisting, CreateNew };
  // When the whole file is read through for damage: while it is opened, or only when the
  // caller runs checkIntact() (the program does so once its first window is on the screen).
  enum class Check { AtOpen, ByCaller };

  // Opens the file; a file that is no database fails here, a damaged one at the check.
  explicit Database(const QString& path, Mode mode = Mode::OpenExisting,
                    Check check = Check::AtOpen);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const QString& path() const { return path_; }

  // Reads the whole file for damage (quick_check); raises DatabaseError when it finds some.
  void checkIntact();

  Statement prepare(const QString& sql);
  // Runs one statement with bound parameters; returns the number of rows changed.
  int execute(const QString& sql, const QVariantList& params = {});
  // The first column of the first row, or an invalid QVariant.
  QVariant scalar(const QString& sql, const QVariantList& params = {});
  // All rows of a query.
  std::vector<QVariantList> rows(const QString& sql, const QVariantList& params = {});
  qint64 lastInsertRowId() const;

  bool tableExists(const QString& name);
  QStringList columnNames(const TableName& table);

  // A consistent copy of the whole database into a new file, taken while the connection is
  // open (the engine's online backup).
  void copyTo(const QString& targetPath);

  sqlite3* handle() const { return db_; }

 private:
  [[noreturn]] void fail(int code) const;

  QString path_;
  sqlite3* db_ = nullptr;
};

// A unit of work on the connection: rolled back unless committed. Nests (savepoints).
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Database& db_;
  QString name_;
  bool done_ = false;
};

// "INSERT INTO table (c1,c2,…) VALUES (?1,?2,…)": one row of the named columns, bound in order.
QString insertStatement(const TableName& table, const QStringList& columns);

// The engine's val(): blanks, tabs and line feeds are ignored, then an optional sign, digits,
// a decimal part and an exponent (E or D) are read as far as they go; "&H" and "&O" prefixes
// read hexadecimal and octal. Anything else gives 0.
double valueOfText(const QString& text);

}  // namespace varnholt
