// The job status report over the 1,000-job demo company, PDF included: the
// demo's job status report (every job that is not closed, at detail level,
// with its notes and readability bars) printed as `vltjc report` prints
// it. Prints the time and the pages; the goal is under 20 seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void JobStatusOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Analysis Report", .letter = 'L', .title = "Job status report",
                                 .jobs = kJobs, .goalSeconds = 20});
}
BENCHMARK(JobStatusOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
