// The run as a person sees it: the window "Sorting Records", its cancel
// questions, the hand-over to the printer, and a definition that is missing.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/data/tables/all.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "reports/detail/detail_build.h"
#include "reports/detail/view_build.h"
#include "reports/detail/detail_definition.h"
#include "reports/detail/detail_printers.h"
#include "reports/detail/detail_queues.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vltjc::detail_listing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using vlt::operator""_d;
using vlt::testing::must;

// What the stand-in printer found in the queues, per call.
std::mutex printedMutex;
// One entry per printer call, holding the job numbers queued at that moment. An empty outer list
// therefore means the printer was not called at all, which differs from a call that found no jobs.
std::vector<std::vector<std::string>> printedRuns;

// Registered as the printer, it gets no arguments and reads the jobs from the shared listing's JQ.
// The rows are copied out first, so the lock covers only the append.
void recordPrintedJobs() {
  std::vector<std::string> jobs;
  for (const JobRow& row : detailListing().JQ.rows()) jobs.push_back(row.JOBID.str());
  std::lock_guard lock(printedMutex);
  printedRuns.push_back(jobs);
}

class BuildRun : public ::testing::Test {
 protected:
  // driver_ is built from company_'s folder, so company_ has to be declared before it; it is also
  // destroyed after it.
  BuildRun()
      : company_(allTables()), driver_(vlt::ui::SessionOptions{.userId = "ABC", .company = company_.folder()}) {
    // Two jobs with one material budget line and one ledger line each, so a run stopped between
    // them can be told from a full one.
    for (const char* id : {"J1", "J2"}) {
      aJob(id).insert();
      const BudgetLineBuilder line = aBudgetLine(id, "100", "M");
      line.insert();
      aLedgerLine(line).debit(10_d).insert();
    }
    limitId_ = aDefinition()
                   .ofKind(std::string(kDetailListing))
                   .with(&JCLimitsRecord::DETAILSUMMARY, std::string("D"))
                   .with(&JCLimitsRecord::TYPEM, std::uint8_t{1})
                   .with(&JCLimitsRecord::PRINTNOTES, std::uint8_t{1})
                   .with(&JCLimitsRecord::UNFINISHED, std::uint8_t{1})
                   .insert()
                   .LimitID;
    // The registration outlives the fixture object, so the destructor takes it back.
    registerDetailPrinter(DetailPrinter::Detail, recordPrintedJobs);
    std::lock_guard lock(printedMutex);
    // The list is global and would otherwise still hold the runs of an earlier test.
    printedRuns.clear();
  }
  ~BuildRun() override { registerDetailPrinter(DetailPrinter::Detail, nullptr); }

  // Runs either gatherer in a session and returns when the driver has finished waiting, with the
  // session ended or a window open.
  void start(std::uint32_t limitId, void (*gatherer)() = PRINTJCDETAILBUILD) {
    must(driver_.start([limitId, gatherer] {
      // The gatherer takes no parameter; it reads the definition's number as text from
      // REPORTFILTER, which is set inside the session before the call.
      vlt::suite::REPORTFILTER() = std::to_string(limitId);
      gatherer();
    }));
    must(driver_.wait());
  }
  std::vector<std::vector<std::string>> printed() {
    std::lock_guard lock(printedMutex);
    return printedRuns;
  }

  TempCompany company_;
  vlt::ui::Driver driver_;
  std::uint32_t limitId_ = 0;
};

TEST_F(BuildRun, GathersEveryJobAndPrints) {
  start(limitId_);
  EXPECT_TRUE(driver_.finished());
  EXPECT_EQ(printed(), (std::vector<std::vector<std::string>>{{"J1", "J2"}}));
}

TEST_F(BuildRun, CancelThenPrintAnywayPrintsWhatWasGathered) {
  // Timers have to be held before the start; otherwise the gathering could run to its end before
  // Cancel is pressed.
  driver_.holdTimers();
  start(limitId_);
  ASSERT_EQ(driver_.top()->title, "Sorting Records");
  must(driver_.tick());  // the first job's budget lines
  must(driver_.press("Cancel"));
  EXPECT_EQ(driver_.top()->title, "Confirmation");
  must(driver_.answer("Yes"));
  EXPECT_EQ(driver_.top()->title, "Unfinished");
  // The first Yes confirms the cancel, the second asks for the printing of what is there. After
  // one tick that is J1 alone.
  must(driver_.answer("Yes"));
  EXPECT_TRUE(driver_.finished());
  EXPECT_EQ(printed(), (std::vector<std::vector<std::string>>{{"J1"}}));
}

