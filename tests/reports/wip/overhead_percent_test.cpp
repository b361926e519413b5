// The twelve overhead percentages: their stored form, and the "Set
// Percentages" window driven as a person would.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/data/tables/all.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/ui/driver.h"
#include "reports/wip/overhead_percentages.h"
#include "reports/wip/overhead_window.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vltjc::test {
namespace {

using vlt::testing::must;

// The text is cut every three characters, whatever they hold. "0101x0 5 -01100" gives 010, 1x0, "
// 5 ", -01 and 100, so 10 and 100 keep their places while the three between read 0. A text that
// ends early, such as "05", leaves the remaining percentages at 0.
TEST(OverheadPercentages, ReadFromTheirThreeDigitSlots) {
  struct Case {
    std::string stored;
    OverheadPercentages read;
  };
  const std::vector<Case> cases{
      {"010020" + std::string(194, ' '), {10, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"", {}},
      {"007045" + std::string(27, '0') + "999", {7, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 999}},
      // A slot that is not three digits reads 0 and moves no other.
      {"0101x0 5 -01100", {10, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0}},
      {"05", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(readOverheadPercentages(c.stored), c.read) << '"' << c.stored << '"';
}

// Percentages not named in the braces are zero, so {100} still fills all twelve slots. 1000 needs
// a fourth digit and -1 a sign; both throw, as neither fits a slot.
TEST(OverheadPercentages, StoreThirtySixDigitsAndRefuseWhatDoesNotFit) {
  EXPECT_EQ(storedOverheadPercentages({100}), "100" + std::string(33, '0'));
  EXPECT_EQ(storedOverheadPercentages({7, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 999}), "007045" + std::string(27, '0') + "999");
  EXPECT_THROW(storedOverheadPercentages({1000}), std::out_of_range);
  EXPECT_THROW(storedOverheadPercentages({0, -1}), std::out_of_range);
}

class OverheadWindow : public ::testing::Test {
 protected:
  // Opens the window over a buffer holding `stored`; closed() gives what
  // the buffer holds once it has ended.
  void open(const std::string& stored) {
    // The window call returns only when the window has ended, so after_ is filled after that and
    // closedWith() must wait for the session before reading it.
    must(driver_.start([this, stored] {
      vlt::tables::JCL.NameTo = stored;
      HalvornPercent();
      after_ = vlt::tables::JCL.NameTo.padded();
    }));
  }
  // An empty button name stands for the close box.
  std::string closedWith(std::string_view button) {
    if (button.empty())
      must(driver_.close());
    else
      must(driver_.press(button));
    must(driver_.wait());
    return after_;
  }

  // company_ has to come before driver_, whose options take its folder.
  vlt::test::TempCompany company_{vlt::tables::allTables()};
  vlt::ui::Driver driver_{vlt::ui::SessionOptions{.userId = "ADM", .company = company_.folder()}};
  std::string after_;
};

const std::string kBlank(200, ' ');

TEST_F(OverheadWindow, LoadsTheStoredPercentages) {
  open("010020");
  EXPECT_EQ(driver_.top()->title, "Set Percentages");
  EXPECT_EQ(must(driver_.control("?OP1")).value, "10");
  EXPECT_EQ(must(driver_.control("?OP2")).value, "20");
  EXPECT_EQ(must(driver_.control("?OP12")).value, "0");
  // 6 + 30 + 164 = 200 characters: OK rewrites all twelve slots, and blanks fill the rest of the
  // buffer.
  EXPECT_EQ(closedWith("?OK"), "010020" + std::string(30, '0') + std::string(164, ' '));
}

TEST_F(OverheadWindow, OkStoresThreeDigitsEachAndBlankStoresZeros) {
  open("");
  must(driver_.type("?OP1", "7"));
  must(driver_.type("?OP2", "45"));
  must(driver_.type("?OP12", "999"));
  EXPECT_EQ(closedWith("?OK"), "007045" + std::string(27, '0') + "999" + std::string(164, ' '));

  open("");
  EXPECT_EQ(closedWith("?OK"), std::string(36, '0') + std::string(164, ' '));
}

TEST_F(OverheadWindow, TheCloseBoxLeavesTheBufferAsItWas) {
  const std::string stored = "123456789" + std::string(191, ' ');
  open(stored);
  must(driver_.type("?OP1", "5"));
  EXPECT_EQ(closedWith(""), stored);
}

TEST_F(OverheadWindow, RefusesWhatIsNotAWholeNumberFrom0To999) {
  open("010");
  // After each refusal the entry carries an error and shows the earlier 10 again, so the next
  // attempt starts from the same state.
  for (const char* typed : {"-1", "1000", "abc"}) {
    must(driver_.type("?OP1", typed));
    const vlt::ui::ControlSnapshot entry = must(driver_.control("?OP1"));
    EXPECT_FALSE(entry.error.empty()) << typed;
    EXPECT_EQ(entry.value, "10") << typed;
  }
  // The picture has no places: a fraction is stored rounded, as a whole number.
  must(driver_.type("?OP2", "2.5"));
  // 010 shows that no refused entry reached the buffer; 2.5 is stored as 003.
  EXPECT_EQ(closedWith("?OK"), "010003" + std::string(30, '0') + std::string(164, ' '));
}

}  // namespace
}  // namespace vltjc::test
