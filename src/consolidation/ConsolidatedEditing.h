#pragma once

#include <QChar>
#include <QString>

namespace varnholt {

class Clock;
class Recordset;
class Session;
class Workbook;

// What the consolidated editing windows (frmB21 table B, frmB22 A, frmB23 D, frmB24 C) do with
// the month table of their period, without widgets. The period comes from the consolidation tag
// ("3B21", "13B24"); a query tag (menE) set makes the window read-only.
//
// The rows are shown through the table's shared recordset, which the entry form then edits. An
// upper consolidating agency sees its consolidating subordinates (codes ending in "000") in that
// recordset and the members of the selected group in a second one.
class ConsolidatedEditing {
 public:
  ConsolidatedEditing(Session& session, QChar letter);

  QChar letter() const { return letter_; }
  // The month text of the consolidation tag: its first character in a tag of four, else its
  // first two ("3B21" gives "3", "13B21" "13").
  QString month() const;
  bool queryMode() const;
  bool upper() const;

  // "彙整資料 － 3 月份 － 當年度經常門", "查詢資料 － 應付數 － 當年度經常門", ….
  QString title() const;
  // The header of the code column: "機關代碼", for an upper consolidating agency "機關代碼"
  // and a second line "　彙整　" (the consolidating rows) or "　所屬　" (their members).
  QString codeHeader(bool members) const;

  Recordset& rows();
  // Opens the shared recordset on the month table where it is closed: in code order, for an
  // upper consolidating agency only the consolidating rows. For any other agency the own row is
  // recomputed and saved every time (an upper agency's is left as the import made it).
  void openRows();
  // The rows shown below the selected row `code` (upper consolidating agency): its group's
  // members (same first two digits, not ending in "000"), or every group's consolidating row
  // when `code` is the own row.
  void openMembers(Recordset& members, const QString& code) const;
  // Whether `code` is the working agency's own row, which can never be deleted.
  bool isOwnRow(const QString& code) const;

  // Deletes the row at `position` (1-based) of the shared recordset, recomputes the own row and
  // removes the row's consolidation message, in one transaction.
  void deleteRow(int position);

  // Fills NOTIN with the subordinates due in the month that have no row in the table, and
  // whether there is any. The picker's tag becomes the window's (month + letter).
  bool anyMissing();

  // The tags of a switch to the window of table `to`: the same month, the other operation.
  void switchTo(QChar to);
  // The tags cleared when the window is left (data entry, consolidation, query and exit), the
  // shared recordset closed.
  void leave();

  // 貼至Excel in query mode: the month table rewritten in code order (the template table of the
  // letter serving as scratch), then put on sheet 1. The shared recordset is closed, as its rows
  // were rewritten.
  void sortByCode();
  Workbook workbook(const Clock& clock);

 private:
  size_t index() const;

  Session& session_;
  QChar letter_;
};

}  // namespace varnholt
