#pragma once

#include <QString>

#include "store/Seams.h"

namespace varnholt {

class ProgramFolder;

// The report archive name: agency code, month text, sender kind ("u" individual agency, "m" upper
// consolidating agency, "v" any other consolidating agency), the system year and ".zip"
// (370013u106.zip).
QString reportArchiveName(const QString& agencyCode, const QString& month, bool upperConsolidator);

// 產生報送檔: the report archive of months 1..m in UPLOAD, after the checks that must pass first.
//
// An individual agency is asked about months whose total is 0, and sent to the list window of the
// first table with a row that breaks the total rule. A consolidating agency is sent to the list
// of agencies not imported while any subordinate due in the month is missing from a table, and
// told which table is wrong when an own total row breaks the rule. Then UPLOAD is emptied, the
// table files are written and packed into the archive (for an upper consolidating agency with
// WHO.TXT and a consistent copy of the database, entry TAVO.MDB), and deleted again. A value too
// wide for its field refuses the run before any table file is written.
class ReportFile {
 public:
  explicit ReportFile(const Seams& seams)
      : session_(seams.session), prompter_(seams.prompter), navigator_(seams.navigator) {}

  void produce(const QString& month, const QString& archiveName);

  // Removes the database copies that runs interrupted half-way left in TEMP.
  static void removeLeftovers(const ProgramFolder& folder);

 private:
  bool individualChecks(int period);
  bool complete(const QString& month, int period);
  void build(int period, const QString& archiveName);
  // Packs the table files (and for an upper consolidating agency WHO.TXT and the database);
  // the archiver's result, its messages shown when it failed.
  int makeArchive(const QString& upload, const QString& archiveName);
  void clearTags();

  Session& session_;
  Prompter& prompter_;
  Navigator& navigator_;
};

}  // namespace varnholt
