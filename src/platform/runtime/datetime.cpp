/*
 * Converts between calendar parts and the stored day and clock numbers, and supplies the current
 * reading. Dates are counted from a fixed day zero through <chrono>, with 64-bit arithmetic so
 * that out-of-range parts can roll over before the result is checked. Readings come from the local
 * time, or from a pinned instant shared by the whole process: a mutex guards which pin is current,
 * while the instant inside a pin is atomic.
 */
#include "platform/runtime/datetime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>

namespace vlt {
namespace detail {
// A pinned instant, packed so that readers see date and time change together.
struct PinnedClock {
  explicit PinnedClock(ClockReading r) : packed(pack(r)) {}
  std::atomic<int64_t> packed;
  // The time passes through uint32_t so that a negative one cannot spread its sign bits over the
  // date in the upper half.
  static int64_t pack(ClockReading r) { return (int64_t{r.date} << 32) | static_cast<uint32_t>(r.time); }
  ClockReading read() const {
    int64_t p = packed.load();
    return {static_cast<int32_t>(p >> 32), static_cast<int32_t>(static_cast<uint32_t>(p))};
  }
};
}  // namespace detail

namespace {
namespace chr = std::chrono;

// Day zero is a Sunday, which is why dayOfWeek needs only a remainder: day 4, a Thursday, gives 4.
constexpr chr::sys_days kDayZero = chr::sys_days{chr::year{1800} / chr::December / 28};
static_assert((chr::sys_days{chr::year{1801} / chr::January / 1} - kDayZero).count() == kFirstDate);
static_assert((chr::sys_days{chr::year{9999} / chr::December / 31} - kDayZero).count() == kLastDate);

// The Gregorian calendar repeats every 400 years, which lets any year the
// arithmetic reaches be mapped into the range <chrono> handles.
constexpr int64_t kYearsPerCycle = 400;
constexpr int64_t kDaysPerCycle = 146097;
constexpr int32_t kHundredthsPerDay = 8640000;

// Rounds towards minus infinity where plain division rounds towards zero: -199 / 400 gives -1, not
// 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Day number of the first of month `m` (1..12) of year `y`, any year.
int64_t firstOfMonth(int64_t y, unsigned m) {
  int64_t cycles = floorDiv(y - 2000, kYearsPerCycle);
  int inCycle = static_cast<int>(y - cycles * kYearsPerCycle);
  return (chr::sys_days{chr::year{inCycle} / chr::month{m} / 1} - kDayZero).count() + cycles * kDaysPerCycle;
}

// Days 1 to 3 pass here although date() never returns them, so their parts can still be read.
bool inCalendar(int32_t d) { return d >= 1 && d <= kLastDate; }
chr::year_month_day civil(int32_t d) { return chr::year_month_day{kDayZero + chr::days{d}}; }

bool isTime(int32_t t) { return t >= kFirstTime && t <= kLastTime; }

std::mutex sourceMutex;
std::shared_ptr<detail::PinnedClock> pinnedSource;  // null: the local time

// Returns a copy of the pointer, so a reader keeps its pin alive even if the ScopedClock ends
// meanwhile.
std::shared_ptr<detail::PinnedClock> currentSource() {
  std::lock_guard lock(sourceMutex);
  return pinnedSource;
}
}  // namespace

int32_t date(int month, int day, int year) {
  // Months are counted from year 0, so month 0 of 2024 is 24287, which splits into year 2023 and
  // month 12.
  int64_t months = int64_t{year} * 12 + (int64_t{month} - 1);
  int64_t y = floorDiv(months, 12);
  auto m = static_cast<unsigned>(months - y * 12 + 1);
  int64_t n = firstOfMonth(y, m) + (int64_t{day} - 1);
  if (n < kFirstDate || n > kLastDate) return 0;
  return static_cast<int32_t>(n);
}

int day(int32_t d) { return inCalendar(d) ? static_cast<int>(static_cast<unsigned>(civil(d).day())) : 0; }
int month(int32_t d) { return inCalendar(d) ? static_cast<int>(static_cast<unsigned>(civil(d).month())) : 0; }
int year(int32_t d) { return inCalendar(d) ? static_cast<int>(civil(d).year()) : 0; }
int dayOfWeek(int32_t d) { return inCalendar(d) ? d % 7 : 0; }

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int m, int y) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return kDays[m - 1] + (m == 2 && isLeapYear(y));
}

int32_t time(int hour, int minute, int second, int hundredths) {
  // Only the total is checked, not each part; 08:30 gives 3060000, stored as 3060001 because 0
  // means no time.
  int64_t t = ((int64_t{hour} * 60 + minute) * 60 + second) * 100 + hundredths;
  if (t < 0 || t >= kHundredthsPerDay) return 0;
  return static_cast<int32_t>(t + 1);
}

int hour(int32_t t) { return isTime(t) ? (t - 1) / 360000 : 0; }
int minute(int32_t t) { return isTime(t) ? (t - 1) / 6000 % 60 : 0; }
int second(int32_t t) { return isTime(t) ? (t - 1) / 100 % 60 : 0; }
int hundredths(int32_t t) { return isTime(t) ? (t - 1) % 100 : 0; }

ClockReading localReading(std::chrono::system_clock::time_point instant) {
  std::time_t seconds = chr::system_clock::to_time_t(instant);
  // Keeps the fraction below from going negative.
  if (chr::system_clock::from_time_t(seconds) > instant) --seconds;  // to_time_t may round up
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return {};
  const auto centis = chr::duration_cast<chr::milliseconds>(instant - chr::system_clock::from_time_t(seconds)).count() / 10;
  // A leap second reads as 59, since 23:59:60 would pass the end of the day and become 0.
  return {date(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900),
          time(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(centis))};
}

ClockReading now() {
  auto pinned = currentSource();
  return pinned ? pinned->read() : localReading(chr::system_clock::now());
}
int32_t today() { return now().date; }
int32_t clock() { return now().time; }

ScopedClock::ScopedClock(int32_t date, int32_t time)
    : pin_(std::make_shared<detail::PinnedClock>(ClockReading{date, time})) {
  std::lock_guard lock(sourceMutex);
  previous_ = pinnedSource;
  pinnedSource = pin_;
}

// Nested pins must end in reverse order, as each puts back the source it found.
ScopedClock::~ScopedClock() {
  std::lock_guard lock(sourceMutex);
  pinnedSource = previous_;
}

// Needs no lock, because the pointer stays the same and only the packed value changes.
void ScopedClock::set(int32_t date, int32_t time) { pin_->packed.store(detail::PinnedClock::pack({date, time})); }

}  // namespace vlt
