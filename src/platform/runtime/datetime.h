// Standard dates and times: the day numbers and clock values every table,
// window and report of the system stores.
//
// A date is a whole number of days: day 4 is 1 January 1801 (day 1 is
// 29 December 1800) and 0 means "no date"; the last date is 31 December 9999.
// The day of the week is the date modulo 7, 0 being Sunday.
// A time is hundredths of a second since midnight plus one: 1 is 00:00:00.00,
// 8640000 is 23:59:59.99 and 0 means "no time".
//
// today() and clock() read a process-wide clock source. It reads the local
// time unless a ScopedClock pins it, which is how tests make the calendar
// deterministic.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace vlt {

inline constexpr int32_t kFirstDate = 4;        // 1 January 1801
inline constexpr int32_t kLastDate = 2994626;   // 31 December 9999
inline constexpr int32_t kFirstTime = 1;        // 00:00:00.00
inline constexpr int32_t kLastTime = 8640000;   // 23:59:59.99
inline constexpr int kFirstYear = 1801;
inline constexpr int kLastYear = 9999;

// The date of the given month, day and year. Months outside 1..12 roll into
// the neighbouring years (13 is January of the next year, 0 December of the
// previous one) and days outside the month roll into the neighbouring months
// (day 0 is the last day of the previous month: date(m + 1, 0, y) is the end
// of month m). A result outside the years 1801..9999 is 0, "no date".
int32_t date(int month, int day, int year);

// Parts of a date; 0 for date 0 and for numbers outside the calendar.
int day(int32_t date);
int month(int32_t date);
int year(int32_t date);
int dayOfWeek(int32_t date);  // 0 Sunday .. 6 Saturday

bool isLeapYear(int year);
int daysInMonth(int month, int year);  // 0 for a month outside 1..12

// The time of day, or 0 when the parts do not make a time within one day.
int32_t time(int hour, int minute, int second, int hundredths = 0);

// Parts of a time; 0 for time 0 and for values outside the day.
int hour(int32_t time);
int minute(int32_t time);
int second(int32_t time);
int hundredths(int32_t time);

namespace detail {
struct PinnedClock;
}

struct ClockReading {
  int32_t date = 0;
  int32_t time = 0;
};

// Date and time read together, so a run that starts at midnight does not pair
// one day's date with the next day's time.
ClockReading now();
// The local date and time of a moment (a file's modification time, say);
// both 0 when the moment lies outside the calendar.
ClockReading localReading(std::chrono::system_clock::time_point instant);
int32_t today();
int32_t clock();

// Pins the clock source for its lifetime and restores the previous source
// when it ends. set() moves the pinned instant, for code that waits on clock
// slices.
class ScopedClock {
 public:
  ScopedClock(int32_t date, int32_t time);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

  void set(int32_t date, int32_t time);

 private:
  std::shared_ptr<detail::PinnedClock> pin_;
  std::shared_ptr<detail::PinnedClock> previous_;
};

}  // namespace vlt
