#pragma once

#include <QString>

namespace varnholt {

class Session;

// What the settings window asks of a new working agency.
struct NewAgency {
  QString code;
  QString name;
  QString password;  // as typed; only its hash is stored
  QString contactName;
  QString contactTel;
};

// The first set-up of a working agency, after the settings window has checked its boxes.
class AgencyRegistration {
 public:
  explicit AgencyRegistration(Session& session) : session_(session) {}

  // In one transaction: the new WHO row (password hashed, the maker's report mailbox as
  // submission address), the removal of every other WHO row, and the report tables of the
  // new code. Then the session takes the new settings from WHO. A failure leaves the
  // database as it was and raises Failure.
  void store(const NewAgency& agency);

  // After a successful store: writes BACKUP/WHO.TXT (raises Failure when it cannot) and, for
  // an individual agency, removes DOWNLOAD/TEMP, DOWNLOAD and TEMP where they are empty.
  void writeBackupFileAndTidyFolders();

 private:
  Session& session_;
};

}  // namespace varnholt
