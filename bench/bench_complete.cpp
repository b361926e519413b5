// The complete analysis over the 1,000-job demo company, PDF included: the
// demo's complete analysis (every job that is not closed, at detail level,
// with extended headings and footers and the summary by cost type) printed
// as `vltjc report` prints it. Prints the time and the pages; the goal is
// under 8 seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void CompleteOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Analysis Report", .letter = 'A', .title = "Complete analysis", .jobs = kJobs,
                                 .goalSeconds = 8});
}
BENCHMARK(CompleteOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
