// The unit-price server's letters: "E" the equipment report, any other the
// labour one; a report that is not built says so by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/ui/driver.h"
#include "reportdefs/summary_definition.h"
#include "reportdefs/unit_price_server.h"
#include "support/driver.h"

namespace vltjc {
namespace {

// Runs the server once in an unattended session and returns what it logged, joined without
// separators. said is declared before the session because the log callback writes to it by
// reference for as long as the session lives.
std::string saidFor(const char* letter) {
  std::string said;
  vlt::ui::Driver session(vlt::ui::SessionOptions{
      .userId = "ABC", .unattended = true, .log = [&said](std::string_view line) { said += std::string(line); }});
  vlt::testing::must(session.start([letter] {
    // The buffer is emptied first, so nothing but the letter differs between cases.
    vlt::tables::JCL = {};
    summary::summaryType(vlt::tables::JCL) = letter;
    PRINTUNITPRICESERVER();
  }));
  // Waits for the session to end, so that the text is complete before it is returned.
  vlt::testing::must(session.wait());
  return said;
}

TEST(UnitPriceServer, EquipmentByItsLetterAndLabourForAnyOther) {
  struct Case {
    const char* letter;
    const char* report;
  };
  for (const Case& c : std::vector<Case>{{"E", "Equipment Unit Price Report"},
                                         {"L", "Labor Unit Price Report"},
                                         {"", "Labor Unit Price Report"},
                                         {"X", "Labor Unit Price Report"}}) {
    // Names the letter in a failure, as all the cases share one check.
    SCOPED_TRACE(c.letter);
    EXPECT_THAT(saidFor(c.letter), ::testing::HasSubstr(std::string("The ") + c.report + " is not available yet"));
  }
}

}  // namespace
}  // namespace vltjc
