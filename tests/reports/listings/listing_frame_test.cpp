// The listing frame on the summary family's company, with a probe listing
// that prints one line per job it is given: each report's row decides the
// landscape page and its factor, whether the run is restricted to the
// manager's jobs and what the nothing-to-print notice counts; the footer
// shows the body's description of the definition.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/description_footer.h"
#include "frame/report_output.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page_file.h"
#include "platform/runtime/program.h"
#include "platform/suite/data_globals.h"
#include "reports/listings/listing_frame.h"
#include "reports/wip/wip_frame.h"
#include "support/builders.h"
#include "support/page_rows.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Drives runListingReport with a minimal body inside the fixture's company session and compares
// what came out. run() hands a ProbeListing to the frame, and its print() walks the job file,
// notes each job and reads the finished page files back into a ProbeResult. firstJob() then finds
// W1 on those pages, which gives the orientation and the scaled position. printDirectly() turns
// the preview off instead, and its outcome is read from the session's log through notices(). Rows
// such as the user's restriction must be inserted before the run they are to affect.
constexpr int kProbeMargin = 500;
// The field's x before any landscape factor: 3,000 x 1.333 gives the 3,999 expected below, and
// 3,000 x 1.2 gives 3,600.
constexpr int kProbeJobX = 3000;

// What the probe saw and printed.
struct ProbeResult {
  // Set before the job file is touched, so it tells a run stopped ahead of the body from one that
  // found no jobs.
  bool printed = false;                    // its print was reached
  std::vector<std::string> jobs;           // the jobs it printed
  // Stays empty when the report does not finish, even if jobs were noted.
  std::vector<vlt::report::Page> pages;
};

// Keeps a reference to the caller's ProbeResult, which must outlive the body.
class ProbeListing final : public ListingReportBody {
 public:
  ProbeListing(std::string procedure, ProbeResult& result) : procedure_(std::move(procedure)), result_(result) {}

  std::string procedure() const override { return procedure_; }
  vlt::report::ReportSetup setup() const override {
    // Portrait whatever the definition says, so a landscape page in a test can only come from the
    // frame.
    return wipPageSetup("Probe", vlt::report::Orientation::Portrait, kProbeMargin, 8);
  }
  void addBands(vlt::report::Report& report, const ListingPageState& state) override {
    // Both lambdas hold state by reference and read it when the footer asks, so the state must
    // live as long as the report uses the footer.
    report.setPageFooter(descriptionFooter(
        {.columns = {0, 2500, 5000}}, [&state](std::size_t i) { return state.description[i]; },
        [&state] { return state.footerMessage; }));
    vlt::report::Band line("JOB", 200);
    // The field reads job_ through this at print time: the body must outlive the report's
    // printing, and job_ must be set before the band is printed.
    line.add(vlt::report::Control::field("jobId", {kProbeJobX, 0, 1500, 160},
                                         [this] { return vlt::report::Value(job_); }, "s10"));
    report.addBand(std::move(line));
  }
  std::vector<DescriptionLine> describe(const JCLimitsRecord& definition,
                                        const ManagerRestriction& restriction) const override {
    std::vector<DescriptionLine> lines{DescriptionLine("Probe > Listing"), DescriptionLine("")};
    if (restriction.restricted()) lines.emplace_back(managedJobsOnly(restriction.employeeName));
    for (int i = static_cast<int>(lines.size()) + 1; i <= 14; ++i) lines.emplace_back("line " + std::to_string(i));
    return lines;
  }
  // Every job of the company, or the restricting manager's.
  bool print(ListingRun& run, vlt::report::Report& report, const JCLimitsRecord&) override {
    result_.printed = true;
    JCHeader.clear();
    // A failing set leaves the result without jobs but still counts as a completed print.
    if (JCHeader.set(JCHeader.KEYJOBID) != 0) return true;
    while (JCHeader.next() == 0) {
      if (run.restriction().restricted() && !managesJob(run.restriction().employee, JCH.JobID.str()).value())
        continue;
      // Called only for jobs that pass the restriction. A false answer abandons the run before
      // this job is noted, and no pages are read back.
      if (!run.nextRecord()) return false;
      job_ = JCH.JobID.str();
      result_.jobs.push_back(job_);
      run.rows().push_back(job_);
      report.print("JOB");
    }
    if (!report.finish()) return true;
    // Loads the pages into memory, so the tests can examine them after the run has ended.
    for (const fs::path& file : report.pageFiles()) result_.pages.push_back(vlt::report::readPageFile(file).value());
    return true;
  }

