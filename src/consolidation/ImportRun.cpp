#include "consolidation/ImportRun.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "common/Failure.h"
#include "consolidation/FileRemoval.h"
#include "consolidation/ImportPreparation.h"
#include "consolidation/ShortTextHash.h"
#include "exchange/ConsolidationLog.h"
#include "exchange/TableFileReader.h"
#include "store/ColumnModel.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/Session.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

using Clock = std::chrono::steady_clock;
using RowsByText = std::unordered_map<QString, std::vector<qint64>, ShortTextHash>;

// A stored amount as SumTotalRow reads it: null as 0, text through val().
double numberOf(const QVariant& value) {
  if (value.isNull()) return 0;
  if (value.typeId() == QMetaType::QString) return valueOfText(value.toString());
  return value.toDouble();
}

// The rows the own row of a month table adds up: every other row, for an upper consolidating
// agency every other consolidating agency's row (code ending in "000").
QString addedRows(bool upper) {
  return upper ? QStringLiteral("substr(U_NO, -3) = '000' AND U_NO IS NOT ?1")
               : QStringLiteral("U_NO IS NOT ?1");
}

// The column sums (TOTAL and the amounts) of the rows the own row adds up.
std::vector<double> addedSums(Database& db, const TableName& table, const QString& ownCode,
                              bool upper) {
  QStringList sums;
  for (const QString& column : reportLayout(table.letter()).columnNames().mid(1)) {
    sums.append(QStringLiteral("total(") + column + u')');
  }
  const std::vector<QVariantList> rows =
      db.rows(QStringLiteral("SELECT ") + sums.join(u',') + QStringLiteral(" FROM ") +
                  table.quoted() + QStringLiteral(" WHERE ") + addedRows(upper),
              {ownCode});
  std::vector<double> result;
  for (const QVariant& sum : rows.front()) result.push_back(sum.toDouble());
  return result;
}

// Writes `sums` into the own row `ownRow` (a rowid; null when the table has none, which raises
// Failure 3021 as SumTotalRow does).
void writeOwnRow(Database& db, const TableName& table, const QString& ownCode,
                 const QVariant& ownRow, const std::vector<double>& sums) {
  if (ownRow.isNull()) {
    throw Failure(3021, QStringLiteral("SumTotalRow"),
                  QStringLiteral("資料表 ") + table.text() + QStringLiteral(" 缺少機關 ") +
                      ownCode + QStringLiteral(" 的合計列"));
  }
  const QStringList columns = reportLayout(table.letter()).columnNames().mid(1);
  QStringList assignments;
  QVariantList values;
  for (int k = 0; k < columns.size(); ++k) {
    assignments.append(columns[k] + QStringLiteral(" = ?") + QString::number(k + 1));
    values.append(sums[static_cast<size_t>(k)]);
  }
  values.append(ownRow);
  db.execute(QStringLiteral("UPDATE ") + table.quoted() + QStringLiteral(" SET ") +
                 assignments.join(u',') + QStringLiteral(" WHERE rowid = ?") +
                 QString::number(values.size()),
             values);
}

// SumTotalRow on a month table the run did not write to, without reading the table into a
// recordset: the first row of the own code takes the column sums of the rows it adds up.
void sumOwnRow(Database& db, const TableName& table, const QString& ownCode, bool upper) {
  const QVariant ownRow = db.scalar(QStringLiteral("SELECT min(rowid) FROM ") + table.quoted() +
                                        QStringLiteral(" WHERE U_NO = ?1"),
                                    {ownCode});
  writeOwnRow(db, table, ownCode, ownRow, addedSums(db, table, ownCode, upper));
}

// Inserts rows into one table, several to a statement where their rowids are not wanted, so that
// the engine's work per statement is done once for many rows. Rows keep the order they were given
// in: a row inserted at once first sends those still waiting. A Row binds its own values
// (`bindTo(statement, first parameter)`), typed, without a QVariant on the way.
template <typename Row>
class BatchedInsert {
 public:
  BatchedInsert(Database& db, const QString& table, const QStringList& columns)
      : db_(db),
        width_(static_cast<int>(columns.size())),
        one_(db.prepare(statement(table, columns, 1))),
        many_(db.prepare(statement(table, columns, kRows))) {
    waiting_.reserve(kRows);
  }

  // A row whose rowid nobody asks for: it may wait for others.
  void add(Row&& row) {
    waiting_.push_back(std::move(row));
    if (waiting_.size() == kRows) flush();
  }
  // A row inserted at once; its rowid.
  qint64 insertNow(Row&& row) {
    flush();
    waiting_.push_back(std::move(row));
    flush();
    return db_.lastInsertRowId();
  }
  // Sends the rows still waiting.
  void flush() {
    if (waiting_.size() == kRows) {
      send(many_, 0, kRows);
    } else {
      for (size_t r = 0; r < waiting_.size(); ++r) send(one_, r, 1);
    }
    waiting_.clear();
  }

