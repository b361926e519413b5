// "Burden Setup" worked through the window driver on a definition in the
// JCLimits buffer: the mask read into the boxes, what OK stores, the
// company's sixth cost type and the percent, and that no row is written.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "platform/ui/driver.h"
#include "reportdefs/burden_limit.h"
#include "reportdefs_fixture.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/saved_definitions.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

class BurdenSetup : public ReportDefsTest {
 protected:
  // The stored mask of 2 differs from every mask the tests open the window with, and the percent
  // is left at zero, so a write to the row by the window would show.
  BurdenSetup() {
    addUser("ABC", 0, userOptions('1', '0'));
    stored_ = vlt::test::aDefinition()
                  .with(&JCLimitsRecord::ANALYSISTYPE, std::uint8_t{'K'})
                  .with(&JCLimitsRecord::BurdenCostTypes, std::uint8_t{2})
                  .insert();
  }
  // Opens the window on the stored definition with `mask` and `percent` in
  // the buffer; `after` gets the buffer as the window leaves it.
  ui::Driver& open(int mask, double percent = 0) {
    // Destroys the driver of an earlier call, so a reference returned by a previous open() must
    // not be used after the next one.
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = "ABC", .company = company_.folder()});
    const std::uint32_t limitId = stored_.LimitID;
    must(person_->start([this, mask, percent, limitId] {
      vlt::test::ensureOpen(Systems);
      Systems.clear();
      // Set in the buffer only, after clearing it; the window takes the caption of the sixth box
      // from here.
      SYS.UDCostType = "Overhead";
      vlt::test::bufferDefinition(limitId);
      // These two must follow the loading of the definition, which would otherwise put the stored
      // mask and percent back over them.
      JCL.BurdenCostTypes = static_cast<std::uint8_t>(mask);
      JCL.AMOUNTFROM = vlt::Decimal::fromDouble(percent, 2);
      UpdateBurdenLimit();
      // Reached only once the window has closed. Until the test has called wait(), after_ still
      // holds its earlier contents.
      after_ = JCL;
    }));
    return *person_;
  }
  // Control names count from 1 and the array from 0, so "?Apply1" is ticked[0]. A ticked box has
  // the value "1".
  std::array<bool, 6> boxes() {
    std::array<bool, 6> ticked{};
    for (std::size_t type = 0; type < ticked.size(); ++type)
      ticked[type] = must(person_->control("?Apply" + std::to_string(type + 1))).value == "1";
    return ticked;
  }
  JCLimitsRecord stored_{};
  JCLimitsRecord after_{};
  std::unique_ptr<ui::Driver> person_;
};

TEST_F(BurdenSetup, TheMaskOpensIntoTheBoxesAndOkStoresTheTickedTypes) {
  using Boxes = std::array<bool, 6>;
  struct Case {
    int mask;
    bool overall;
    Boxes ticked;
    int stored;  // after OK
  };
  // Each box is one bit, the first box being 1 and the sixth 32. So 5 is 1 + 4 and ticks boxes one
  // and three, and 63 ticks all six. 64 has none of those six bits, yet it opens with all of them
  // ticked and is stored as 63 on OK. A mask of 0 opens with the overall box off and the group
  // disabled.
  for (const Case& c : {Case{0, false, Boxes{}, 0}, Case{5, true, Boxes{true, false, true}, 5},
                        Case{63, true, Boxes{true, true, true, true, true, true}, 63},
                        Case{64, true, Boxes{true, true, true, true, true, true}, 63}}) {
    ui::Driver& person = open(c.mask);
    ASSERT_EQ(person.top()->title, "Burden Setup");
    EXPECT_EQ(must(person.control("?PrintOverall")).value == "1", c.overall) << c.mask;
    EXPECT_EQ(must(person.control("?BurdenGroup")).enabled, c.overall) << c.mask;
    EXPECT_EQ(boxes(), c.ticked) << c.mask;
    must(person.press("?OK"));
    must(person.wait());
    EXPECT_EQ(after_.BurdenCostTypes, c.stored) << c.mask;
    EXPECT_EQ(after_.GJOURNAL, 0) << "the groups' choice is not the burden's, " << c.mask;
  }
}

// Two ways to leave the window. With the overall box off, OK stores 0 although boxes one and three
// are still ticked.
TEST_F(BurdenSetup, OverallOffStoresNoBurdenAndClosingKeepsTheMaskButNotThePercent) {
  ui::Driver& person = open(5);
  must(person.check("?PrintOverall", false));
  EXPECT_FALSE(must(person.control("?BurdenGroup")).enabled);
  EXPECT_EQ(boxes(), (std::array<bool, 6>{true, false, true})) << "the boxes keep their values";
  must(person.press("?OK"));
  must(person.wait());
  EXPECT_EQ(after_.BurdenCostTypes, 0);

  ui::Driver& again = open(5, 10);
  // Ticking box two would make the mask 5 + 2 = 7 if it were stored. Closing leaves 5, while the
  // percent typed over the 10 reaches the buffer without OK.
  must(again.check("?Apply2", true));
  must(again.type("?JCL:AMOUNTFROM", "12.5"));
  must(again.close());
  must(again.wait());
  EXPECT_EQ(after_.BurdenCostTypes, 5) << "only OK stores the mask";
  EXPECT_EQ(after_.AMOUNTFROM.value().toString(), "12.50") << "the percent is written as it is left";
}

TEST_F(BurdenSetup, TheSixthTypeIsTheCompanysAndThePercentShowsWithItsSign) {
  ui::Driver& person = open(32, 12.5);
  EXPECT_EQ(must(person.control("?Apply6")).text, "Overhead");
  const vlt::ui::ControlSnapshot percent = must(person.control("?JCL:AMOUNTFROM"));
  // Formats the value with the control's own picture, so the percent sign is shown to come from
  // the window. The result is trimmed because only the visible text matters here.
  const vlt::Result<std::string> shown = vlt::format(vlt::Decimal::fromDouble(12.5, 2), percent.picture);
  ASSERT_TRUE(shown);
  EXPECT_EQ(vlt::trimmed(*shown), "12.5%");
  must(person.press("?OK"));
  must(person.wait());
  EXPECT_EQ(after_.BurdenCostTypes, 32);
  // The window edits the buffer only: the stored definition is untouched.
  vlt::data::File<JCLimitsTable> reader(JCLimits.name());
  // A separate file object with its own record, so the row is read without going through the JCL
  // buffer. One record, a mask of 2 rather than 32 and a zero percent show that nothing was added
  // or updated.
  ASSERT_EQ(reader.open(), 0);
  EXPECT_EQ(reader.records(), 1);
  reader.record.LimitID = stored_.LimitID;
  ASSERT_EQ(reader.fetch(JCLimits.KEYLIMITID), 0);
  EXPECT_EQ(reader.record.BurdenCostTypes, 2);
  EXPECT_TRUE(reader.record.AMOUNTFROM.value().isZero());
  ASSERT_EQ(reader.close(), 0);
}

}  // namespace
}  // namespace vltjc::testing
