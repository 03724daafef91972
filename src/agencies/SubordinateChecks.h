#pragma once

#include <QString>
#include <optional>

namespace varnholt {

class Database;

// The rules of the add and edit windows of the agency list, without the windows.
namespace subordinatechecks {

// Which part of a new code the working agency types and what stands in the boxes at first:
// an upper consolidating agency types the prefix (suffix "000"); agency 99000 types both; any
// other consolidating agency types the suffix behind its own prefix.
struct CodeBoxes {
  QString prefix;
  QString suffix;
  bool prefixTyped = false;
  bool suffixTyped = false;
};
CodeBoxes codeBoxes(const QString& ownCode, bool upperConsolidator);

// The message when a typed code box is left holding `text`; nothing when it may be left.
std::optional<QString> leavingPrefix(const QString& ownCode, const QString& text);
std::optional<QString> leavingSuffix(const QString& text);

// The message when the name box is left holding `text`: empty, or a name that UNIT.TXT and
// WHO.TXT could not carry (a character without a CP950 form, a comma, or a double quote in
// front, which would split or quote a value of UNIT.TXT).
std::optional<QString> leavingName(const QString& text);
// The same check for a name that is not empty: nothing when UNIT.TXT and WHO.TXT carry it.
std::optional<QString> nameForm(const QString& text);

// A period box as it stands once left: its value corrected, and whether the focus stays.
struct PeriodBox {
  QString text;
  bool keepFocus = false;
};
// First period: a value outside 1..12 becomes "1" and keeps the focus.
PeriodBox leavingFirstPeriod(const QString& text);
// Last period: a value outside 1..`highest` (13 when adding, 12 when editing) becomes
// "12月及應付數" and keeps the focus; 12 becomes "12月及應付數". Whole numbers are written
// without leading zeros.
PeriodBox leavingLastPeriod(const QString& text, int highest);

// The numeric value of a period box ("12月及應付數" counts as 12).
double periodValue(const QString& text);
// What UNIT keeps as the last period: "13" for "12" and "12月及應付數", else the text.
QString storedLastPeriod(const QString& text);

// The boxes of the add window.
struct NewAgencyTexts {
  QString prefix;
  QString suffix;
  QString name;
  QString firstPeriod;
  QString lastPeriod;
};

// What "儲存" of the add window refuses, in its order.
struct AddRefusal {
  enum class Kind {
    EmptyName,       // "機關名稱不可為空白" (plain box), focus the name
    NameForm,        // a name UNIT.TXT cannot carry (plain box), focus the name
    Prefix,          // the prefix check (plain box), focus the prefix
    Suffix,          // the suffix check (plain box), focus the suffix
    CodeExists,      // warning, select and focus the typed code box
    NameExists,      // warning, select and focus the name
    PeriodsReversed  // warning, periods back to "1" and "12月及應付數", focus the first
  };
  Kind kind;
  QString message;
};
std::optional<AddRefusal> confirmingAdd(Database& db, const QString& ownCode,
                                        bool upperConsolidator, const NewAgencyTexts& texts);

// What "儲存" of the edit window refuses, in its order: an empty name ("請輸入機關名稱 ! "), a
// name UNIT.TXT cannot carry, a last period before the first.
struct EditRefusal {
  enum class Kind { EmptyName, NameForm, PeriodsReversed };
  Kind kind;
  QString message;
};
std::optional<EditRefusal> confirmingEdit(const QString& name, const QString& firstPeriod,
                                          const QString& lastPeriod);

}  // namespace subordinatechecks
}  // namespace varnholt