 private:
  static constexpr size_t kRows = 16;

  static QString statement(const QString& table, const QStringList& columns, size_t rows) {
    QStringList tuples;
    int mark = 0;
    for (size_t r = 0; r < rows; ++r) {
      QStringList marks;
      for (qsizetype c = 0; c < columns.size(); ++c) {
        marks.append(QLatin1Char('?') + QString::number(++mark));
      }
      tuples.append(u'(' + marks.join(u',') + u')');
    }
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(u',') +
           QStringLiteral(") VALUES ") + tuples.join(u',');
  }

  // Binds `count` waiting rows from `from` on to the statement's parameters and runs it. Every
  // parameter is bound anew: the old bindings need not be cleared.
  void send(Statement& statement, size_t from, size_t count) {
    statement.restart();
    for (size_t r = 0; r < count; ++r) {
      waiting_[from + r].bindTo(statement, 1 + static_cast<int>(r) * width_);
    }
    while (statement.step()) {
    }
  }

  Database& db_;
  int width_;
  Statement one_;
  Statement many_;
  std::vector<Row> waiting_;
};

// A row of a month table: the agency code, TOTAL and the amounts.
struct AmountRow {
  QString code;
  std::vector<double> values;

  void bindTo(Statement& statement, int first) const {
    statement.bind(first, code);
    for (size_t k = 0; k < values.size(); ++k) {
      statement.bind(first + 1 + static_cast<int>(k), values[k]);
    }
  }
};

// The month tables a run writes to, each with its statements prepared once, its rows known by
// code (so that removing an agency's rows needs no search through the table) and the sums its own
// row will take kept up to date row by row (so that the table need not be read again at the end).
class MonthTables {
 public:
  struct Table {
    TableName name;
    std::optional<BatchedInsert<AmountRow>> insert;
    std::optional<Statement> remove;
    RowsByText rowsByCode;
    std::vector<double> sums;
  };

  MonthTables(Database& db, QString ownCode, bool upper)
      : db_(db), ownCode_(std::move(ownCode)), upper_(upper) {}

  Table& get(int month, QChar letter) {
    std::unique_ptr<Table>& slot = tables_[{month, letter.unicode()}];
    if (slot) return *slot;
    auto table =
        std::make_unique<Table>(Table{TableName::month(ownCode_, month, letter), {}, {}, {}, {}});
    const QString name = table->name.quoted();
    const QStringList columns = reportLayout(letter).columnNames();
    table->insert.emplace(db_, name, columns);
    // The values of a row removed leave the own row's sums.
    table->remove.emplace(db_.prepare(QStringLiteral("DELETE FROM ") + name +
                                      QStringLiteral(" WHERE rowid = ?1 RETURNING ") +
                                      columns.join(u',')));
    for (const QVariantList& row : db_.rows(QStringLiteral("SELECT rowid, U_NO FROM ") + name +
                                            QStringLiteral(" ORDER BY rowid"))) {
      table->rowsByCode[row[1].toString()].push_back(row[0].toLongLong());
    }
    table->sums = addedSums(db_, table->name, ownCode_, upper_);
    slot = std::move(table);
    return *slot;
  }

  bool written(int month, QChar letter) const {
    return tables_.count({month, letter.unicode()}) > 0;
  }

  void removeCode(Table& table, const QString& code) {
    const auto found = table.rowsByCode.find(code);
    if (found == table.rowsByCode.end()) return;
    for (qint64 rowid : found->second) removeRow(table, rowid);
    table.rowsByCode.erase(found);
  }

  // Every row whose code begins with the two characters of `group`.
  void removeGroup(Table& table, const QString& group) {
    for (auto it = table.rowsByCode.begin(); it != table.rowsByCode.end();) {
      if (it->first.left(2) != group) {
        ++it;
        continue;
      }
      for (qint64 rowid : it->second) removeRow(table, rowid);
      it = table.rowsByCode.erase(it);
    }
  }

  void add(Table& table, AmountRow&& row) {
    if (addsUp(row.code)) {
      for (size_t k = 0; k < row.values.size(); ++k) table.sums[k] += row.values[k];
    }
    // An ordinary agency's file holds rows of its own agency only, and no other file of the run
    // has that agency, month and table: nobody asks for those rows again. An upper agency's files
    // may hold any code. The own row is always known.
    if (upper_ || row.code == ownCode_) {
      const QString code = row.code;
      table.rowsByCode[code].push_back(table.insert->insertNow(std::move(row)));
    } else {
      table.insert->add(std::move(row));
    }
  }

