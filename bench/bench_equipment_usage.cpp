// Equipment usage by job over the 1,000-job demo company, PDF included: the
// demo's definition (every machine's use line by line, three months, closed
// and inactive jobs too), printed as `vltjc report` prints it. Prints the
// time and the pages; the goal is under 5 seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void EquipmentUsageOverTheDemoCompany(benchmark::State& state) {
  static const vltjc::bench::DemoCompany company(kJobs);
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Equipment Usage by Job", .letter = 'D', .ordinal = 1,
                                 .title = "Equipment usage by job", .jobs = kJobs, .goalSeconds = 5});
}
BENCHMARK(EquipmentUsageOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
