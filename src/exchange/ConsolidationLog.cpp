/*
 * Builds and stores the consolidation message for one key made of agency code, period digits and
 * table letter. addErr deletes the key's old ErrLog row, then, when consolidationMessage accepts
 * the code, inserts the new row with values bound by bindTo in columns() order, all in one
 * transaction. readableLabel and messageText supply the Errfname and ErrMsg texts.
 */
#include "exchange/ConsolidationLog.h"

#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

QString messageText(const QString& errCode, const QString& agency) {
  if (errCode == QLatin1String("0")) return QStringLiteral("資料正確。");
  if (errCode == QLatin1String("1")) {
    return QStringLiteral("資料已匯入：合計數錯誤。請向所屬機關 ") + agency +
           QStringLiteral(" 查證。");
  }
  return QStringLiteral("資料不能匯入：內含機關代碼錯誤。請向所屬機關 ") + agency +
         QStringLiteral(" 查證。");
}

// "37001-3月-當年度經常門", "37001-應付數-當年度經常門"; nothing for an unknown table letter.
std::optional<QString> readableLabel(const QString& key, const QString& month) {
  if (key.isEmpty()) return std::nullopt;
  // The table letter is the key's last character, in either case; only a to d yield a label.
  const QChar letter = key.back().toLower();
  if (letter < QLatin1Char('a') || letter > QLatin1Char('d')) return std::nullopt;
  bool plain = false;
  const int value = month.toInt(&plain);
  // A month text that toInt rejects goes through valueOfText; any period above 12, such as "13",
  // reads as 應付數, otherwise "3" becomes "3月".
  const QString period = (plain ? value : valueOfText(month)) > 12 ? QStringLiteral("應付數")
                                                                   : month + QStringLiteral("月");
  return QString(key.left(5) + QLatin1Char('-') + period + QLatin1Char('-') +
                 reportLayout(letter).title);
}

}  // namespace

QStringList ConsolidationMessage::columns() {
  return {QStringLiteral("Errfname"), QStringLiteral("ErrMsg"), QStringLiteral("Errtable"),
          QStringLiteral("Errcode"), QStringLiteral("Errmon")};
}

void ConsolidationMessage::bindTo(Statement& statement, int first) const {
  if (fileLabel) {
    statement.bind(first, *fileLabel);
  } else {
    statement.bindNull(first);
  }
  statement.bind(first + 1, text);
  statement.bind(first + 2, key);
  statement.bind(first + 3, code);
  statement.bind(first + 4, month);
}

std::optional<ConsolidationMessage> consolidationMessage(const QString& errCode,
                                                         const QString& key) {
  if (errCode != QLatin1String("0") && errCode != QLatin1String("1") &&
      errCode != QLatin1String("2")) {
    return std::nullopt;
  }
  // A seven-character key has a one-digit period: "370013b" gives "3", "3700112b" gives "12".
  const QString month = key.mid(5, key.size() == 7 ? 1 : 2);
  return ConsolidationMessage{readableLabel(key, month), messageText(errCode, key.left(5)),
                              key.toLower(), errCode, month};
}

void addErr(Database& db, const QString& errCode, const QString& key) {
  Transaction transaction(db);
  // The case-insensitive delete keeps at most one row per key, even when the code is rejected
  // below.
  db.execute(QStringLiteral("DELETE FROM ErrLog WHERE lower(Errtable) = lower(?1)"), {key});
  if (const std::optional<ConsolidationMessage> message = consolidationMessage(errCode, key)) {
    Statement insert =
        db.prepare(insertStatement(TableName::errLog(), ConsolidationMessage::columns()));
    message->bindTo(insert, 1);
    // Steps the insert until the statement reports no more rows.
    while (insert.step()) {
    }
  }
  transaction.commit();
}

}  // namespace varnholt
