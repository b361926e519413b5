// The comparison analysis over the 1,000-job demo company, PDF included: the
// demo's first comparison analysis (every job that is not closed, at detail
// level, with extended headings and footers and the summary by cost type)
// printed as `vltjc report` prints it. Prints the time and the pages; the
// goal is under 20 seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void ComparisonOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Analysis Report", .letter = 'G', .title = "Comparison analysis",
                                 .jobs = kJobs, .goalSeconds = 20});
}
BENCHMARK(ComparisonOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
