// The change-order listing over the 1,000-job demo company, PDF included: the
// demo's detail listing of every job (with the orders' descriptions, notes
// and cost-detail descriptions) printed as `vltjc report` prints it. Prints
// the time and the pages; the goal is under 5 seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void ChangeOrderListingOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Change Order Listing", .letter = 'D', .title = "Change-order listing",
                                 .jobs = kJobs, .goalSeconds = 5});
}
BENCHMARK(ChangeOrderListingOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
