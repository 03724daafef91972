#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace varnholt {
class Session;
}

namespace varnholt::testing {

// Report archives of subordinate agencies as the program itself writes them: each subordinate
// works in a program folder of its own (a fresh database, its rows, its settings) and produces
// its archive with 產生報送檔 (ReportFile), which is then copied to where the consolidating
// agency saves it. So the import is always tested against the real report writer.
class SubordinateArchives {
 public:
  // The subordinates' program folders are made under `scratch` (the system's temporary folder
  // when empty).
  explicit SubordinateArchives(const QString& scratch = {});
  ~SubordinateArchives();
  SubordinateArchives(const SubordinateArchives&) = delete;
  SubordinateArchives& operator=(const SubordinateArchives&) = delete;

  // What an individual subordinate reports in TOTAL and A1 of a period row of a table (every
  // other column 0): different for every code, period and table, and never 0.
  static double amountOf(const QString& code, int period, QChar letter);

  // Individual agency `code` reports months 1..`month` with amountOf; its archive
  // ("370013u106.zip") is copied into `folder`. Returns the archive's name.
  QString individual(const QString& code, int month, const QString& folder);

  // Consolidating agency `code` (not an upper one) reports months 1..`month`: in every month
  // table, each of `members` (its subordinates, all in its UNIT list) with TOTAL = A1 =
  // amountOf(member, …), and its own row their sum. Returns the archive's name
  // ("370003v106.zip"), copied into `folder`.
  QString consolidating(const QString& code, int month, const std::vector<QString>& members,
                        const QString& folder);

  // An archive at `path` holding `files` (entry name, bytes) as they are, made by the program's
  // zip writer: for table files the report writer would never write.
  static void custom(const QString& path, const std::vector<std::pair<QString, QByteArray>>& files);

 private:
  struct Agency;
  Agency& agency(const QString& code);
  QString produce(Agency& agency, int month, const QString& folder);

  QString scratch_;
  std::unique_ptr<Agency> individual_;  // one program folder serves every individual agency
  std::vector<std::unique_ptr<Agency>> consolidating_;
};

}  // namespace varnholt::testing
