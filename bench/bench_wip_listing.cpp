// The work-in-progress listing over the 1,000-job demo company, PDF
// included: the demo's definition with month, year and prior figures (the
// second of its listings: every job's ledger split by period, unposted time
// sheets, payables, billings and receipts, landscape), printed as `vltjc
// report` prints it through the summary server. Prints the time and the
// pages; the goal is under 5 seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kListingJobs = 1000;

void WipListingWithMonthAndYearOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kListingJobs);
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Summary Report",
                                 .letter = 'E',
                                 .ordinal = 2,
                                 .title = "Work in progress listing with month and year to date",
                                 .jobs = kListingJobs,
                                 .goalSeconds = 5});
}
BENCHMARK(WipListingWithMonthAndYearOverTheDemoCompany)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