  // Before a commit: every row is sent.
  void flush() {
    for (const auto& [which, table] : tables_) table->insert->flush();
  }

  // The own row of every table written to takes its sums.
  void writeOwnRows() {
    for (const auto& [which, table] : tables_) {
      const auto own = table->rowsByCode.find(ownCode_);
      const QVariant ownRow = own == table->rowsByCode.end() || own->second.empty()
                                  ? QVariant()
                                  : QVariant(own->second.front());
      writeOwnRow(db_, table->name, ownCode_, ownRow, table->sums);
    }
  }

 private:
  bool addsUp(const QString& code) const {
    return code != ownCode_ && (!upper_ || code.endsWith(QLatin1String("000")));
  }

  void removeRow(Table& table, qint64 rowid) {
    Statement& remove = *table.remove;
    remove.restart();
    remove.bind(1, rowid);
    while (remove.step()) {
      if (!addsUp(remove.value(0).toString())) continue;
      for (size_t k = 0; k < table.sums.size(); ++k) {
        table.sums[k] -= numberOf(remove.value(static_cast<int>(k) + 1));
      }
    }
  }

  Database& db_;
  QString ownCode_;
  bool upper_;
  std::map<std::pair<int, char16_t>, std::unique_ptr<Table>> tables_;
};

// The consolidation messages, written as addErr writes them (one per key), with the keys of the
// log known up front so that replacing a message needs no search through the log.
class MessageLog {
 public:
  // `keepAdded`: whether later files of the run may write the keys written now again.
  MessageLog(Database& db, bool keepAdded)
      : keepAdded_(keepAdded),
        insert_(db, TableName::errLog().quoted(), ConsolidationMessage::columns()),
        remove_(db.prepare(QStringLiteral("DELETE FROM ErrLog WHERE rowid = ?1"))) {
    for (const QVariantList& row :
         db.rows(QStringLiteral("SELECT rowid, lower(Errtable) FROM ErrLog"))) {
      rowsByKey_[row[1].toString()].push_back(row[0].toLongLong());
    }
  }

  // Code 0, 1 or 2 (see addErr).
  void write(int code, const QString& key) {
    if (!rowsByKey_.empty()) {
      if (const auto found = rowsByKey_.find(key.toLower()); found != rowsByKey_.end()) {
        for (qint64 rowid : found->second) {
          remove_.restart();
          remove_.bind(1, rowid);
          while (remove_.step()) {
          }
        }
        rowsByKey_.erase(found);
      }
    }
    std::optional<ConsolidationMessage> message = messageOf(code, key);
    if (!message) return;
    if (keepAdded_) {
      const QString added = message->key;
      rowsByKey_[added].push_back(insert_.insertNow(std::move(*message)));
    } else {
      insert_.add(std::move(*message));
    }
  }

  // Before a commit: every message is sent.
  void flush() { insert_.flush(); }

 private:
  // consolidationMessage(), with the parts that do not depend on the agency made once: a code-0
  // message differs between agencies only in the agency code its label begins with.
  std::optional<ConsolidationMessage> messageOf(int code, const QString& key) {
    static const QString kCodes[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    const QString& errCode = kCodes[code];
    if (code != 0 || key.size() < 5) return consolidationMessage(errCode, key);
    const auto [place, added] = correct_.try_emplace(key.mid(5));
    if (added) place->second = consolidationMessage(errCode, key);
    if (!place->second) return std::nullopt;
    ConsolidationMessage message = *place->second;
    if (message.fileLabel) {
      message.fileLabel =
          QString(QStringView(key).left(5) % QStringView(*message.fileLabel).mid(5));
    }
    message.key = key.toLower();
    return message;
  }

  bool keepAdded_;
  BatchedInsert<ConsolidationMessage> insert_;
  Statement remove_;
  RowsByText rowsByKey_;
  std::unordered_map<QString, std::optional<ConsolidationMessage>, ShortTextHash> correct_;
};

// The messages of one file: each key once, with the most serious code of the file's lines.
class FileMessages {
 public:
  void note(const QString& key, int code) {
    for (auto& [noted, worst] : keys_) {
      if (noted == key) {
        worst = std::max(worst, code);
        return;
      }
    }
    keys_.emplace_back(key, code);
  }
  bool anyError() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const auto& k) { return k.second != 0; });
  }
  void writeTo(MessageLog& log) const {
    for (const auto& [key, code] : keys_) log.write(code, key);
  }

 private:
  std::vector<std::pair<QString, int>> keys_;
};

