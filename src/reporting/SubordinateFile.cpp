/*
 * Builds a database file for one subordinate agency. generate checks the code and the first-start
 * copy, then copies that copy to a .part file beside the target. fill rewrites the file's report
 * tables and its WHO row inside one transaction, and the partial file is then renamed over
 * BACKUP/<code>.mdb. Any Failure on the way removes the partial file and is reported, and the
 * earlier target is not touched before the final rename. individualSubordinates supplies the list
 * the window offers, and removeLeftovers clears partial files that an interrupted generation left.
 */
#include "reporting/SubordinateFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "common/Failure.h"
#include "common/FileOps.h"
#include "common/Prompter.h"
#include "common/SupportContacts.h"
#include "store/AgencyKind.h"
#include "store/Database.h"
#include "store/PasswordHash.h"
#include "store/ReportLayout.h"
#include "store/Session.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

using Place = ProgramFolder::Place;

// The done message separates its lines with a lone carriage return, not CR LF.
const QString kCr = QStringLiteral("\r");
// The file being generated, beside its target.
const QString kPartialSuffix = QStringLiteral(".part");

// "?1, ?2, …, ?n"
QString placeholders(qsizetype count) {
  QStringList marks;
  // Numbering starts at 1 so each mark matches its position in the values list: the third column
  // binds ?3.
  for (qsizetype i = 1; i <= count; ++i) marks.append(QLatin1Char('?') + QString::number(i));
  return marks.join(QStringLiteral(", "));
}

void insertRow(Database& db, const TableName& table, const QStringList& columns,
               const QVariantList& values) {
  // Column names go into the SQL as given while the values are bound, so `columns` and `values`
  // must have the same length and order.
  db.execute(QStringLiteral("INSERT INTO ") + table.quoted() + QStringLiteral(" (") +
                 columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                 placeholders(columns.size()) + QLatin1Char(')'),
             values);
}

// Moves the finished file into place, replacing the earlier one in one step.
void replaceFile(const QString& from, const QString& to) {
  // A nonzero return becomes a file-access Failure naming the target; generate catches it and
  // removes the partial file.
  if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
    throw failures::fileAccess(QStringLiteral("SubordinateFile"), to);
  }
}

}  // namespace

std::vector<SubordinateFile::Subordinate> SubordinateFile::individualSubordinates(Database& db) {
  std::vector<Subordinate> list;
  for (const QVariantList& row :
       db.rows(QStringLiteral("SELECT U_NO, U_NAME FROM ") + TableName::unit().quoted() +
               QStringLiteral(" ORDER BY U_NO"))) {
    const QString code = row[0].toString();
    if (isIndividualCode(code)) list.push_back({code, row[1].toString()});
  }
  return list;
}

QString SubordinateFile::targetPath(const QString& code) const {
  // generate appends the partial suffix to this same path, so the partial file and the finished
  // file share a folder.
  return session_.folder().path(Place::Backup, code + QStringLiteral(".mdb"));
}

void SubordinateFile::removeLeftovers(const ProgramFolder& folder) {
  varnholt::removeLeftovers(
      folder.path(Place::Backup),
      QStringLiteral("[0-9]{5}\\.mdb") + QRegularExpression::escape(kPartialSuffix),
      LeftoverKind::Files);
}

QString SubordinateFile::doneMessage(const QString& code) const {
  const QString file = code + QStringLiteral(".mdb");
  // The message names the backup folder and the file, then lists the steps the subordinate
  // follows, starting with renaming the file to tavo.mdb.
  return QStringLiteral("所屬機關檔已建立，請查詢　") + session_.folder().path(Place::Backup) +
         QStringLiteral("　目錄，") + kCr + QStringLiteral("由彙整機關將產生的資料檔 (") + file +
         QStringLiteral(") 郵寄給所屬機關。") + kCr + kCr +
         QStringLiteral("由所屬機關執行以下步驟：") + kCr + kCr + QStringLiteral("1.請重新命名 ") +
         file + QStringLiteral(" 為 tavo.mdb，並覆蓋原 tavo.mdb。") + kCr +
         QStringLiteral("2.所屬機關使用原帳號登入系統") + kCr +
         QStringLiteral("3.所屬機關登入密碼與帳號相同") + kCr +
         QStringLiteral("4.所屬機關務必修改基本資料") + kCr +
         QStringLiteral("5.所屬機關必須自行核對各月資料") + kCr +
         QStringLiteral("6.所屬機關務必點選各用途別以自動計算累計值");
}

