#include "consolidation/ImportRun.h"

#include <unistd.h>

#include <QFile>
#include <QHash>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/Failure.h"
#include "consolidation/ImportPreparation.h"
#include "entry/TotalRows.h"
#include "exchange/ConsolidationLog.h"
#include "exchange/TableFileReader.h"
#include "store/ColumnModel.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"
#include "store/Session.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

using Clock = std::chrono::steady_clock;

// The month tables a run writes to, each with its statements prepared once and its rows known
// by code, so that removing an agency's rows needs no search through the table.
class MonthTables {
 public:
  struct Table {
    std::optional<Statement> insert;
    std::optional<Statement> remove;
    QHash<QString, std::vector<qint64>> rowsByCode;
  };

  MonthTables(Database& db, QString ownCode) : db_(db), ownCode_(std::move(ownCode)) {}

  Table& get(int month, QChar letter) {
    std::unique_ptr<Table>& slot = tables_[{month, letter.unicode()}];
    if (slot) return *slot;
    const TableName name = TableName::month(ownCode_, month, letter);
    auto table = std::make_unique<Table>();
    const QStringList columns = reportLayout(letter).columnNames();
    QStringList marks;
    for (int k = 1; k <= columns.size(); ++k) marks.append(QLatin1Char('?') + QString::number(k));
    table->insert.emplace(db_.prepare(QStringLiteral("INSERT INTO ") + name.quoted() +
                                      QStringLiteral(" (") + columns.join(QLatin1Char(',')) +
                                      QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) +
                                      QLatin1Char(')')));
    table->remove.emplace(db_.prepare(QStringLiteral("DELETE FROM ") + name.quoted() +
                                      QStringLiteral(" WHERE rowid = ?1")));
    for (const QVariantList& row :
         db_.rows(QStringLiteral("SELECT rowid, U_NO FROM ") + name.quoted())) {
      table->rowsByCode[row[1].toString()].push_back(row[0].toLongLong());
    }
    slot = std::move(table);
    return *slot;
  }

  void removeCode(Table& table, const QString& code) {
    const auto found = table.rowsByCode.find(code);
    if (found == table.rowsByCode.end()) return;
    for (qint64 rowid : found.value()) removeRow(table, rowid);
    table.rowsByCode.erase(found);
  }

  // Every row whose code begins with the two characters of `group`.
  void removeGroup(Table& table, const QString& group) {
    for (auto it = table.rowsByCode.begin(); it != table.rowsByCode.end();) {
      if (it.key().left(2) != group) {
        ++it;
        continue;
      }
      for (qint64 rowid : it.value()) removeRow(table, rowid);
      it = table.rowsByCode.erase(it);
    }
  }

  void add(Table& table, const QString& code, const std::vector<double>& values) {
    Statement& insert = *table.insert;
    insert.reset();
    insert.bind(1, code);
    for (size_t k = 0; k < values.size(); ++k) insert.bind(static_cast<int>(k) + 2, values[k]);
    while (insert.step()) {
    }
    table.rowsByCode[code].push_back(db_.lastInsertRowId());
  }

 private:
  void removeRow(Table& table, qint64 rowid) {
    table.remove->reset();
    table.remove->bind(1, rowid);
    while (table.remove->step()) {
    }
  }

  Database& db_;
  QString ownCode_;
  std::map<std::pair<int, char16_t>, std::unique_ptr<Table>> tables_;
};

// The consolidation messages, written as addErr writes them (one per key), with the keys of the
// log known up front so that replacing a message needs no search through the log.
class MessageLog {
 public:
  explicit MessageLog(Database& db)
      : db_(db),
        insert_(db.prepare(QStringLiteral("INSERT INTO ErrLog (Errfname, ErrMsg, Errtable, "
                                          "Errcode, Errmon) VALUES (?1, ?2, ?3, ?4, ?5)"))),
        remove_(db.prepare(QStringLiteral("DELETE FROM ErrLog WHERE rowid = ?1"))) {
    for (const QVariantList& row :
         db.rows(QStringLiteral("SELECT rowid, lower(Errtable) FROM ErrLog"))) {
      rowsByKey_[row[1].toString()].push_back(row[0].toLongLong());
    }
  }

  void write(const QString& errCode, const QString& key) {
    const QString lowerKey = key.toLower();
    if (const auto found = rowsByKey_.find(lowerKey); found != rowsByKey_.end()) {
      for (qint64 rowid : found.value()) {
        remove_.reset();
        remove_.bind(1, rowid);
        while (remove_.step()) {
        }
      }
      rowsByKey_.erase(found);
    }
    const std::optional<ConsolidationMessage> message = consolidationMessage(errCode, key);
    if (!message) return;
    insert_.reset();
    insert_.bindAll(
        {message->fileLabel, message->text, message->key, message->code, message->month});
    while (insert_.step()) {
    }
    rowsByKey_[lowerKey].push_back(db_.lastInsertRowId());
  }

