// The working figures of one calculation, exact decimals throughout.
//
// Amounts and units keep 2 places, the percent complete 14 until it is
// rounded to a whole percent at the end; storing into either rounds half
// away from zero, so every intermediate the steps keep is rounded the same
// way. The widths leave room for what a degenerate line can produce (a cost
// projected from a percent complete of a few hundred-thousandths) so no real
// data overflows. The stored percent and the percent including committed
// cost are REALs, as the line's reported percent is.
#pragma once

#include "platform/runtime/decimal.h"

namespace vltjc {

using Amount = vlt::DecimalField<31, 2>;
using Percent = vlt::DecimalField<31, 14>;

// Which percent-complete method judged a budget line.
namespace method_flag {
inline constexpr int None = 0;            // no method, or method 1 in its plain form
inline constexpr int FieldReports = 1;    // method 1 with field reports current
inline constexpr int ReportedCost = 2;    // method 2
inline constexpr int AdditionalCost = 3;  // method 3
}  // namespace method_flag

struct LineFigures {
  Amount cost;                      // N: cost to date
  Amount units;                     // units (hours for labour and equipment) to date
  Amount committed;                 // committed cost
  Amount revenue;                   // billing revenue
  Amount labour;                    // labour cost to date (labour lines only)
  Amount burden;                    // burden cost to date (burden lines only)
  Amount projected;                 // Y: cost at completion
  Percent percent;                  // P: percent complete
  double storedPercent = 0;         // S as reported, when method 1 ran
  double percentWithCommitted = 0;  // PWC
  Amount overUnder;                 // projected less the current budget
  Amount overUnderToDate;           // the part of it earned so far
  int methodFlag = method_flag::None;
  bool rangeFlag = false;  // the definition limits by dates or by periods
  Amount distributed;      // payables and payroll cost distributed to the line
  Amount paid;             // the paid part of it
};

// A record the calculation cannot do without could not be read: the
// table (calc_table in calc.h) and the read's error code.
struct ReadFailure {
  int table = 0;
  int code = 0;
};

struct JobFigures {
  Amount billed;
  Amount received;
  Amount retained;
  Amount released;  // retention released
};

}  // namespace vltjc
