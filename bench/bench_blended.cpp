// The blended job summary over the 1,000-job demo company, PDF included: the
// demo's first blended definition (every job by name, with unposted time
// sheets and payables invoices and committed costs), printed as `vltjc
// report` prints it through the summary server. Prints the time and the
// pages; the goal is under 5 seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void BlendedSummaryOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Summary Report", .letter = 'H', .ordinal = 1,
                                 .title = "Blended job summary", .jobs = kJobs, .goalSeconds = 5});
}
BENCHMARK(BlendedSummaryOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
