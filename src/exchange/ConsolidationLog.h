#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace varnholt {

class Database;
class Statement;

// The consolidation messages (table ErrLog): at most one per key of agency code, period and
// table letter ("370013b"). Code "0" data correct, "1" imported with a wrong total, "2" refused;
// any other code only deletes the key's message.
void addErr(Database& db, const QString& errCode, const QString& key);

// The ErrLog row of a message, in column order.
struct ConsolidationMessage {
  // Errfname: "37001-3月-當年度經常門"; null for a key without a table letter
  std::optional<QString> fileLabel;
  QString text;   // ErrMsg
  QString key;    // Errtable, in lower case
  QString code;   // Errcode
  QString month;  // Errmon: the characters after the agency code, "1".."13"

  // The ErrLog columns, in the order above.
  static QStringList columns();
  // Binds the five values to the parameters from `first` on.
  void bindTo(Statement& statement, int first) const;
};

// The row addErr writes for a code "0", "1" or "2"; nothing for any other code.
std::optional<ConsolidationMessage> consolidationMessage(const QString& errCode,
                                                         const QString& key);

}  // namespace varnholt