// A run writes far more pages than the connection keeps by default; were they spilled to the
// file before the commit, each spill would wait for the disk.
class LargerCache {
 public:
  explicit LargerCache(Database& db)
      : db_(db), kept_(db.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong()) {
    db_.execute(QStringLiteral("PRAGMA cache_size = -65536"));  // 64 MiB
  }
  ~LargerCache() {
    try {
      db_.execute(QStringLiteral("PRAGMA cache_size = ") + QString::number(kept_));
    } catch (const Failure&) {
      // The connection keeps the larger cache; nothing is lost.
    }
  }
  LargerCache(const LargerCache&) = delete;
  LargerCache& operator=(const LargerCache&) = delete;

 private:
  Database& db_;
  qint64 kept_;
};

}  // namespace

ImportRun::ImportRun(Session& session, int chosenMonth, const ImportPlan& plan,
                     ImportProgress* progress, ImportCommits commits)
    : session_(session),
      chosenMonth_(chosenMonth),
      plan_(plan),
      progress_(progress),
      commits_(commits) {}

bool ImportRun::run() {
  Database& db = session_.db();
  const QString& own = session_.agency.code;
  const bool upper = session_.upperConsolidator;
  bool errors = false;
  const int total = static_cast<int>(plan_.files.size());

  LargerCache cache(db);
  std::optional<MonthTables> tables;
  std::optional<MessageLog> log;
  std::optional<Transaction> transaction;
  size_t nextArchive = 0;
  // Only once their files are committed are the archives consumed.
  auto consumeArchives = [&](int lastStored) {
    std::vector<QByteArray> consumed;
    while (nextArchive < plan_.archives.size() &&
           plan_.archives[nextArchive].lastFile <= lastStored) {
      consumed.push_back(plan_.archives[nextArchive++].path);
    }
    removeFiles(consumed);
  };

  if (total > 0) {
    tables.emplace(db, own, upper);
    // Keys written now come back in later files of the run only at an upper agency (see add()).
    log.emplace(db, upper);
    int inTransaction = 0;
    Clock::time_point transactionStart;
    std::vector<double> amounts;

    for (int i = 0; i < total; ++i) {
      const ImportPlan::TableFile& file = plan_.files[static_cast<size_t>(i)];
      if (!transaction) {
        transaction.emplace(db);
        transactionStart = Clock::now();
        inTransaction = 0;
      }
      const TableFileName& parts = file.parts;
      if (parts.month <= chosenMonth_) {
        MonthTables::Table& table = tables->get(parts.month, parts.letter.toUpper());
        if (upper) {
          tables->removeGroup(table, parts.agencyCode.left(2));
        } else {
          tables->removeCode(table, parts.agencyCode);
        }
        FileMessages messages;
        const QString fileKey = parts.messageKey();
        forEachTableFileLine(plan_.scratch->read(file.offset, file.size), [&](QByteArrayView text) {
          ReportLine line = readReportLine(parts.letter, text);
          if (line.error != ReportLine::Error::None || (!upper && line.code != parts.agencyCode)) {
            messages.note(fileKey, 2);
            return;
          }
          int code = 0;
          if (!upper) {
            amounts.assign(line.values.begin() + 1, line.values.end());
            if (line.values.front() != addedSum(parts.letter, amounts)) code = 1;
          }
          messages.note(line.code == parts.agencyCode ? fileKey : parts.messageKeyOf(line.code),
                        code);
          tables->add(table, {std::move(line.code), std::move(line.values)});
        });
        messages.writeTo(*log);
        errors = errors || messages.anyError();
      }
      ++inTransaction;
      if (progress_) progress_->fileDone(i + 1, total);

      // The last files are committed with the recomputed own rows.
      const bool due =
          i + 1 < total && ((commits_.maxFiles > 0 && inTransaction >= commits_.maxFiles) ||
                            Clock::now() - transactionStart >= commits_.maxInterval);
      if (!due) continue;
      tables->flush();
      log->flush();
      transaction->commit();
      transaction.reset();
      consumeArchives(i);
    }
  }

  if (progress_) progress_->summing();
  if (!transaction) transaction.emplace(db);
  if (tables) tables->flush();
  if (log) log->flush();
  // The own rows: of the tables written to from the sums kept, of the others read afresh.
  if (tables) tables->writeOwnRows();
  for (int month = 1; month <= chosenMonth_; ++month) {
    for (char c : kMenuOrder) {
      const QChar letter = QLatin1Char(c);
      if (tables && tables->written(month, letter)) continue;
      sumOwnRow(db, TableName::month(own, month, letter), own, upper);
    }
  }
  transaction->commit();
  transaction.reset();
  consumeArchives(total - 1);
  return errors;
}

}  // namespace varnholt
