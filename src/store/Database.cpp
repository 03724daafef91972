/*
 * Wraps a SQLite connection used from one thread. Database opens and checks the file, registers
 * the SQL function val, and runs one-shot statements through Statement, which prepares, binds,
 * steps and reads. Transaction nests units of work as named savepoints that roll back unless
 * committed. Every engine failure becomes a DatabaseError carrying a message for the primary
 * result code plus the engine's own text. Whole numbers below 9e15 are bound as integers, and
 * val() returns them as integers too. valueOfText reads the leading number of a text, forgiving
 * spaces and trailing junk.
 */
#include "store/Database.h"

#include <sqlite3.h>

#include <QFile>
#include <atomic>
#include <cmath>

#include "store/TableName.h"

namespace varnholt {

namespace {

// Implements val(x). NULL, integers and floats pass through unchanged; anything else is read as
// text by valueOfText. Examples: val(' 12 ') gives integer 12, val('1.5') gives 1.5, and
// val('abc') gives integer 0.
void valFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
      sqlite3_result_null(context);
      return;
    case SQLITE_INTEGER:
      sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
      return;
    case SQLITE_FLOAT:
      sqlite3_result_double(context, sqlite3_value_double(argv[0]));
      return;
    default:
      break;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const double value = valueOfText(QString::fromUtf8(text, sqlite3_value_bytes(argv[0])));
  // 9e15 is below 2^53, where every integer is exact in a double, so the conversion to int64 loses
  // nothing.
  if (value == std::trunc(value) && std::fabs(value) < 9.0e15) {
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(value));
  } else {
    sqlite3_result_double(context, value);
  }
}

// With a connection handle, the engine's latest message for it is used; without one, only the
// generic text for the code.
QString errorText(sqlite3* db, int code) {
  if (db != nullptr) return QString::fromUtf8(sqlite3_errmsg(db));
  return QString::fromUtf8(sqlite3_errstr(code));
}

// What a result code of the engine means, in the words of the system's messages.
QString meaningOf(long code) {
  // The low byte holds the primary code, so an extended code such as SQLITE_IOERR_READ still maps
  // to its family's message.
  switch (code & 0xFF) {
    case SQLITE_ERROR:
      return QStringLiteral("資料庫指令錯誤");
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return QStringLiteral("沒有存取資料庫的權限");
    case SQLITE_ABORT:
    case SQLITE_INTERRUPT:
      return QStringLiteral("資料庫作業已中斷");
    case SQLITE_BUSY:
      return QStringLiteral("資料庫正由其他程式使用中");
    case SQLITE_LOCKED:
      return QStringLiteral("資料表已被鎖定");
    case SQLITE_NOMEM:
      return QStringLiteral("記憶體不足");
    case SQLITE_READONLY:
      return QStringLiteral("資料庫為唯讀，無法寫入");
    case SQLITE_IOERR:
      return QStringLiteral("資料庫檔案讀寫錯誤");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return QStringLiteral("檔案不是資料庫或已損壞");
    case SQLITE_FULL:
      return QStringLiteral("磁碟已滿，無法寫入資料庫");
    case SQLITE_CANTOPEN:
      return QStringLiteral("無法開啟資料庫檔案");
    case SQLITE_CONSTRAINT:
      return QStringLiteral("資料不符合資料庫的限制");
    case SQLITE_TOOBIG:
      return QStringLiteral("資料過大");
    case SQLITE_MISMATCH:
      return QStringLiteral("資料型別不符");
    default:
      return QStringLiteral("資料庫錯誤");
  }
}

}  // namespace

// The message is the meaning of the code followed by the engine text in full-width parentheses.
DatabaseError::DatabaseError(long code, const QString& engineText)
    : Failure(code, QStringLiteral("Database"),
              meaningOf(code) + QStringLiteral("（") + engineText + QStringLiteral("）")) {}

// ---- Statement -------------------------------------------------------------------------------

Statement::Statement(sqlite3* db, const QString& sql) : db_(db) {
  const QByteArray utf8 = sql.toUtf8();
  const int rc =
      sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt_, nullptr);
  // sqlite3_prepare_v2 compiles only the first statement in the text. With a null tail pointer,
  // anything after it is silently dropped.
  if (rc != SQLITE_OK) throw DatabaseError(rc, errorText(db_, rc));
}

// sqlite3_finalize does nothing on a null handle, which is what a moved-from Statement holds.
Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

// Nulling the source's handle stops its destructor from finalizing the statement this object now
// owns.
Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
  other.stmt_ = nullptr;
}

