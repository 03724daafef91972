#pragma once

namespace varnholt {

class Session;

// Fills the working agency's cumulative tables (code + letter) for periods 1..month, letter by
// letter in the order B, A, D, C: one row per agency of the agency list (UNIT, or for an upper
// consolidating agency the rebuilt UNITTEMP), holding the sum of the agency's row of each
// month table 1..month (the first row where a table has several for the agency; zeros where it
// has none); period 13 counts only when month is 13. The tables end in U_NO order, the template
// tables A-D keeping a copy as the re-sort leaves it. One transaction.
//
// The sums are those of gathering each agency's periods (BuildAgencyPeriods) and adding them
// up (SumTotalRow), computed for all agencies at once: one statement per letter.
void BuildCumulativeTables(Session& session, int month);

}  // namespace varnholt