bool SubordinateFile::generate(const Subordinate& subordinate) {
  // The code names a file: only a five-digit code may.
  if (!TableName::isAgencyCode(subordinate.code)) {
    prompter_.alertWarning(QStringLiteral("機關代碼「") + subordinate.code +
                           QStringLiteral("」不是五碼數字，無法產生所屬機關檔。"));
    return false;
  }
  const QString original = session_.folder().path(Place::OriginalDatabase);
  if (!QFileInfo(original).isFile()) {
    prompter_.alertWarning(QStringLiteral("無法找到原始資料庫 ") + original +
                           QStringLiteral("，所屬機關檔未產生。"));
    return false;
  }
  const QString target = targetPath(subordinate.code);
  // Written beside the target and moved into place only when complete.
  const QString partial = target + kPartialSuffix;
  try {
    // The busy pointer lasts for the copy, fill and rename; on a throw it is released by unwinding
    // before the warning box appears.
    BusyPointer busy(prompter_);
    copyFileReplacing(original, partial);
    {
      // The inner scope closes the Database before the rename, so the file is no longer open when
      // it is moved.
      Database file(partial);
      fill(file, subordinate);
    }
    replaceFile(partial, target);
  } catch (const Failure& failure) {
    // The target is still as it was here, because the rename is the last step that can throw.
    QFile::remove(partial);
    prompter_.alertWarning(failureCodeLines(failure));
    return false;
  }
  // The instructions are shown only after the rename succeeded.
  prompter_.inform(doneMessage(subordinate.code));
  return true;
}

// Every report table in kMenuOrder and the WHO row are rewritten within one transaction on the
// target; commit is the last step, so a Failure part way leaves the transaction uncommitted.
void SubordinateFile::fill(Database& target, const Subordinate& subordinate) {
  Database& working = session_.db();
  // The month tables are the ones named by the session agency's own code; the subordinate's rows
  // are picked from them by U_NO.
  const QString& ownCode = session_.agency.code;
  Transaction transaction(target);
  for (char c : kMenuOrder) {
    const QChar letter = QLatin1Char(c);
    const TableName table = TableName::report(letter);
    const QStringList columns = reportLayout(letter).columnNames();
    // The report tables hold the fourteen period rows of the subordinate and nothing else.
    target.execute(QStringLiteral("DELETE FROM ") + table.quoted());
    // The first row carries only the cumulative label in the first column; the other columns take
    // their defaults.
    insertRow(target, table, {columns.front()}, {kCumulativeLabel});
    // Periods 1 to 13 follow, giving fourteen rows per table together with the cumulative one.
    for (int period = 1; period <= 13; ++period) {
      const std::vector<QVariantList> rows = working.rows(
          QStringLiteral("SELECT * FROM ") + TableName::month(ownCode, period, letter).quoted() +
              QStringLiteral(" WHERE U_NO = ?1"),
          {subordinate.code});
      // Each period row starts with its label; when the subordinate has no row in that month
      // table, only the label is written.
      QStringList named{columns.front()};
      QVariantList values{periodRowLabel(period)};
      if (!rows.empty()) {
        // TOTAL and the amounts by position; an empty field keeps the default.
        const QVariantList& row = rows.front();
        // Index 0 is skipped because the label fills the first column. The bound is the shorter of
        // the row and the layout: with 20 fields and 15 layout columns, fields 1 to 14 are copied.
        for (qsizetype i = 1; i < std::min(row.size(), columns.size()); ++i) {
          if (row[i].isNull()) continue;
          named.append(columns[i]);
          values.append(row[i]);
        }
      }
      insertRow(target, table, named, values);
    }
  }

  // The WHO row makes the subordinate the working agency, with the hash of its own code as
  // password and the report mailbox as address.
  const QVariantList who{subordinate.code, subordinate.name, PasswordHash::hash(subordinate.code),
                         support::kReportMailbox};
  // min(rowid) is null on an empty table, so a row is inserted; otherwise only the lowest-rowid
  // row is overwritten and any other rows stay.
  const QVariant first =
      target.scalar(QStringLiteral("SELECT min(rowid) FROM ") + TableName::who().quoted());
  if (first.isNull()) {
    insertRow(target, TableName::who(),
              {QStringLiteral("U_NO"), QStringLiteral("U_NAME"), QStringLiteral("U_PASSWORD"),
               QStringLiteral("E_MAIL")},
              who);
  } else {
    target.execute(QStringLiteral("UPDATE ") + TableName::who().quoted() +
                       QStringLiteral(" SET U_NO = ?1, U_NAME = ?2, U_PASSWORD = ?3, E_MAIL = ?4 "
                                      "WHERE rowid = ?5"),
                   QVariantList(who) << first);
  }
  transaction.commit();
}

}  // namespace varnholt
