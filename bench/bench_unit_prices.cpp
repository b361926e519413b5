// The labour and equipment unit-price reports over the 1,000-job demo
// company, PDF included, as `vltjc report` prints them through the
// unit-price server: the labour definition widened to every job, the
// equipment one as the demo keeps it (every job). Prints the time and the
// pages; the goal is under 5 seconds each.
#include "platform/data/tables/jc_limits.h"
#include "support/saved_report_bench.h"

namespace {

constexpr int kUnitPriceJobs = 1000;

const vltjc::bench::DemoCompany& unitPriceCompany() {
  static const vltjc::bench::DemoCompany company(kUnitPriceJobs);
  return company;
}

// The demo's labour definition takes its first jobs: every job for the benchmark.
void takeEveryJob() {
  vltjc::bench::changeSavedDefinition(unitPriceCompany(), "Unit Price Report", 'L', vltjc::bench::KeepAs::Itself,
                                      [](vlt::tables::JCLimitsRecord& definition) { definition.SELECTEDJOBS = 0; });
}

void LabourUnitPricesOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  takeEveryJob();
  vltjc::bench::timeSavedReport(state, unitPriceCompany(),
                                {.kind = "Unit Price Report", .letter = 'L', .ordinal = 1,
                                 .title = "Labor unit prices, every job", .jobs = kUnitPriceJobs, .goalSeconds = 5});
}
BENCHMARK(LabourUnitPricesOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

void EquipmentUnitPricesOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, unitPriceCompany(),
                                {.kind = "Unit Price Report", .letter = 'E', .ordinal = 1,
                                 .title = "Equipment unit prices", .jobs = kUnitPriceJobs, .goalSeconds = 5});
}
BENCHMARK(EquipmentUnitPricesOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
