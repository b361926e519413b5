// The demo company's time: two fiscal years of twelve monthly periods,
// numbered 1 to 24 across both years so a range of periods reads as a range
// of numbers, and the day the books stand at ("as of"), in the second year.
// Periods before the as-of month are closed; the as-of month is the current,
// open period, and the months after it are open and empty.
//
// The calendar is fixed rather than taken from today's date, so a seed gives
// the same company whatever day it is made.
#pragma once

#include <cstdint>
#include <string>

namespace vltjc::demo::calendar {

inline constexpr int kFirstYear = 2024;
inline constexpr int kYears = 2;
inline constexpr int kPeriods = 12 * kYears;

std::int32_t firstDay();  // first day of period 1
std::int32_t lastDay();   // last day of period 24
std::int32_t asOf();      // the last day the books are written up to
int currentPeriod();      // the period of asOf()

// 1..24 for a day of the two years; throws for any other day, since the demo
// never writes a date outside them.
int periodOf(std::int32_t day);
std::int32_t periodStart(int period);
std::int32_t periodEnd(int period);
// "MM/YY", as the ledger labels a period.
std::string periodLabel(int period);
bool periodClosed(int period);

// The day itself, or the nearer end of the two years when it lies outside.
std::int32_t clamp(std::int32_t day);
// The Friday on or after `day` (pay days and week ends).
std::int32_t fridayOnOrAfter(std::int32_t day);

}  // namespace vltjc::demo::calendar