 private:
  std::string procedure_;
  ProbeResult& result_;
  std::string job_;
};

class ListingFrame : public WipCompany {
 protected:
  ProbeResult run(const std::string& procedure, const JCLimitsRecord& definition) {
    ProbeResult result;
    // The rows handed in by the fixture are ignored; the result is filled through the reference
    // the body holds.
    const WipPrint out = print(definition, [&](std::vector<std::string>&) {
      ProbeListing body(procedure, result);
      runListingReport(body);
    });
    // Checked on every run: output must exist exactly when a job was printed, so a run stopped
    // before the body must make none.
    EXPECT_EQ(out.made, !result.jobs.empty()) << out.error;
    return result;
  }

  // A run printed straight to the printer: the session's messages are in log_.
  void printDirectly(const std::string& procedure, const std::string& filter) {
    inSession([&] {
      ReportOutput& out = reportOutput();
      out.GLO.PRINTPREVIEW = 0;
      // The printer's files go into a folder of the test's own company, created before the run
      // needs it.
      out.printer.fileFolder = company_.folder() / "printer";
      fs::create_directories(out.printer.fileFolder);
      // The filter is a definition's LimitID as text, which is how the run finds its row.
      vlt::suite::REPORTFILTER() = filter;
      ProbeResult result;
      ProbeListing body(procedure, result);
      runListingReport(body);
    });
  }

  void restrictUserTo(std::uint32_t employee) {
    vlt::test::aRow(USERFILE)
        .with(&USERFILERecord::USERID, std::string("ABC"))
        .with(&USERFILERecord::EmployeeID, employee)
        .with(&USERFILERecord::Options, std::string(11, '1') + "00")
        .insert();
  }

  // Keeps the logged lines that show a button, as in "NOTE...: Nothing to Print. [Ok]", and drops
  // the rest of the log.
  std::vector<std::string> notices() const {
    std::vector<std::string> out;
    for (const std::string& line : log_)
      if (line.find(" [") != std::string::npos) out.push_back(line);
    return out;
  }

};

// Where the probe's line for W1 printed, and on which page.
struct Printed {
  vlt::report::Orientation orientation;
  int x;
};

Printed firstJob(const ProbeResult& result) {
  for (const vlt::report::Page& page : result.pages)
    for (const vlt::report::Item& item : page.items)
      if (const auto* run = std::get_if<vlt::report::TextRun>(&item); run && run->text == "W1")
        return {page.orientation, run->x};
  // Only records the failure, so a value must still be returned. Its x of 0 cannot match, since
  // the smallest expected x is 3,500.
  ADD_FAILURE() << "W1 was not printed";
  return {};
}

TEST_F(ListingFrame, EachReportsRowDecidesTheLandscapePageAndItsFactor) {
  using vlt::report::Orientation;
  struct Case {
    const char* procedure;
    char orientation;
    const char* jobList;
    Orientation page;
    int x;
  };
  // The last two rows set the orientation and the job list against each other: 'P' with "L" must
  // give landscape and 'L' with "P" portrait, so the job listing cannot be reading ORIENTATION.
  const Case cases[] = {
      {"PrintJobTotalsByClass", 'L', "", Orientation::Landscape, 3999},
      {"PrintJCCodeList", 'L', "", Orientation::Landscape, 3999},
      {"PrintEquipmentUsageByJob", 'L', "", Orientation::Landscape, 3600},  // a factor of 1.2
      {"PrintEquipmentUsageByJob", 'P', "", Orientation::Portrait, kProbeJobX},
      {"PrintJobListing", 'P', "L", Orientation::Landscape, 3999},  // the job listing asks by its layout
      {"PrintJobListing", 'L', "P", Orientation::Portrait, kProbeJobX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.procedure) + " " + c.orientation + c.jobList);
    const JCLimitsRecord d = saved([&](JCLimitsRecord& d) {
      d.ORIENTATION = static_cast<std::uint8_t>(c.orientation);
      d.JOBLIST = c.jobList;
    });
    const Printed printed = firstJob(run(c.procedure, d));
    EXPECT_EQ(printed.orientation, c.page);
    // The factor applies to the field but not to the margin: 500 + 3,999 = 4,499, where scaling
    // both would give about 4,665.
    EXPECT_EQ(printed.x, kProbeMargin + c.x);
  }
}

