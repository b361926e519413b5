// The user-defined analysis over the 1,000-job demo company, PDF included:
// the demo's "Commitments and Vendors" definition (every job that is not
// closed, nine chosen columns) printed as `vltjc report` prints it. Prints
// the time and the pages; the goal is under 10 seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void UserDefinedAnalysisOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  vltjc::bench::timeSavedReport(
      state, company,
      {.kind = "Analysis Report", .letter = 'U', .title = "User-defined analysis", .jobs = kJobs, .goalSeconds = 10});
}
BENCHMARK(UserDefinedAnalysisOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