// Bool and every integer type bind as 64-bit integers, floats go through the double overload
// (which may turn them into integers), byte arrays bind as blobs, and any other type binds as its
// toString text.
void Statement::bind(int index, const QVariant& value) {
  if (value.isNull()) {
    bindNull(index);
    return;
  }
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      bind(index, value.toDouble());
      return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
      bind(index, qint64{value.toLongLong()});
      return;
    case QMetaType::QByteArray: {
      const QByteArray bytes = value.toByteArray();
      // SQLITE_TRANSIENT makes the engine copy the bytes at once, which is needed because `bytes`
      // is destroyed on return.
      check(sqlite3_bind_blob(stmt_, index, bytes.constData(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT));
      return;
    }
    case QMetaType::QString:
      // Views the QString stored in the variant rather than copying it out first.
      bind(index, QStringView(*static_cast<const QString*>(value.constData())));
      return;
    default:
      bind(index, value.toString());
      return;
  }
}

void Statement::bind(int index, QStringView text) {
  // Codes, keys and months are a few ASCII characters: they need no conversion.
  char ascii[64];
  const qsizetype size = text.size();
  if (size <= qsizetype{sizeof ascii}) {
    qsizetype k = 0;
    for (; k < size && text[k].unicode() < 0x80; ++k)
      ascii[k] = static_cast<char>(text[k].unicode());
    if (k == size) {
      check(sqlite3_bind_text(stmt_, index, ascii, static_cast<int>(size), SQLITE_TRANSIENT));
      return;
    }
  }
  const QByteArray utf8 = text.toUtf8();
  check(sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT));
}

void Statement::bind(int index, double number) {
  // Binding 1500.0 stores an INTEGER 1500, which value() later returns as qlonglong; 1500.5 or
  // 1e16 binds as a float.
  if (number == std::trunc(number) && std::fabs(number) < 9.0e15) {
    bind(index, static_cast<qint64>(number));
  } else {
    check(sqlite3_bind_double(stmt_, index, number));
  }
}

void Statement::bind(int index, qint64 number) {
  check(sqlite3_bind_int64(stmt_, index, number));
}

void Statement::bindNull(int index) {
  check(sqlite3_bind_null(stmt_, index));
}

void Statement::check(int rc) const {
  if (rc != SQLITE_OK) throw DatabaseError(rc, errorText(db_, rc));
}

void Statement::bindAll(const QVariantList& values) {
  for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
}

// Any code other than ROW or DONE throws, including BUSY once the two-second busy timeout set at
// open has run out.
bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw DatabaseError(rc, errorText(db_, rc));
}

// Clearing the bindings sets every parameter to NULL, so the next run must bind them all again.
// restart keeps the bound values for another run with the same parameters.
void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

void Statement::restart() {
  sqlite3_reset(stmt_);
}

int Statement::columnCount() const {
  return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const {
  return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

// Maps the column's storage class: NULL becomes an invalid QVariant, integers qlonglong, floats
// double, blobs QByteArray, and text QString. Text is read with its byte length, so embedded NULs
// survive.
QVariant Statement::value(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
      return QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt_, column);
    case SQLITE_BLOB: {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
      return QByteArray(data, sqlite3_column_bytes(stmt_, column));
    }
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
      return QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
    }
  }
}

// NULL counts as 0, and text goes through valueOfText, so ' 1 500' reads as 1500 because the
// spaces are dropped first.
double Statement::number(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
      return 0;
    case SQLITE_INTEGER:
      return static_cast<double>(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt_, column);
    case SQLITE_TEXT:
      return valueOfText(value(column).toString());
    default:
      return value(column).toDouble();
  }
}

// Only a value stored as INTEGER gives a result. A float 3.0 or the text '3' gives nullopt, with
// no conversion attempted.
std::optional<qlonglong> Statement::wholeNumber(int column) const {
  // One call into the statement for both the type and the value.
  sqlite3_value* value = sqlite3_column_value(stmt_, column);
  if (sqlite3_value_type(value) != SQLITE_INTEGER) return std::nullopt;
  return sqlite3_value_int64(value);
}

// ---- Database --------------------------------------------------------------------------------

