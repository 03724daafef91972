#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <optional>

namespace varnholt {

// The operation tags: what the main window's menus, the month chooser and the working windows
// tell each other about the chosen operation, month, table and agency. The fields carry the
// texts the windows exchange ("A1", "3B21", "13e", "37001"); the helpers read their meaning,
// so that no window slices strings by hand.
//
//   menA   data entry: "A1".."A4" (table B, A, D, C) or empty
//   menB   consolidation: "B1", "B21".."B24", "B3", "B4"; after the chooser month + operation
//          ("3B21", "13B4"), for the messages month + lower-case letter or "e" ("3b", "13e")
//   menC   reporting: "C1", "C21", "C22", "C3", "C4"; after the chooser month + operation
//   menE   query: "E1".."E5", left set while a query window is open (read-only)
//   menE5  month of the zero-total list + "b" ("3b")
//   menX   the agency chosen in the chooser's agency mode (or a month during the cumulative print)
struct OperationTags {
  QString menA;
  QString menB;
  QString menC;
  QString menE;
  QString menE5;
  QString menX;
  // The own tags of windows, indexed by menu number - 1 (B, A, D, C):
  std::array<QString, 4>
      monthlyList;                 // frmA1..frmA4: "A1".."A4" = query mode of an individual agency
  std::array<QString, 4> editing;  // frmB21..frmB24: month + upper-case letter ("3B")
  std::array<QString, 4> addMarker;  // cmdAdd of frmB21..frmB24: new agency code or "Add"
  QString chooser;                   // frmMon
  QString picker;                    // frmUno: month + upper-case letter ("3B")
  QString messages;                  // frmB3: month + lower-case letter or "e"

  // Clears menA, menB, menC and menE.
  void clearTopMenus();
  // Clears everything.
  void clearAll() { *this = OperationTags(); }

  // menE begins with "E".
  bool queryMode() const { return menE.startsWith(QLatin1Char('E')); }
  // menB is not empty.
  bool consolidatedMode() const { return !menB.isEmpty(); }
  // menX holds a chosen agency.
  bool hasSelector() const { return !menX.isEmpty(); }

  // The period in front of a consolidation operation ("3B21" gives 3, "13B4" 13); nothing when
  // the tag holds no month.
  std::optional<int> consolidatedPeriod() const;
  // The report letter of menB's editing operation B21..B24 (B, A, D, C); null otherwise.
  QChar consolidatedLetter() const;
  // The report letter of menA ("A1".."A4" give B, A, D, C); null otherwise.
  QChar dataEntryLetter() const;
  // The report letter of menE ("E1".."E4"); null otherwise.
  QChar queryLetter() const;

  // Tag texts of a report letter: B gives "A1", "B21", "E1"; A "A2", "B22", "E2"; ...
  static QString dataEntryTag(QChar letter);
  static QString editOperation(QChar letter);
  static QString queryOperation(QChar letter);
  // The letter of menu number 1..4 (B, A, D, C), and back.
  static QChar letterOfMenuNumber(int number);
  static int menuNumberOfLetter(QChar letter);
};

// Month text of the system: "1".."12", or "13" for the payables period.
QString monthText(int period);
// The period shown in titles and lists: "3", or "應付數" for 13.
QString periodDisplay(int period);

}  // namespace varnholt
