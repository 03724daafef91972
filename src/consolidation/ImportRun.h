#pragma once

#include <chrono>

namespace varnholt {

class Session;
struct ImportPlan;

// What the import window shows while a run goes on; every call is optional to follow.
class ImportProgress {
 public:
  virtual ~ImportProgress() = default;
  // After each table file: `done` of `total` files processed.
  virtual void fileDone(int done, int total) = 0;
  // Before the own total rows are recomputed.
  virtual void summing() {}
};

// How often the run commits: the stored files are deleted only after their commit. Every commit
// waits for the disk, so a few seconds' work goes into one; a run cut short loses no more.
struct ImportCommits {
  int maxFiles = 0;  // 0: no limit
  std::chrono::milliseconds maxInterval{5000};
};

// The run of the import window (button 開始匯入) over the prepared table files, in name order.
//
// For each file: the rows of its agency (for an upper consolidating agency: of its whole group,
// the codes with the same first two digits) are removed from the month table of the file's month
// and letter, then every line is read into a new row. An upper consolidating agency takes every
// readable line as it is (code "0" for each row's key). Any other agency takes only lines of the
// file's own agency: a line of another code adds no row (code "2"), a line whose TOTAL differs
// from the sum of its added columns is stored all the same (code "1"), the rest is correct
// ("0"). A line that cannot be read as the table's fields adds no row (code "2"). Each key gets
// one message, the most serious of the file. Codes 1 and 2 set the error flag.
//
// Every file is stored in a single transaction together with its messages, several files to a
// transaction; an archive is deleted once all its files are committed. A run cut short at any
// point therefore leaves every agency's month and table as before or fully imported, and every
// archive not fully imported in DOWNLOAD. Afterwards the own row of every month table of the
// months 1 to the chosen month is recomputed (SumTotalRow).
class ImportRun {
 public:
  ImportRun(Session& session, int chosenMonth, const ImportPlan& plan,
            ImportProgress* progress = nullptr, ImportCommits commits = {});

  // True when a file had an error (codes 1 and 2). Raises Failure when the database or the
  // scratch file fails; what was committed stays.
  bool run();

 private:
  Session& session_;
  int chosenMonth_;
  const ImportPlan& plan_;
  ImportProgress* progress_;
  ImportCommits commits_;
};

}  // namespace varnholt
