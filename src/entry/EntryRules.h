#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace varnholt {

struct OperationTags;

// What the entry form of a report table knows about the row it shows.
struct EntryContext {
  QChar letter;                    // B, A, D, C
  QString agencyCode;              // the working agency
  bool upperConsolidator = false;  // flagged at login
  QString rowCode;                 // U_NO of the row (in add mode the new agency code)
};

// How the entry form reads the operation tags: its modes, its title, whether its boxes may be
// edited, and the consolidation message it records for the row.
class EntryRules {
 public:
  EntryRules(const OperationTags& tags, EntryContext context);

  const EntryContext& context() const { return context_; }

  // menE begins with "E": nothing can be changed.
  bool queryMode() const;
  // menB is set: the rows are agencies of one month table (or a consolidating agency's
  // period list of one agency).
  bool consolidatedMode() const;
  // Consolidated mode with the add marker of the table set: a new row for that code.
  bool addMode() const;
  // menX holds the agency whose periods are listed.
  bool hasSelector() const;
  // The working agency ends in "000".
  bool consolidatingAgency() const;
  // The code of the row being added (the add marker).
  QString newAgencyCode() const;

  bool isOwnRow() const;
  bool isCumulativeRow() const;
  // The own row and "累計" hold sums and are never typed into; in query mode nothing is.
  bool boxesEnabled() const;

  // The title of the form; `callerTitle` is that of the list or consolidated window.
  QString title(const QString& callerTitle) const;

  // A consolidation message is recorded for the row only outside query mode and never for
  // the working agency's own row; it also needs the period of the month table.
  bool recordsMessage() const;
  // Agency code + period + the table's lower-case key letter ("370013b").
  QString messageKey() const;

 private:
  const OperationTags& tags_;
  EntryContext context_;
};

// Where the entry form goes when it closes.
enum class Destination {
  Caller,                 // the list or consolidated window it came from, shown again refreshed
  ConsolidatedEditing,    // frmB21..frmB24 for the period now in menB
  ConsolidationMessages,  // frmB3 for the tag now in menB
};

struct Departure {
  QString message;  // shown after the alert; empty: none
  Destination destination = Destination::Caller;
  QString title;  // of the window opened; empty keeps its own
  bool hideMainWindow = false;
  bool closeSharedRecordset = false;
  bool recordMessage = false;  // a code-"0" consolidation message for the row
};

// A total that differs from the sum of its parts where the form cannot store it: in query mode,
// and on the own row and "累計". Tells the user where the row can be corrected and sets the tags
// for the window that opens there (or for the list, which comes back in entry mode).
Departure wrongTotalDeparture(OperationTags& tags, const EntryContext& context);

// "回上層": leave without storing. A row being added and never stored is dropped, and no
// message is recorded for it.
Departure leavingDeparture(OperationTags& tags, const EntryContext& context);

// After a row was stored.
Departure storedDeparture(OperationTags& tags, const EntryContext& context);

// The menu item of a table in the messages: "1.當年度經常門[1]".
QString tableMenuItem(QChar letter);

}  // namespace varnholt
