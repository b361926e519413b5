// The budget revision worksheet over the 1,000-job demo company, PDF
// included: the demo's worksheet definition (change-order detail and the
// summary by cost type) widened from its first jobs to every job that is
// not closed, printed as `vltjc report` prints it. Each budget line is
// calculated and its ledger lines are read for the current period's cost.
// Prints the time and the pages; the goal is under 10 seconds.
#include "platform/data/tables/jc_limits.h"
#include "reportdefs/analysis_definition.h"
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

// Saves a copy of the demo's worksheet definition for every job; it is then
// the second definition of letter "E".
void saveAllJobsWorksheet(const vltjc::bench::DemoCompany& company) {
  using namespace vlt::tables;
  std::string problem;
  vlt::ui::UserSession session(vlt::ui::SessionOptions{
      .userId = "ADM", .company = company.folder(), .unattended = true, .log = [](std::string_view) {}});
  session.start([&] {
    const vlt::Result<std::uint32_t> demo = vltjc::bench::savedDefinitionOf("Analysis Report", 'E');
    if (!demo) {
      problem = demo.error().message;
      return;
    }
    if (JCLimits.ensureOpen() != 0) {
      problem = "JCLimits cannot be opened";
      return;
    }
    JCLimits.clear();
    JCL.LimitID = demo.value();
    if (JCLimits.fetch(JCLimits.KEYLIMITID) != 0) {
      problem = "the demo's worksheet definition cannot be read";
      return;
    }
    JCL.LimitID = 0;  // numbered on insert
    JCL.ReportTitle = "Budget Revision - All Jobs";
    JCL.SELECTEDJOBS = 0;
    if (JCLimits.insert() != 0) problem = "the all-jobs worksheet cannot be saved";
  });
  session.wait();
  session.end();
  if (!problem.empty()) throw std::runtime_error(problem);
}

void BudgetRevisionOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  static const bool saved = (saveAllJobsWorksheet(company), true);
  (void)saved;
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Analysis Report", .letter = 'E', .ordinal = 2,
                                 .title = "Budget revision worksheet", .jobs = kJobs, .goalSeconds = 10});
}
BENCHMARK(BudgetRevisionOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
