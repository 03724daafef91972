#pragma once

#include <QString>
#include <array>
#include <memory>

#include "common/ProgramFolder.h"
#include "store/Database.h"
#include "store/OperationTags.h"
#include "store/Recordset.h"

namespace varnholt {

// The working agency's settings, as the first row of table WHO holds them.
struct AgencySettings {
  QString code;
  QString name;
  QString password;  // as stored: a password hash, or empty
  QString email;     // the submission address, recipient of the report mail
  QString contactName;
  QString contactTel;
};

// Reads the first row of WHO; a missing row raises Failure 3021.
AgencySettings readAgencySettings(Database& db);

// The state every window shares for the whole run: the program folder, the one database
// connection, the working agency and two flags.
class Session {
 public:
  Session(ProgramFolder folder, std::unique_ptr<Database> db)
      : folder_(std::move(folder)), db_(std::move(db)) {}

  // The report year, used in file names.
  static inline const QString kSystemYear = QStringLiteral("106");

  const ProgramFolder& folder() const { return folder_; }
  Database& db() { return *db_; }

  AgencySettings agency;
  // Set at login for the seven upper consolidating agencies.
  bool upperConsolidator = false;
  // Whether the monthly list found every row consistent at its last check.
  bool totalsConsistent = false;
  // What the menus, the chooser and the windows tell each other.
  OperationTags tags;

  // The shared record set of a report letter, positioned by a list window on the row that
  // the entry form then edits.
  Recordset& sharedRecordset(QChar letter) {
    return shared_[static_cast<size_t>(OperationTags::menuNumberOfLetter(letter) - 1)];
  }

  // Copies the first WHO row into `agency`.
  void reloadAgency() { agency = readAgencySettings(*db_); }

 private:
  ProgramFolder folder_;
  std::unique_ptr<Database> db_;
  std::array<Recordset, 4> shared_;  // B, A, D, C
};

}  // namespace varnholt
