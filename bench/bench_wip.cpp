// The work in progress by project manager over the 1,000-job demo company,
// PDF included: the demo's definition with a transaction-date range and the
// unposted time sheets, payables invoices and receivables billings (the
// second of its two), printed as `vltjc report` prints it through the summary
// server. Prints the time and the pages; the goal is under 5 seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void WipByManagerOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Summary Report", .letter = 'G', .ordinal = 2,
                                 .title = "Work in progress by project manager", .jobs = kJobs, .goalSeconds = 5});
}
BENCHMARK(WipByManagerOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
