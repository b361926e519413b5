// The Purchase Order Review over the 1,000-job demo company, PDF included:
// the demo's definition (every job that is not closed, at detail level,
// with rows by cost type and readability bars) printed as `vltjc report`
// prints it. Prints the time and the pages; the goal is under 10 seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void PurchaseOrderReviewOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Analysis Report", .letter = 'D', .title = "Purchase Order Review",
                                 .jobs = kJobs, .goalSeconds = 10});
}
BENCHMARK(PurchaseOrderReviewOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
