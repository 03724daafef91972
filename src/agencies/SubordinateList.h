#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "agencies/AgencyList.h"
#include "common/Failure.h"

namespace varnholt {

class Session;
class Workbook;

// The hand maintenance of the subordinate agency list: adding, editing and deleting an agency
// together with the consolidated data and messages that its periods no longer cover. Each
// change runs in one transaction; a failure there raises Failure and leaves everything as it
// was. After the commit UNIT.TXT and its copy in BACKUP are rewritten; a failure of that step
// is returned (the change itself is stored).
class SubordinateList {
 public:
  explicit SubordinateList(Session& session) : session_(session) {}

  // Adds `row` (its last period as UNIT keeps it). The first agency of a list never entered
  // brings the working agency's own row ("1" to "13") in place of the placeholder. UNITTEMP,
  // the working copy of the list, is emptied.
  std::optional<Failure> add(const AgencyRow& row);

  // After a cancelled add: when the working copy UNITTEMP begins with the placeholder and UNIT
  // itself holds no entered list, UNIT is restored from UNITTEMP. True when it was.
  bool restoreAfterCancelledAdd();

  // Edits the row `rowid`. The working agency's own row changes only its name, in UNIT, in
  // WHO (and WHO.TXT) and in the session. Any other row takes the name and periods, and loses
  // its rows in the cumulative tables, in the month tables outside the periods and its
  // messages outside them.
  std::optional<Failure> edit(qint64 rowid, const AgencyRow& row);

  // Deletes the agency `code` with its rows in the cumulative tables and the month tables 1..12
  // and all its messages. The placeholder and the working agency's own row are never deleted.
  std::optional<Failure> remove(const QString& code);

 private:
  std::optional<Failure> writeFiles(bool whoTxtToo);

  Session& session_;
};

// The printed list, sheet "機關清單": A1 "列印內容：機關清單", A2 the date, A3 the working
// agency; row 5 the headers and from row 6 one row per agency in code order, the last period
// "12" or "13" written as "12月及應付數". An empty list gives the named sheet without cells.
Workbook agencyListWorkbook(Session& session, QDate today);

}  // namespace varnholt
