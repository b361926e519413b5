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
  vltjc::bench::changeSavedDefinition(company, "Analysis Report", 'E', vltjc::bench::KeepAs::NewDefinition,
                                      [](vlt::tables::JCLimitsRecord& definition) {
                                        definition.ReportTitle = "Budget Revision - All Jobs";
                                        definition.SELECTEDJOBS = 0;
                                      });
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
