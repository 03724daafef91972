#pragma once

#include <QString>
#include <vector>

namespace varnholt {

class Database;
class ProgramFolder;
class Prompter;
class Session;

// The database file a consolidating agency builds for one of its individual subordinates that
// has lost its own data: BACKUP/<code>.mdb, made from the first-start copy BACKUP/tavo-o.mdb,
// with the subordinate's rows of the month tables as its report tables and the subordinate as
// the working agency, its code as its password.
class SubordinateFile {
 public:
  // One entry of the list of subordinates: "code name".
  struct Subordinate {
    QString code;
    QString name;
    QString entry() const { return code + QLatin1Char(' ') + name; }
  };

  SubordinateFile(Session& session, Prompter& prompter) : session_(session), prompter_(prompter) {}

  // The subordinates of UNIT whose code does not end in "000", in code order.
  static std::vector<Subordinate> individualSubordinates(Database& db);

  // Builds the file and tells the user how the subordinate installs it. The file is written
  // under a temporary name and takes its place only when complete, replacing an earlier one;
  // a missing first-start copy or any failure is reported and leaves the earlier file as it
  // was. True when the file was written.
  bool generate(const Subordinate& subordinate);

  // The path of the file for `code`.
  QString targetPath(const QString& code) const;
  // Removes the partial files generations that were cut short left in BACKUP. Only the holder
  // of the program folder's lock may call it.
  static void removeLeftovers(const ProgramFolder& folder);
  // The message after a generation.
  QString doneMessage(const QString& code) const;

 private:
  void fill(Database& target, const Subordinate& subordinate);

  Session& session_;
  Prompter& prompter_;
};

}  // namespace varnholt
