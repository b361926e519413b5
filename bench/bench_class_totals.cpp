// Job contract totals by classification over the 1,000-job demo company, PDF
// included: the demo's definition, printed as `vltjc report` prints it.
// Prints the time and the pages; every job is read once, so the goal is
// under 2 seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void ContractTotalsOverTheDemoCompany(benchmark::State& state) {
  static const vltjc::bench::DemoCompany company(kJobs);
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Job Totals By Class", .letter = ' ', .ordinal = 1,
                                 .title = "Contract totals by classification", .jobs = kJobs, .goalSeconds = 2});
}
BENCHMARK(ContractTotalsOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
