// PrintChangeOrderListing as its callers run it: found by the limit ID in
// REPORTFILTER, restricted to the signed-on manager's jobs, made into a PDF
// by the host's batch, and telling the user when there is nothing to print.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "changeorders/co_listing_report.h"
#include "co_listing_fixture.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page_file.h"
#include "platform/runtime/program.h"
#include "platform/suite/data_globals.h"
#include "support/builders.h"
#include "support/driver.h"

namespace vltjc::test {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class ListingRun : public ListingCompany {
 protected:
  static std::string pdfText(const fs::path& pdf) {
    const vlt::Result<vlt::ProgramRun> ran = vlt::runProgram({"pdftotext", "-layout", pdf.string(), "-"});
    if (!ran || ran->exitCode != 0) throw std::runtime_error("pdftotext failed");
    return ran->output;
  }
};

// A manager tied to a user sees only the jobs he manages, after the notice
// he asked for, even where the definition takes every job.
TEST_F(ListingRun, TheRestrictedManagerSeesOnlyHisJobsAfterTheNotice) {
  std::string options(20, '1');
  options[11] = '0';  // restricted to the employee's jobs
  options[12] = '1';  // show the notice
  vlt::test::aRow(USERFILE)
      .with(&USERFILERecord::USERID, std::string("PM1"))
      .with(&USERFILERecord::EmployeeID, 9u)
      .with(&USERFILERecord::Options, options)
      .insert();
  const JCLimitsRecord d = saved();
  vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
  ASSERT_TRUE(folder);
  const fs::path pdf = folder->path() / "listing.pdf";

  vlt::ui::Driver manager(vlt::ui::SessionOptions{.userId = "PM1", .company = company_.folder()});
  vlt::Result<fs::path> made = vlt::fail("not run");
  vlt::testing::must(manager.start([&] { made = printChangeOrderListingToPdf(d.LimitID, pdf); }));
  ASSERT_TRUE(manager.top().has_value());
  EXPECT_EQ(manager.top()->title, "Jobs Filtered by Manager");
  vlt::testing::must(manager.press("OK"));
  vlt::testing::must(manager.wait());
  ASSERT_TRUE(made) << made.error().message;

  const std::string text = pdfText(pdf);
  EXPECT_THAT(text, HasSubstr("Detail Change Order Listing"));
  EXPECT_THAT(text, HasSubstr("Job: J1 Alpha Tower"));
  EXPECT_THAT(text, Not(HasSubstr("Beta Plaza")));
  EXPECT_THAT(text, HasSubstr("Jobs managed by Pat Manager only"));
}

TEST_F(ListingRun, ADefinitionOfAnotherKindIsRefused) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) { d.REPORT = "Analysis Report"; });
  vlt::Result<fs::path> made = vlt::fail("not run");
  vlt::testing::must(driver_.start([&] { made = printChangeOrderListingToPdf(d.LimitID, company_.folder() / "x.pdf"); }));
  vlt::testing::must(driver_.wait());
  ASSERT_FALSE(made);
  EXPECT_THAT(made.error().message, HasSubstr("is a \"Analysis Report\" definition, not a \"Change Order Listing\" one"));
}

// No definition of that number: the notice counts the change orders.
TEST_F(ListingRun, NothingToPrintCountsTheChangeOrdersTheLimitsExcluded) {
  saved();
  vlt::testing::must(driver_.start([] {
    vlt::suite::REPORTFILTER() = "999";
    PrintChangeOrderListing();
  }));
  vlt::testing::must(driver_.wait());
  EXPECT_THAT(log_, Contains(HasSubstr("Your Limits have excluded all 8 records!")));
}

}  // namespace
}  // namespace vltjc::test
