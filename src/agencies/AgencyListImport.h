#pragma once

#include <QString>

namespace varnholt {

class Session;

// Replaces the subordinate agency list with the UNIT.TXT in the program folder. The file is
// read and checked completely before anything changes; then, in one transaction, UNIT takes its
// rows, the working agency takes its name from its own row (WHO and the session), and every
// listed agency loses its rows in the cumulative tables, its rows in the month tables 1..12
// outside its periods and its messages outside them. WHO.TXT is rewritten and the file is kept
// as BACKUP/UNIT.TXT.
class AgencyListImport {
 public:
  enum class Outcome { Imported, FileMissing, Refused };

  explicit AgencyListImport(Session& session) : session_(session) {}

  // Raises Failure when the database, WHO.TXT or the copy fails (a database failure leaves
  // everything as it was).
  Outcome run();

  // Why the file was refused (Outcome::Refused).
  const QString& refusal() const { return refusal_; }

 private:
  Session& session_;
  QString refusal_;
};

}  // namespace varnholt
