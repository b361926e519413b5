// The whole-unit complete analysis over the 1,000-job demo company, PDF
// included: the demo's complete job cost analysis in whole units (every job
// that is not closed, at detail level, with extended headings) printed as
// `vltjc report` prints it. Prints the time and the pages; the goal is under
// 10 seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void CustomCostOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Analysis Report", .letter = 'P', .title = "Whole-unit complete analysis", .jobs = kJobs,
                                 .goalSeconds = 10});
}
BENCHMARK(CustomCostOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
