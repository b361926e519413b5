#include "app/demo/calendar.h"

#include <stdexcept>

#include "platform/runtime/datetime.h"
#include "platform/runtime/picture.h"

namespace vltjc::demo::calendar {

namespace {

// The books stand at the end of June of the second year: half a year of the
// second year is written, so jobs in progress are at every stage.
constexpr int kAsOfMonth = 6;

}  // namespace

std::int32_t firstDay() { return vlt::date(1, 1, kFirstYear); }
std::int32_t lastDay() { return vlt::date(12, 31, kFirstYear + kYears - 1); }
std::int32_t asOf() { return vlt::date(kAsOfMonth + 1, 0, kFirstYear + 1); }
int currentPeriod() { return periodOf(asOf()); }

int periodOf(std::int32_t day) {
  if (day < firstDay() || day > lastDay()) throw std::logic_error("a demo date outside the two fiscal years");
  return (vlt::year(day) - kFirstYear) * 12 + vlt::month(day);
}

std::int32_t periodStart(int period) { return vlt::date(period, 1, kFirstYear); }
std::int32_t periodEnd(int period) { return vlt::date(period + 1, 0, kFirstYear); }

std::string periodLabel(int period) { return vlt::formatDate(periodStart(period), "@d013").value(); }

bool periodClosed(int period) { return period < currentPeriod(); }

std::int32_t clamp(std::int32_t day) {
  if (day < firstDay()) return firstDay();
  if (day > lastDay()) return lastDay();
  return day;
}

std::int32_t fridayOnOrAfter(std::int32_t day) { return day + (5 - vlt::dayOfWeek(day) + 7) % 7; }

}  // namespace vltjc::demo::calendar