TEST_F(BuildRun, CancelWithoutPrintingCallsNoPrinter) {
  driver_.holdTimers();
  start(limitId_);
  // No tick has run yet, so the cancel comes before any timer step of the gathering.
  must(driver_.press("Cancel"));
  // A No to the confirmation brings the progress window back, and the second Cancel must ask again
  // from the start.
  must(driver_.answer("No"));  // go on
  EXPECT_EQ(driver_.top()->title, "Sorting Records");
  must(driver_.press("Cancel"));
  must(driver_.answer("Yes"));
  must(driver_.answer("No"));
  EXPECT_TRUE(driver_.finished());
  EXPECT_TRUE(printed().empty());
}

TEST_F(BuildRun, AMissingDefinitionWarnsAndGathersNothing) {
  // The fixture inserts a single definition, so this number finds none.
  start(limitId_ + 100);
  const vlt::ui::ControlSnapshot text = must(driver_.control("?Text"));
  EXPECT_NE(text.text.find("JCLimits"), std::string::npos) << text.text;
  must(driver_.answer("OK"));
  EXPECT_TRUE(driver_.finished());
  EXPECT_TRUE(printed().empty());
}

TEST_F(BuildRun, APrinterNotBuiltYetSaysSo) {
  // Undoes the constructor's registration, leaving the gatherer with nothing to hand over to.
  registerDetailPrinter(DetailPrinter::Detail, nullptr);
  must(driver_.start([this] {
    vlt::suite::REPORTFILTER() = std::to_string(limitId_);
    PRINTJCDETAILBUILD();
  }));
  must(driver_.wait());
  // The message window still waits for its OK, so a top window must exist before its text is read.
  ASSERT_TRUE(driver_.top().has_value());
  const vlt::ui::ControlSnapshot text = must(driver_.control("?Text"));
  EXPECT_NE(text.text.find("PrintJCDetail is not available yet"), std::string::npos) << text.text;
  must(driver_.answer("OK"));
  EXPECT_TRUE(printed().empty());
}

TEST_F(BuildRun, TheViewGathererShowsItsFilterThenGathersAndPrints) {
  start(limitId_, PrintJCDetailBuildViews);
  const vlt::ui::ControlSnapshot text = must(driver_.control("?Text"));
  // The cost type in the filter follows from the definition, where the fixture ticks TYPEM.
  EXPECT_EQ(text.text, "GLT:SubsidiaryID='J' and GLT:CostType='M'");
  must(driver_.answer("OK"));
  EXPECT_TRUE(driver_.finished());
  EXPECT_EQ(printed(), (std::vector<std::vector<std::string>>{{"J1", "J2"}}));
}

TEST_F(BuildRun, TheViewGathererCancelledWithoutPrintingCallsNoPrinter) {
  driver_.holdTimers();
  start(limitId_, PrintJCDetailBuildViews);
  // The filter message comes before the progress window, so it has to be answered before Cancel
  // can be reached.
  must(driver_.answer("OK"));  // the filter's text
  ASSERT_EQ(driver_.top()->title, "Sorting Records");
  must(driver_.press("Cancel"));
  must(driver_.answer("Yes"));
  must(driver_.answer("No"));
  EXPECT_TRUE(driver_.finished());
  EXPECT_TRUE(printed().empty());
}

TEST_F(BuildRun, TheViewGathererWarnsOfAMissingDefinition) {
  start(limitId_ + 100, PrintJCDetailBuildViews);
  // The warning is the first message here, in the place where the filter text would otherwise
  // show.
  const vlt::ui::ControlSnapshot text = must(driver_.control("?Text"));
  EXPECT_NE(text.text.find("JCLimits"), std::string::npos) << text.text;
  must(driver_.answer("OK"));
  EXPECT_TRUE(driver_.finished());
  EXPECT_TRUE(printed().empty());
}

}  // namespace
}  // namespace vltjc::detail_listing