 private:
  Database& db_;
  Statement insert_;
  Statement remove_;
  QHash<QString, std::vector<qint64>> rowsByKey_;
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
    for (const auto& [key, code] : keys_) log.write(QString::number(code), key);
  }

 private:
  std::vector<std::pair<QString, int>> keys_;
};

// The sum of the recomputed own rows reads the month tables as month tables, whatever agency
// the exit tag still names.
class NoChosenAgency {
 public:
  explicit NoChosenAgency(OperationTags& tags) : tags_(tags), kept_(tags.menX) {
    tags_.menX.clear();
  }
  ~NoChosenAgency() { tags_.menX = kept_; }
  NoChosenAgency(const NoChosenAgency&) = delete;
  NoChosenAgency& operator=(const NoChosenAgency&) = delete;

 private:
  OperationTags& tags_;
  QString kept_;
};

[[noreturn]] void scratchUnreadable(const QString& path) {
  throw Failure(75, QStringLiteral("frmB1"), QStringLiteral("Path/File access error: ") + path);
}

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
  const bool upper = session_.upperConsolidator;
  bool errors = false;
  const int total = static_cast<int>(plan_.files.size());

  if (total > 0) {
    QFile scratch(plan_.scratchPath);
    if (!scratch.open(QIODevice::ReadOnly)) scratchUnreadable(plan_.scratchPath);
    MonthTables tables(db, session_.agency.code);
    MessageLog log(db);
    std::optional<Transaction> transaction;
    int inTransaction = 0;
    Clock::time_point transactionStart;
    size_t nextArchive = 0;

    for (int i = 0; i < total; ++i) {
      const ImportPlan::TableFile& file = plan_.files[static_cast<size_t>(i)];
      if (!transaction) {
        transaction.emplace(db);
        transactionStart = Clock::now();
        inTransaction = 0;
      }
      const TableFileName& parts = file.parts;
      if (parts.month <= chosenMonth_) {
        MonthTables::Table& table = tables.get(parts.month, parts.letter.toUpper());
        if (upper) {
          tables.removeGroup(table, parts.agencyCode.left(2));
        } else {
          tables.removeCode(table, parts.agencyCode);
        }
        if (!scratch.seek(file.offset)) scratchUnreadable(plan_.scratchPath);
        const QByteArray bytes = scratch.read(file.size);
        if (bytes.size() != file.size) scratchUnreadable(plan_.scratchPath);

        FileMessages messages;
        std::vector<double> amounts;
        forEachTableFileLine(bytes, [&](QByteArrayView text) {
          const ReportLine line = readReportLine(parts.letter, text);
          if (line.error != ReportLine::Error::None || (!upper && line.code != parts.agencyCode)) {
            messages.note(parts.messageKey(), 2);
            return;
          }
          int code = 0;
          if (!upper) {
            amounts.assign(line.values.begin() + 1, line.values.end());
            if (line.values.front() != addedSum(parts.letter, amounts)) code = 1;
          }
          tables.add(table, line.code, line.values);
          messages.note(parts.messageKeyOf(line.code), code);
        });
        messages.writeTo(log);
        errors = errors || messages.anyError();
      }
      ++inTransaction;
      if (progress_) progress_->fileDone(i + 1, total);

      const bool due = i + 1 == total ||
                       (commits_.maxFiles > 0 && inTransaction >= commits_.maxFiles) ||
                       Clock::now() - transactionStart >= commits_.maxInterval;
      if (!due) continue;
      transaction->commit();
      transaction.reset();
      // Only now are the archives of the stored files consumed.
      while (nextArchive < plan_.archives.size() && plan_.archives[nextArchive].lastFile <= i) {
        const QByteArray& path = plan_.archives[nextArchive++].path;
        if (progress_) progress_->consumingArchive(path);
        ::unlink(path.constData());
      }
    }
    scratch.close();
    QFile::remove(plan_.scratchPath);
  }

  if (progress_) progress_->summing();
  NoChosenAgency monthTables(session_.tags);
  Transaction transaction(db);
  for (int month = 1; month <= chosenMonth_; ++month) {
    for (char c : kMenuOrder) {
      Recordset table;
      table.open(db, TableName::month(session_.agency.code, month, QLatin1Char(c)));
      SumTotalRow(table, session_);
    }
  }
  transaction.commit();
  return errors;
}

}  // namespace varnholt
