// The job summaries B (billings vs. income), C (cost vs. billing) and D
// (comprehensive) over the 1,000-job demo company, PDF included: the demo's
// first definition of each letter, printed as `vltjc report` prints it
// through the summary server. Prints the time and the pages; the goals are
// under 5 seconds for B and C, under 10 for D.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

const vltjc::bench::DemoCompany& summaryCompany() {
  static const vltjc::bench::DemoCompany company(kJobs);
  return company;
}

void BillingsVsIncomeOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, summaryCompany(),
                                {.kind = "Summary Report", .letter = 'B', .ordinal = 1,
                                 .title = "Billings vs. income summary", .jobs = kJobs, .goalSeconds = 5});
}
BENCHMARK(BillingsVsIncomeOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

void CostVsBillingOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, summaryCompany(),
                                {.kind = "Summary Report", .letter = 'C', .ordinal = 1,
                                 .title = "Cost vs. billing summary", .jobs = kJobs, .goalSeconds = 5});
}
BENCHMARK(CostVsBillingOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

void ComprehensiveSummaryOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, summaryCompany(),
                                {.kind = "Summary Report", .letter = 'D', .ordinal = 1,
                                 .title = "Comprehensive job summary", .jobs = kJobs, .goalSeconds = 10});
}
BENCHMARK(ComprehensiveSummaryOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
