// The trade analysis over the 1,000-job demo company, PDF included: the
// demo's trade analysis (every job that is not closed, with the
// general-conditions division as insurance and fees) printed as `vltjc
// report` prints it. Prints the time and the pages; the goal is under 10
// seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void TradeAnalysisOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Analysis Report", .letter = 'M', .title = "Trade analysis", .jobs = kJobs,
                                 .goalSeconds = 10});
}
BENCHMARK(TradeAnalysisOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
