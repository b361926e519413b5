// The definitions list with a kind's own print hand-off, as the analysis
// definitions use it: opening the list writes nothing, and its Print hands a
// definition over exactly as the host's unattended run does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_print_handoff.h"
#include "reportdefs/analysis_reports.h"
#include "reportdefs/definition_list.h"
#include "reportdefs/report_run.h"
#include "reportdefs_fixture.h"
#include "reports/analysis/analysis_batch.h"
#include "support/builders.h"
#include "support/driver.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// What the report saw of a hand-off.
struct HandedOver {
  std::string reportFilter;
  std::string filter;
  std::vector<std::string> jobs{};
  std::int32_t limitId = 0;
  int fieldReports = -1;
  // Compares member by member, so one EXPECT_EQ of two hand-offs covers the filter texts, the
  // jobs, the limit id and the field-report flag together.
  friend bool operator==(const HandedOver&, const HandedOver&) = default;
};

// The report callback appends here from both the person's session and the host's, and the test
// reads it afterwards. The function-local static outlives each fixture, so the ListHooks
// constructor has to empty it.
std::vector<HandedOver>& handedOver() {
  static std::vector<HandedOver> seen;
  return seen;
}

void noAnalysisForm() {}

constexpr DefinitionListKind kAnalysisKind{"Analysis Report",
                                           "Job Analysis Reports",
                                           "BrowseJCAnalysisLimits",
                                           "html/JC_Analysis_Reports.htm",
                                           "J/C Analysis Report",
                                           &noAnalysisForm,
                                           nullptr,
                                           &printAnalysisDefinition};

class ListHooks : public ReportDefsTest {
 protected:
  // Replaces the report of letter 'C' by a recorder, so the definition in the test must carry the
  // same letter or nothing is recorded. The recorder copies values out of the run, which keeps the
  // first hand-off intact when the second fills the run again.
  ListHooks()
      : report_('C', [](AnalysisModule&) {
          const ReportRun& run = reportRun();
          HandedOver h{vlt::suite::REPORTFILTER().str(), run.customFilter.text()};
          // The queue counts from 1, so the last entry sits at records() and an empty queue adds
          // no job.
          for (std::size_t i = 1; i <= run.JOBLISTQ.records(); ++i) h.jobs.push_back(run.JOBLISTQ.get(i)->JobID.str());
          h.limitId = run.JCLIMITID;
          h.fieldReports = run.FIELDRPTPASSER;
          handedOver().push_back(h);
        }) {
    addUser("ABC", 0, userOptions('1', '0'));
    handedOver().clear();
  }

  ReportOverride report_;
};

TEST_F(ListHooks, OpeningWritesNothingAndPrintHandsOverAsTheUnattendedRunDoes) {
  const JCLimitsRecord d = vlt::test::aDefinition()
                               .letter('C')
                               .with(&JCLimitsRecord::ReportTitle, "Managers")
                               .with(&JCLimitsRecord::ManagerName, "Left Company")
                               .with(&JCLimitsRecord::SuperintendentName, "All")
                               .with(&JCLimitsRecord::SELECTEDJOBS, kSelectList)
                               .with(&JCLimitsRecord::FIELDREPORTSCURRENT, std::uint8_t{1})
                               .with(&JCLimitsRecord::SKIP, std::uint8_t{1})
                               .with(&JCLimitsRecord::PRINTAMOUNTS, std::uint8_t{1})
                               .insert();
  // The apostrophe makes the filter's quoting visible: O'Neil has to arrive as 'O''Neil' in the
  // filter text but unchanged in the job list.
  addListRow(d.LimitID, "JobID", "O'Neil");

  ui::Driver person(ui::SessionOptions{.userId = "ABC", .company = company_.folder()});
  must(person.start([] {
    ui::GLOBALREQUEST() = 0;
    runDefinitionList(kAnalysisKind);
  }));
  must(person.press("&Print"));
  must(person.press("Close"));
  must(person.wait());

  // Clears the record before fetching by LimitID, so the values checked come from the table and
  // not from what an earlier step left in JCL.
  JCLimits.clear();
  JCL.LimitID = d.LimitID;
  ASSERT_EQ(JCLimits.fetch(JCLimits.KEYLIMITID), 0);
  EXPECT_EQ(JCL.ManagerName, "Left Company") << "the list rewrote a definition it only showed and printed";
  EXPECT_EQ(JCL.ManagerID, 0);

  ui::Driver host(ui::SessionOptions{.userId = "ABC", .company = company_.folder(), .unattended = true});
  // Starts with a path rather than an error, so the EXPECT_FALSE below can pass only if
  // printAnalysisToPdf ran and reported a failure.
  vlt::Result<std::filesystem::path> pdf = std::filesystem::path();
  must(host.start([&d, &pdf, this] { pdf = printAnalysisToPdf(d.LimitID, company_.folder() / "out.pdf"); }));
  must(host.wait());
  EXPECT_FALSE(pdf) << "the stand-in report prints no page";

  // Entry 0 comes from the person's &Print and entry 1 from the unattended host. The ASSERT stops
  // the test before either index is read if one of them recorded nothing.
  ASSERT_EQ(handedOver().size(), 2u);
  EXPECT_EQ(handedOver()[0], handedOver()[1]);
  EXPECT_EQ(handedOver()[0].jobs, std::vector<std::string>{"O'Neil"});
  EXPECT_EQ(handedOver()[0].filter, "JCC:JobID='O''Neil'");
  EXPECT_EQ(handedOver()[0].reportFilter, std::to_string(d.LimitID));
  EXPECT_EQ(handedOver()[0].fieldReports, 1);
}

}  // namespace
}  // namespace vltjc::testing
