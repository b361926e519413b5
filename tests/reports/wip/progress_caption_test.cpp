// The progress window's caption while a summary walks its jobs: each
// report of the summary server names itself there, run as a user runs it
// from a definition with the preview on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frame/report_output.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "reportdefs/summary_definition.h"
#include "reportdefs/summary_server.h"
#include "support/builders.h"
#include "support/driver.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;

struct CaptionCase {
  const char* letter;
  bool custom;
  const char* caption;
  const char* scanning = "Generating Report";  // while the definition is looked for
};

class ProgressCaption : public WipCompany, public ::testing::WithParamInterface<CaptionCase> {};

// The walk starts within the timer event that finds the definition and
// turns the window once every 25 jobs: with 30 more jobs it waits there for
// the next event, under the report's own caption.
TEST_P(ProgressCaption, NamesTheReportWhileItsJobsAreWalked) {
  const CaptionCase& c = GetParam();
  for (int n = 10; n < 40; ++n)
    vlt::test::aJob("X" + std::to_string(n)).named("Extra").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
  const JCLimitsRecord definition = saved([&c](JCLimitsRecord& d) {
    summary::summaryType(d) = c.letter;
    summary::customWipListing(d) = c.custom ? 1 : 0;
  });
  vlt::ui::Driver person({.userId = "ABC", .company = company_.folder()});
  person.holdTimers();
  must(person.start([&definition] {
    JCL = definition;
    vlt::suite::REPORTFILTER() = std::to_string(definition.LimitID);
    reportOutput().GLO.PRINTPREVIEW = 1;
    PRINTJOBSUMMARYSERVER();
  }));
  ASSERT_TRUE(person.top().has_value());
  EXPECT_EQ(person.top()->title, c.scanning);
  must(person.tick(1));
  EXPECT_EQ(person.top()->title, c.caption);
  person.releaseTimers();
  must(person.wait());
  for (int turns = 0; !person.finished() && turns < 10; ++turns) {
    ASSERT_TRUE(person.top().has_value()) << "nothing waits for a person and the run has not ended";
    if (person.top()->kind == "message")
      must(person.answer("OK"));
    else
      must(person.close());
  }
  EXPECT_TRUE(person.finished());
}

INSTANTIATE_TEST_SUITE_P(
    Summaries, ProgressCaption,
    ::testing::Values(CaptionCase{"A", false, "Generating Cost by Type Report"},
                      CaptionCase{"B", false, "Generating Income vs. Billing Report", "Initializing Data"},
                      CaptionCase{"C", false, "Generating Income vrs. Cost Report"},
                      CaptionCase{"D", false, "Generating Comprehensive Summary Report"},
                      CaptionCase{"E", false, "Generating Cost by Type Report"},
                      CaptionCase{"E", true, "Generating Cost by Type Report"},
                      CaptionCase{"F", false, "Generating Costs and Incomes Report"},
                      CaptionCase{"G", false, "Generating Cost by Type Report"},
                      CaptionCase{"H", false, "Generating Job Summary Blended Report"}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) {
      return std::string(info.param.letter) + (info.param.custom ? "Custom" : "");
    });

}  // namespace
}  // namespace vltjc::test
