// Bindings: a control reads and stores any variable type the module binds,
// and refuses what the variable cannot hold without touching it.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/runtime/datetime.h"
#include "platform/ui/binding.h"
#include "platform/ui/driver.h"
#include "platform/ui/window.h"
#include "support/driver.h"

namespace vlt::ui {
namespace {

using testing::must;

// The shape of a date or time field: a day count that converts to and from int32_t.
struct DayNumber {
  std::int32_t value = 0;
  operator std::int32_t() const { return value; }
  DayNumber& operator=(std::int32_t v) {
    value = v;
    return *this;
  }
};

TEST(Binding, TextVariablesCutToTheirWidth) {
  Text<5> code = "J1";
  Binding b(code);
  EXPECT_EQ(b.kind(), Binding::Kind::Text);
  EXPECT_EQ(b.width(), 5u);
  ASSERT_TRUE(b.setText("Harbor Bridge"));
  EXPECT_EQ(code.str(), "Harbo");

  std::string note = "12.5";
  EXPECT_EQ(Binding(note).number(), 12.5_d);
  EXPECT_EQ(Binding(note).width(), 0u);
}

TEST(Binding, DeclaredDecimalsRoundAndRefuseWhatIsTooWide) {
  DecimalField<5, 2> amount = 1_d;
  Binding b(amount);
  EXPECT_TRUE(b.isNumber());
  ASSERT_TRUE(b.setNumber(123.455_d));
  EXPECT_EQ(amount.value().toString(), "123.46");
  EXPECT_FALSE(b.setNumber(1234_d));
  EXPECT_FALSE(b.setText("12x"));
  EXPECT_EQ(amount.value().toString(), "123.46");
  EXPECT_EQ(b.text(), "123.46");
}

TEST(Binding, WholeNumbersRoundHalfAwayAndStayInRange) {
  std::int8_t small = 0;
  Binding b(small);
  ASSERT_TRUE(b.setNumber(-12.5_d));
  EXPECT_EQ(small, -13);
  EXPECT_FALSE(b.setNumber(127.5_d));  // 128 does not fit
  EXPECT_EQ(small, -13);

  std::uint8_t flag = 1;
  EXPECT_FALSE(Binding(flag).setNumber(-1_d));
  EXPECT_EQ(flag, 1);

  std::uint64_t big = 0;
  EXPECT_FALSE(Binding(big).setText("9223372036854775810"));

  bool on = false;
  ASSERT_TRUE(Binding(on).setText("1"));
  EXPECT_TRUE(on);
  EXPECT_EQ(Binding(on).number(), 1_d);
}

TEST(Binding, DayCountsDecimalsAndRealsConvert) {
  DayNumber day;
  ASSERT_TRUE(Binding(day).setNumber(80000_d));
  EXPECT_EQ(day.value, 80000);
  EXPECT_EQ(Binding(day).text(), "80000");

  Decimal free;
  ASSERT_TRUE(Binding(free).setText("-1.50"));
  EXPECT_EQ(free, -1.5_d);

  double real = 0;
  ASSERT_TRUE(Binding(real).setNumber(0.25_d));
  EXPECT_EQ(real, 0.25);
}

TEST(Binding, AnUnboundControlStoresNothing) {
  Binding none;
  EXPECT_FALSE(none.bound());
  EXPECT_FALSE(none.setText("x"));
  EXPECT_EQ(none.text(), "");
}

// Entries over dates and times read what is typed in the picture's layout.
TEST(EntryPictures, DatesAndTimesAreTypedInTheirLayout) {
  DayNumber begin;
  DayNumber start;
  std::int32_t at = 0;
  Driver driver;
  must(driver.start([&] {
    Window window("Dates");
    window.entry(begin, "@d2").setUse("?Begin");
    window.entry(start, "@d1b").setUse("?Start");
    window.entry(at, "@t3").setUse("?At");
    while (auto event = window.accept()) {
    }
  }));
  must(driver.type("?Begin", "10/31/1959"));
  EXPECT_EQ(begin.value, date(10, 31, 1959));
  EXPECT_EQ(must(driver.control("?Begin")).text, "10/31/1959");
  EXPECT_EQ(must(driver.control("?Start")).text, "");  // no date shows blank

  must(driver.type("?Begin", "02/30/2024"));
  EXPECT_EQ(begin.value, date(10, 31, 1959));
  EXPECT_FALSE(must(driver.control("?Begin")).error.empty());

  must(driver.type("?At", "5:30PM"));
  EXPECT_EQ(at, time(17, 30, 0));
}

}  // namespace
}  // namespace vlt::ui
