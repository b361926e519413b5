// A saved Cost vs Budget definition printed to a PDF with nobody there:
// through its analysis server, the report's frame and the output tail.
#include "platform/suite/data_globals.h"
#include "reportdefs/report_run.h"
#include "reports/analysis/analysis_batch.h"
#include "reports/analysis/cost_vs_budget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analysis_fixture.h"
#include "frame/report_output.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/program.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/report_fixture.h"

namespace vltjc::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using vlt::tables::JCLimitsRecord;

// Runs the batch print inside the fixture's driver session and brings back what it returned. Tests
// set footerMessage_ before calling run(), because it is copied into the output settings at the
// start of the session.
class BatchTest : public AnalysisTest {
 protected:
  // The starting values are ones a completed run would not leave: if the session's callback is not
  // reached, pdf is still an error and universalAfter is still -1, not the expected 0.
  struct Outcome {
    vlt::Result<fs::path> pdf = vlt::fail("not run");
    int universalAfter = -1;
  };

  Outcome run(std::uint32_t limitId) {
    Outcome outcome;
    vlt::testing::must(driver_.start([&] {
      reportOutput().REPORTFOOTERMESSAGE = footerMessage_;
      outcome.pdf = printAnalysisToPdf(limitId, target_);
      outcome.universalAfter = reportOutput().UNIVERSALREPORT;
    }));
    // The callback writes to the local outcome by reference, so the session must have ended before
    // the function returns.
    vlt::testing::must(driver_.wait());
    return outcome;
  }

  // Gives an empty string when pdftotext cannot be started or fails, so the text checks of the
  // caller fail instead of this helper throwing.
  static std::string text(const fs::path& pdf) {
    vlt::Result<vlt::ProgramRun> run = vlt::runProgram({"pdftotext", "-layout", pdf.string(), "-"});
    return run && run->exitCode == 0 ? run->output : std::string();
  }

  // Uses company_ from the base class, which is already constructed at this point. The out folder
  // is not created here; tests that expect or place a file in it create it themselves.
  fs::path target_ = company_.folder() / "out" / "cost.pdf";
  std::string footerMessage_;
};

TEST_F(BatchTest, MakesThePdfWhereAskedWithoutAWordToAnybody) {
  fs::create_directories(target_.parent_path());
  const JCLimitsRecord d = costVsBudget([](JCLimitsRecord& r) { r.ReportTitle = "Batch Test"; });
  footerMessage_ = "Bonded by Granite Surety";
  const Outcome outcome = run(d.LimitID);
  ASSERT_TRUE(outcome.pdf) << outcome.pdf.error().message;
  EXPECT_EQ(outcome.pdf.value(), fs::absolute(target_));
  EXPECT_EQ(outcome.universalAfter, 0);
  const std::string shown = text(target_);
  EXPECT_THAT(shown, HasSubstr("Cost vs Budget Job Cost Analysis"));
  EXPECT_THAT(shown, HasSubstr("Report Title: Batch Test"));
  // Jobs J1 and J2 count, closed J3 does not: cost 45,000 + 2,000 = 47,000, budgets of 90,000 less
  // that cost = 43,000, and projected cost 90,000 + 10,000 = 100,000.
  EXPECT_THAT(shown, ::testing::ContainsRegex("Grand Totals this Report +47 000.00 +43 000.00 +100 000.00"));
  EXPECT_THAT(shown, ::testing::ContainsRegex("Page: +1 +Bonded by Granite Surety"));
  EXPECT_EQ(vltjc::test::pdfPages(target_), 1);
  EXPECT_TRUE(log_.empty()) << log_.front();
  EXPECT_EQ(std::distance(fs::directory_iterator(target_.parent_path()), fs::directory_iterator()), 1)
      << "nothing is left beside the PDF";
}

TEST_F(BatchTest, ARunThatPrintsNothingLeavesAnEarlierFileAlone) {
  fs::create_directories(target_.parent_path());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the run could touch it.
  std::ofstream(target_) << "earlier";
  const JCLimitsRecord d = costVsBudget([](JCLimitsRecord& r) {
    r.SELECTEDJOBS = 1;
    // J1, J2 and J3 all sort before X, so a range starting there selects no job.
    r.JobFrom = "X";
  });
  const Outcome outcome = run(d.LimitID);
  ASSERT_FALSE(outcome.pdf);
  EXPECT_THAT(outcome.pdf.error().message, HasSubstr("printed nothing"));
  EXPECT_EQ(vltjc::test::readFile(target_), "earlier");
}

TEST_F(BatchTest, RefusesADefinitionThatIsMissingOrOfAnotherKind) {
  const Outcome missing = run(4711);
  ASSERT_FALSE(missing.pdf);
  EXPECT_EQ(missing.pdf.error().message, "there is no saved definition 4711");
  // This definition is saved and has a real id, so the refusal comes from its report name and not
  // from a failed lookup.
  const JCLimitsRecord summary = costVsBudget([](JCLimitsRecord& r) { r.REPORT = "Summary Report"; });
  const Outcome other = run(summary.LimitID);
  ASSERT_FALSE(other.pdf);
  EXPECT_THAT(other.pdf.error().message, HasSubstr("\"Summary Report\""));
  EXPECT_FALSE(fs::exists(target_));
}

TEST_F(BatchTest, ALimitIdThatNamesNoDefinitionPrintsNothingAndSaysHowManyLinesWereLeftOut) {
  costVsBudget();
  vlt::testing::must(driver_.start([] {
    // The saved definition exists but the filter names another id. The 5 in the message counts all
    // the company's lines: three of J1, one of J2 and one of closed J3.
    vlt::suite::REPORTFILTER() = "999";
    AnalysisModule module;
    PrintCostvsBudget(module);
  }));
  vlt::testing::must(driver_.wait());
  EXPECT_THAT(log_, ::testing::Contains(HasSubstr("Your Limits have excluded all 5 records!")));
}

}  // namespace
}  // namespace vltjc::testing
