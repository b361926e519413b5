// The Cost vs Budget analysis over the 1,000-job demo company, PDF included:
// the demo's first Cost vs Budget definition (every job that is not closed,
// at detail level) printed as `vltjc report` prints it. Prints the time and
// the pages, pages a second and peak memory; the goal is 3 seconds or less
// on one core.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void CostVsBudgetOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Analysis Report", .letter = 'B', .title = "Cost vs Budget", .jobs = kJobs,
                                 .goalSeconds = 3});
}
BENCHMARK(CostVsBudgetOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