TEST_F(ListingFrame, ARestrictedUserGetsHisManagersJobsExceptInTheCodeListing) {
  restrictUserTo(9);
  const JCLimitsRecord d = saved();
  // The same user and definition serve both runs, so only the procedure name can account for the
  // different jobs.
  EXPECT_THAT(run("PrintJobTotalsByClass", d).jobs, ElementsAre("W1", "W3"));
  // The code listing lists no jobs: nobody is restricted in it.
  EXPECT_THAT(run("PrintJCCodeList", d).jobs, ElementsAre("W1", "W2", "W3", "W4", "W5"));
}

TEST_F(ListingFrame, AnUnreadableUserFileStopsTheRunAfterNamingIt) {
  restrictUserTo(9);
  const JCLimitsRecord d = saved();
  // The table is closed first so that the run has to open it again and meets the missing name.
  ASSERT_EQ(USERFILE.isOpen() ? USERFILE.close() : 0, 0);
  const std::string store = vlt::data::Company(company_.folder()).storePath().string();
  const vlt::Result<vlt::ProgramRun> dropped =
      vlt::runProgram({"sqlite3", "-batch", store, "ALTER TABLE USERFILE RENAME TO USERFILEGone"});
  ASSERT_TRUE(dropped && dropped->exitCode == 0);

  EXPECT_FALSE(run("PrintJobListing", d).printed);
  // An assertion rather than an expectation, because front() on an empty vector is undefined.
  ASSERT_FALSE(notices().empty());
  EXPECT_THAT(notices().front(), HasSubstr("Record Retrieval Error: Error: ("));
  EXPECT_THAT(notices().front(), HasSubstr("attempting to access a record from the USERFILE file."));
}

TEST_F(ListingFrame, NoMatchingDefinitionGivesTheReportsNothingToPrintNotice) {
  const JCLimitsRecord d = saved();
  // One past the definition just saved, so the filter matches no row.
  const std::string missing = std::to_string(d.LimitID + 1);
  printDirectly("PrintJobListing", missing);
  printDirectly("PrintJobTotalsByClass", missing);
  // The log keeps both runs' messages in order. The job listing's notice counts the company's five
  // jobs, W1 to W5; the other report's gives no number.
  EXPECT_THAT(notices(), ElementsAre("Nothing to Print...: Your Limits have excluded all 5 records! [Ok]",
                                     "NOTE...: Nothing to Print. [Ok]"));
}

TEST_F(ListingFrame, TheFooterDescribesTheDefinitionAndTheRestriction) {
  restrictUserTo(9);
  const ProbeResult result = run("PrintJobTotalsByClass", saved());
  ASSERT_FALSE(result.pages.empty());
  const std::vector<std::string> footer = vltjc::testing::pageRows(result.pages.front(), 9000);
  // Joins the footer's rows into one string, so a line is found in whichever column or row it was
  // placed.
  const std::string text = ::testing::PrintToString(footer);
  EXPECT_THAT(text, HasSubstr("Probe > Listing"));
  EXPECT_THAT(text, HasSubstr("Jobs managed by Pat Manager only"));
  EXPECT_THAT(text, HasSubstr("line 12"));
  EXPECT_THAT(text, ::testing::Not(HasSubstr("line 13")));  // the footer shows twelve
}

}  // namespace
}  // namespace vltjc::test
