// The Revised Estimates and Estimated vs Actual analyses over the 1,000-job
// demo company, PDF included: the demo's definitions (Revised Estimates
// with a 10 % burden on labour, material and subcontract, at detail level;
// Estimated vs Actual with extended headers and footers and a page for
// each job) printed as `vltjc report` prints them. Prints the time and the
// pages; the goal is under 10 seconds each.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

const vltjc::bench::DemoCompany& demoCompany() {
  static const vltjc::bench::DemoCompany company(kJobs);
  return company;
}

void RevisedEstimatesOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, demoCompany(),
                                {.kind = "Analysis Report", .letter = 'K', .title = "Revised Estimates",
                                 .jobs = kJobs, .goalSeconds = 10});
}
BENCHMARK(RevisedEstimatesOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

void EstimatedVsActualOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, demoCompany(),
                                {.kind = "Analysis Report", .letter = 'H', .title = "Estimated vs Actual",
                                 .jobs = kJobs, .goalSeconds = 10});
}
BENCHMARK(EstimatedVsActualOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