Database::Database(const QString& path, Mode mode, Check check) : path_(path) {
  // The connection is used by one thread only: no lock around every call into the engine,
  // which a long scan makes millions of times.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  // Without CREATE, a path that does not exist fails to open instead of becoming an empty
  // database.
  if (mode == Mode::CreateNew) flags |= SQLITE_OPEN_CREATE;
  const QByteArray file = QFile::encodeName(path);
  // A failed open can still return a handle holding the error, so the message is read before that
  // handle is closed.
  const int rc = sqlite3_open_v2(file.constData(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    const QString text = errorText(db_, rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw DatabaseError(rc, text);
  }
  // A constructor that throws never reaches the destructor, so every later failure closes the
  // handle here before rethrowing.
  try {
    // Extended codes are switched off, so errors carry the primary codes that meaningOf switches
    // on.
    sqlite3_extended_result_codes(db_, 0);
    // Waits up to two seconds for another program's lock before a statement fails with BUSY.
    sqlite3_busy_timeout(db_, 2000);
    // The deterministic flag lets SQLite use val where only deterministic functions are allowed,
    // such as index expressions.
    const int frc = sqlite3_create_function_v2(db_, "val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                               nullptr, valFunction, nullptr, nullptr, nullptr);
    if (frc != SQLITE_OK) fail(frc);
    if (check == Check::AtOpen) checkIntact();
    // Reads the file's header: a file that is no database fails here.
    scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
    // FULL syncs the file at each commit, trading speed for durability on power loss.
    execute(QStringLiteral("PRAGMA synchronous=FULL"));
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

// Closing a null handle does nothing, which covers a connection whose constructor already closed
// it.
Database::~Database() {
  sqlite3_close(db_);
}

void Database::checkIntact() {
  // quick_check returns the single row 'ok' when it finds nothing; otherwise only its first
  // message row is kept here.
  const QString check = scalar(QStringLiteral("PRAGMA quick_check")).toString();
  if (check != QLatin1String("ok")) {
    throw DatabaseError(SQLITE_CORRUPT,
                        QStringLiteral("database disk image is malformed: ") + check);
  }
}

void Database::fail(int code) const {
  throw DatabaseError(code, errorText(db_, code));
}

Statement Database::prepare(const QString& sql) {
  return Statement(db_, sql);
}

// Steps until done, throwing away any rows. sqlite3_changes reports the most recently completed
// INSERT, UPDATE or DELETE, so a statement that changes nothing returns the count left by an
// earlier one.
int Database::execute(const QString& sql, const QVariantList& params) {
  Statement statement(db_, sql);
  statement.bindAll(params);
  while (statement.step()) {
  }
  return sqlite3_changes(db_);
}

// Only column 0 of the first row is read. No row and a NULL value both give an invalid QVariant.
QVariant Database::scalar(const QString& sql, const QVariantList& params) {
  Statement statement(db_, sql);
  statement.bindAll(params);
  if (!statement.step()) return {};
  return statement.value(0);
}

std::vector<QVariantList> Database::rows(const QString& sql, const QVariantList& params) {
  Statement statement(db_, sql);
  statement.bindAll(params);
  std::vector<QVariantList> result;
  const int columns = statement.columnCount();
  while (statement.step()) {
    QVariantList row;
    row.reserve(columns);
    for (int c = 0; c < columns; ++c) row.append(statement.value(c));
    result.push_back(std::move(row));
  }
  return result;
}

qint64 Database::lastInsertRowId() const {
  return sqlite3_last_insert_rowid(db_);
}

// The name is compared case-insensitively, as SQLite treats table names.
bool Database::tableExists(const QString& name) {
  return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                               "name = ?1 COLLATE NOCASE"),
                {name})
             .toLongLong() > 0;
}

QStringList Database::columnNames(const TableName& table) {
  QStringList names;
  for (const QVariantList& row : rows(
           QStringLiteral("SELECT name FROM pragma_table_info(?1) ORDER BY cid"), {table.text()})) {
    names.append(row[0].toString());
  }
  return names;
}

void Database::copyTo(const QString& targetPath) {
  // Removing the target first lets the backup write into a fresh file; any failure below removes
  // the partial copy again.
  QFile::remove(targetPath);
  sqlite3* target = nullptr;
  const QByteArray file = QFile::encodeName(targetPath);
  int rc = sqlite3_open_v2(file.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
    if (backup == nullptr) {
      rc = sqlite3_errcode(target);
    } else {
      // A step stopped early by a busy source leaves an incomplete copy, which
      // sqlite3_backup_finish need not report.
      const int step = sqlite3_backup_step(backup, -1);
      rc = sqlite3_backup_finish(backup);
      if (rc == SQLITE_OK && step != SQLITE_DONE) rc = step;
    }
  }
  // The target may carry the error even when its open failed, so its message is read before it is
  // closed.
  const QString text = errorText(target, rc);
  sqlite3_close(target);
  if (rc != SQLITE_OK) {
    QFile::remove(targetPath);
    throw DatabaseError(rc, text);
  }
}

// ---- Transaction -----------------------------------------------------------------------------

Transaction::Transaction(Database& db) : db_(db) {
  // A process-wide counter gives each savepoint a unique name, so nested Transactions roll back
  // and release only their own level.
  static std::atomic<int> counter{0};
  name_ = QStringLiteral("unit_of_work_") + QString::number(++counter);
  // Outside a transaction, SAVEPOINT starts one; inside, it nests. That is how setUpAgencyTables
  // runs within AgencyRegistration::store.
  db_.execute(QStringLiteral("SAVEPOINT ") + name_);
}

Transaction::~Transaction() {
  if (done_) return;
  try {
    // ROLLBACK TO undoes the work but keeps the savepoint open, so RELEASE must follow to drop it
    // and, at the outermost level, end the transaction.
    db_.execute(QStringLiteral("ROLLBACK TO ") + name_);
    db_.execute(QStringLiteral("RELEASE ") + name_);
  } catch (const DatabaseError&) {
    // The connection is gone or broken; the engine has rolled back on its own.
  }
}

// RELEASE of the outermost savepoint commits; an inner one merges into its parent, which can still
// roll it back. If RELEASE throws, done_ stays false and the destructor rolls back.
void Transaction::commit() {
  db_.execute(QStringLiteral("RELEASE ") + name_);
  done_ = true;
}

// ---- val() -----------------------------------------------------------------------------------

QString insertStatement(const TableName& table, const QStringList& columns) {
  // Columns {U_NO, A1} give "INSERT INTO <quoted table> (U_NO,A1) VALUES (?1,?2)".
  QStringList marks;
  for (qsizetype i = 1; i <= columns.size(); ++i)
    marks.append(QLatin1Char('?') + QString::number(i));
  return QStringLiteral("INSERT INTO ") + table.quoted() + QStringLiteral(" (") +
         columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
         marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Reads the leading number after dropping spaces, tabs and line feeds. It stops at the first
// character that does not fit and gives 0 when no digit is found: '12abc' gives 12, '-3.5' gives
// -3.5, '1D2' gives 100, 'abc' gives 0.
double valueOfText(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (QChar c : text) {
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) s.append(c);
  }
  qsizetype i = 0;
  const qsizetype n = s.size();
  auto at = [&s, n](qsizetype k) { return k < n ? s[k].toUpper() : QChar(); };
  // &H reads hexadecimal, while &O or a bare & reads octal: '&HFF' gives 255 and '&17' gives 15.
  // The digits stop at the first one the base does not allow.
  if (at(0) == QLatin1Char('&')) {
    int base = 8;
    i = 1;
    if (at(1) == QLatin1Char('H')) {
      base = 16;
      i = 2;
    } else if (at(1) == QLatin1Char('O')) {
      i = 2;
    }
    double value = 0;
    for (; i < n; ++i) {
      const int digit = at(i).isDigit() ? at(i).digitValue()
                        : (base == 16 && at(i) >= QLatin1Char('A') && at(i) <= QLatin1Char('F'))
                            ? at(i).unicode() - 'A' + 10
                            : -1;
      if (digit < 0 || digit >= base) break;
      value = value * base + digit;
    }
    return value;
  }
  QByteArray number;
  if (at(i) == QLatin1Char('-') || at(i) == QLatin1Char('+')) number.append(char(s[i++].unicode()));
  bool digits = false;
  // Only ASCII digits are taken, so a full-width digit ends the number.
  while (i < n && at(i).isDigit() && at(i).unicode() < 128) {
    number.append(char(s[i++].unicode()));
    digits = true;
  }
  if (at(i) == QLatin1Char('.')) {
    number.append('.');
    ++i;
    while (i < n && at(i).isDigit() && at(i).unicode() < 128) {
      number.append(char(s[i++].unicode()));
      digits = true;
    }
  }
  if (!digits) return 0;
  // An exponent marker with no digits after it is dropped, so '5E' reads as 5.
  if (at(i) == QLatin1Char('E') || at(i) == QLatin1Char('D')) {
    QByteArray exponent("e");
    qsizetype k = i + 1;
    if (at(k) == QLatin1Char('-') || at(k) == QLatin1Char('+'))
      exponent.append(char(s[k++].unicode()));
    bool expDigits = false;
    while (k < n && at(k).isDigit() && at(k).unicode() < 128) {
      exponent.append(char(s[k++].unicode()));
      expDigits = true;
    }
    if (expDigits) number += exponent;
  }
  return number.toDouble();
}

}  // namespace varnholt
