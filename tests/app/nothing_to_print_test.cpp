// A printing command whose limits match nothing says why and ends with the
// nothing-to-print status, leaving no PDF behind: never a page of zeros, a
// "no records" page or an empty document with status 0. One case per
// family, each on a copy of a small demo company whose definition is made to
// match nothing with sqlite3.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/exit_status.h"
#include "host_program.h"
#include "support/listed_definitions.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using vlt::test::runHost;

class NothingToPrint : public vlt::test::HostDemoSuite<NothingToPrint> {
 public:
  static constexpr std::string_view kFolderPrefix = "vlt-nothing-to-print";
  static std::vector<std::string> demoOptions() { return {"--jobs", "3"}; }
};

// No job ID of the demo sorts after this.
constexpr const char* kNoJobs = "SELECTEDJOBS = 1, JobFrom = 'ZZZZZZZZ', JobTo = 'ZZZZZZZZ'";

struct EmptyRun {
  const char* name;
  const char* kind;
  const char* letter;
  const char* assignments;  // SQL that makes the definition match nothing
  const char* reason;       // what the command says
};

const EmptyRun kEmptyRuns[] = {
    {"CostVsBudgetAnalysis", "Analysis Report", "B", kNoJobs, "Your Limits have excluded all"},
    {"CompleteAnalysis", "Analysis Report", "A", kNoJobs, "Your Limits have excluded all"},
    {"JobStatusAnalysis", "Analysis Report", "L", kNoJobs, "Your Limits have excluded all"},
    {"DetailListing", "Job Detail Listing", "D", kNoJobs, "There are no Jobs between ZZZZZZZZ and ZZZZZZZZ"},
    {"EmployeeListing", "Job Detail Listing", "E", kNoJobs, "There are no Jobs between ZZZZZZZZ and ZZZZZZZZ"},
    {"DailyListingWithReversedDates", "Job Detail Listing", "A", "SELECTEDDATES = 1, DATEFROM = 82000, DATETO = 81000",
     "range of Transaction or Posting Dates"},
    {"WipListing", "Summary Report", "E", kNoJobs, "Your Limits have excluded all"},
    {"OpenJobsSummary", "Summary Report", "F", kNoJobs, "Your Limits have excluded all"},
    {"Bonding", "Bonding Report", "S", kNoJobs, "Your Limits have excluded all"},
    {"ChangeOrderListing", "Change Order Listing", "D", kNoJobs, "Your Limits have excluded all"},
    {"UnitPrices", "Unit Price Report", "L", kNoJobs, "Your Limits have excluded all"},
    {"JobListing", "Job Listing", "N", kNoJobs, "Your Limits have excluded all"},
};

class EmptyRuns : public NothingToPrint, public ::testing::WithParamInterface<EmptyRun> {};

TEST_P(EmptyRuns, SayWhyAndLeaveNoPdf) {
  const EmptyRun& run = GetParam();
  const std::string limitId = vlt::test::definitionsOf(VLTJC_PROGRAM, company(), run.kind, run.letter).front().limitId;
  const fs::path copy = folder() / run.name;
  fs::copy(company(), copy, fs::copy_options::recursive);
  vlt::test::companySql(copy, "UPDATE JCLimits SET " + std::string(run.assignments) + " WHERE LimitID = " + limitId +
                                  ";");

  const fs::path pdf = copy / "empty.pdf";
  const vlt::ProgramRun printed = runHost({"report", copy.string(), limitId, "--pdf", pdf.string()});
  EXPECT_EQ(printed.exitCode, vltjc::app::kExitNothingToPrint) << printed.output;
  EXPECT_THAT(printed.output, HasSubstr("printed nothing"));
  EXPECT_THAT(printed.output, HasSubstr(run.reason));
  EXPECT_FALSE(fs::exists(pdf));
  for (const fs::directory_entry& entry : fs::directory_iterator(copy))
    EXPECT_FALSE(entry.path().filename().string().starts_with("vltjc-run-")) << entry.path();
}

// A designed form whose record is not there: its headings alone are no
// document.
TEST_F(NothingToPrint, AFormOfNoRecordSaysSoAndLeavesNoPdf) {
  const fs::path pdf = folder() / "no-order.pdf";
  const vlt::ProgramRun printed = runHost({"form", company().string(), "owner_change_order.form", "--key", "999999",
                                           "--user", "ADM", "--pdf", pdf.string()});
  EXPECT_EQ(printed.exitCode, vltjc::app::kExitNothingToPrint) << printed.output;
  EXPECT_THAT(printed.output, HasSubstr("No records found!"));
  EXPECT_FALSE(fs::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(Families, EmptyRuns, ::testing::ValuesIn(kEmptyRuns),
                         [](const ::testing::TestParamInfo<EmptyRun>& info) { return std::string(info.param.name); });

}  // namespace
