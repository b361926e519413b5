/*
 * Checks the conversion of calendar parts to day numbers and of clock parts to hundredths of a
 * second, and back, mostly at the edges. In both scales 0 stands for no value, so the cases pair
 * each valid range with what lies just outside it. Dates roll parts that are too large or too
 * small into neighbouring months, while times refuse them. The last tests pin the clock that
 * today(), clock() and now() read, then let it run free.
 */
#include "platform/runtime/datetime.h"

#include <climits>
#include <ctime>

#include <gtest/gtest.h>

namespace vlt {
namespace {

struct Ymd {
  int month, day, year;
};

TEST(Dates, AnchorsOfTheDayNumbers) {
  EXPECT_EQ(date(1, 1, 1801), 4);
  EXPECT_EQ(date(1, 1, 1801), kFirstDate);
  EXPECT_EQ(date(12, 31, 9999), kLastDate);
  // Day number 1 is 29 December 1800, three days before the first date that date() will make. The
  // part functions still read it, though date() gives 0 for 31 December 1800.
  EXPECT_EQ(day(1), 29);
  EXPECT_EQ(month(1), 12);
  EXPECT_EQ(year(1), 1800);
  // Outside the years 1801..9999 there is no date.
  EXPECT_EQ(date(12, 31, 1800), 0);
  EXPECT_EQ(date(1, 1, 10000), 0);
}

TEST(Dates, KnownDaysRoundTripThroughTheirParts) {
  struct Case {
    Ymd ymd;
    int32_t number;
    // Each expected weekday is the day number modulo 7: 81453 leaves 1, so 1 January 2024 is a
    // Monday.
    int weekday;  // 0 Sunday
  };
  const Case cases[] = {
      {{1, 1, 1801}, 4, 4},        {{10, 31, 1959}, 58015, 6}, {{3, 1, 1900}, 36222, 4},
      {{2, 29, 2000}, 72746, 2},   {{1, 1, 2024}, 81453, 1},   {{5, 14, 2026}, 82317, 4},
      {{12, 31, 9999}, 2994626, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ymd.month << "/" << c.ymd.day << "/" << c.ymd.year);
    int32_t d = date(c.ymd.month, c.ymd.day, c.ymd.year);
    EXPECT_EQ(d, c.number);
    EXPECT_EQ(month(d), c.ymd.month);
    EXPECT_EQ(day(d), c.ymd.day);
    EXPECT_EQ(year(d), c.ymd.year);
    EXPECT_EQ(dayOfWeek(d), c.weekday);
  }
}

TEST(Dates, LeapYearsFollowTheGregorianRule) {
  EXPECT_FALSE(isLeapYear(1900));
  EXPECT_TRUE(isLeapYear(2000));
  EXPECT_TRUE(isLeapYear(2024));
  EXPECT_FALSE(isLeapYear(2023));
  EXPECT_EQ(daysInMonth(2, 1900), 28);
  EXPECT_EQ(daysInMonth(2, 2000), 29);
  EXPECT_EQ(daysInMonth(4, 2023), 30);
  EXPECT_EQ(daysInMonth(13, 2023), 0);
  // 29 February of a common year is 1 March; of a leap year it is itself.
  EXPECT_EQ(date(2, 29, 1900), date(3, 1, 1900));
  EXPECT_EQ(month(date(2, 29, 2000)), 2);
  EXPECT_EQ(date(3, 1, 2000) - date(2, 28, 2000), 2);
  EXPECT_EQ(date(3, 1, 1900) - date(2, 28, 1900), 1);
}

TEST(Dates, MonthsAndDaysOutsideTheirRangeRollOver) {
  struct Case {
    Ymd given, expected;
  };
  // The month is settled first and the day then counts on from it: month 14 of 2023 is February
  // 2024, whose day 0 is 31 January. In the last case 146097 days are 400 Gregorian years, so a
  // start in 1601 is accepted because the result, 2001, is in range.
  const Case cases[] = {
      {{13, 1, 2023}, {1, 1, 2024}},   {{0, 15, 2024}, {12, 15, 2023}}, {{-1, 1, 2024}, {11, 1, 2023}},
      {{-12, 1, 2024}, {12, 1, 2022}}, {{25, 1, 2022}, {1, 1, 2024}},   {{3, 0, 2024}, {2, 29, 2024}},
      {{3, 0, 2023}, {2, 28, 2023}},   {{1, 0, 2024}, {12, 31, 2023}},  {{1, 32, 2024}, {2, 1, 2024}},
      {{14, 0, 2023}, {1, 31, 2024}},  {{1, -30, 2024}, {12, 1, 2023}}, {{1, 366, 2024}, {12, 31, 2024}},
      {{1, 1 + 146097, 1601}, {1, 1, 2001}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.given.month << "/" << c.given.day << "/" << c.given.year);
    EXPECT_EQ(date(c.given.month, c.given.day, c.given.year), date(c.expected.month, c.expected.day, c.expected.year));
  }
}

TEST(Dates, ExtremePartsGiveNoDateInsteadOfOverflowing) {
  EXPECT_EQ(date(INT_MAX, INT_MAX, INT_MAX), 0);
  EXPECT_EQ(date(INT_MIN, INT_MIN, INT_MIN), 0);
  EXPECT_EQ(date(1, INT_MAX, 1801), 0);
  EXPECT_EQ(date(INT_MIN, 1, 2024), 0);
}

TEST(Dates, PartsOfNoDateAreZero) {
  for (int32_t d : {0, -5, kLastDate + 1, INT32_MAX}) {
    SCOPED_TRACE(d);
    EXPECT_EQ(day(d), 0);
    EXPECT_EQ(month(d), 0);
    EXPECT_EQ(year(d), 0);
    // No date gives 0 here as well, the same as Sunday, so a caller must rule out a missing date
    // before trusting the weekday.
    EXPECT_EQ(dayOfWeek(d), 0);
  }
}

TEST(Times, HundredthsSinceMidnightPlusOne) {
  EXPECT_EQ(time(0, 0, 0), 1);
  EXPECT_EQ(time(1, 0, 0), 360001);
  EXPECT_EQ(time(23, 59, 59, 99), 8640000);
  // 17:30:15 is 63015 seconds, so 6301500 hundredths; 25 more and the added one give 6301526. The
  // added one keeps midnight, 1, apart from no time, 0.
  EXPECT_EQ(time(17, 30, 15, 25), 6301526);
  EXPECT_EQ(hour(6301526), 17);
  EXPECT_EQ(minute(6301526), 30);
  EXPECT_EQ(second(6301526), 15);
  EXPECT_EQ(hundredths(6301526), 25);
  EXPECT_EQ(hour(kLastTime), 23);
  EXPECT_EQ(hundredths(kLastTime), 99);
}

TEST(Times, PartsOutsideOneDayGiveNoTime) {
  EXPECT_EQ(time(24, 0, 0), 0);
  EXPECT_EQ(time(-1, 59, 0), 0);
  EXPECT_EQ(time(0, 0, 0, -1), 0);
  EXPECT_EQ(time(INT_MAX, INT_MAX, INT_MAX, INT_MAX), 0);
  for (int32_t t : {0, -1, kLastTime + 1}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(hour(t), 0);
    EXPECT_EQ(minute(t), 0);
    EXPECT_EQ(second(t), 0);
    EXPECT_EQ(hundredths(t), 0);
  }
}

TEST(Clock, APinHoldsTodayAndClockAndIsRestored) {
  const int32_t may14 = date(5, 14, 2026), nineThirty = time(9, 30, 0);
  // The outer pin gives the inner one a known state to restore, so the last two checks don't
  // depend on the real clock.
  ScopedClock outer(date(1, 1, 2000), time(0, 0, 0));
  {
    ScopedClock pin(may14, nineThirty);
    EXPECT_EQ(today(), may14);
    EXPECT_EQ(clock(), nineThirty);
    pin.set(may14 + 1, time(0, 0, 5));
    EXPECT_EQ(now().date, may14 + 1);
    EXPECT_EQ(now().time, time(0, 0, 5));
  }
  EXPECT_EQ(today(), date(1, 1, 2000));
  EXPECT_EQ(clock(), time(0, 0, 0));
}

TEST(Clock, UnpinnedItReadsTheLocalTime) {
  auto localDate = [] {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return date(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  };
  // Midnight may pass between the readings, so the date is taken on both sides and either one is
  // accepted.
  int32_t before = localDate();
  ClockReading reading = now();
  int32_t after = localDate();
  EXPECT_TRUE(reading.date == before || reading.date == after) << reading.date;
  EXPECT_GE(reading.time, kFirstTime);
  EXPECT_LE(reading.time, kLastTime);
}

}  // namespace
}  // namespace vlt
