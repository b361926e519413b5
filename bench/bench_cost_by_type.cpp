// The cost-by-type summary (A) over the 1,000-job demo company, PDF
// included: the demo's definition as it is (each line's stored cost), then
// the same with a transaction-date range from the demo's first year on (each
// line's ledger rows). Prints the time and the pages; the goals are under 5
// seconds without a range and under 10 with one.
#include "app/demo/calendar.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/summary_definition.h"
#include "support/saved_report_bench.h"

namespace {

constexpr int kCostByTypeJobs = 1000;

const vltjc::bench::DemoCompany& costByTypeCompany() {
  static const vltjc::bench::DemoCompany company(kCostByTypeJobs);
  return company;
}

// Sets the demo's cost-by-type definition's date range: from the first day
// of the demo's books, open at the end; or none.
void setCostByTypeDates(bool ranged) {
  vltjc::bench::changeSavedDefinition(
      costByTypeCompany(), "Summary Report", 'A', vltjc::bench::KeepAs::Itself,
      [ranged](vlt::tables::JCLimitsRecord& definition) {
        vltjc::summary::selectDates(definition) = ranged ? 1 : 0;
        definition.DATEFROM = ranged ? vlt::date(1, 1, vltjc::demo::calendar::kFirstYear) : 0;
        definition.DATETO = 0;
      });
}

void CostByTypeOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  setCostByTypeDates(false);
  vltjc::bench::timeSavedReport(state, costByTypeCompany(),
                                {.kind = "Summary Report", .letter = 'A', .ordinal = 1,
                                 .title = "Cost-by-type summary", .jobs = kCostByTypeJobs, .goalSeconds = 5});
}
BENCHMARK(CostByTypeOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

void CostByTypeWithADateRangeOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  setCostByTypeDates(true);
  vltjc::bench::timeSavedReport(state, costByTypeCompany(),
                                {.kind = "Summary Report", .letter = 'A', .ordinal = 1,
                                 .title = "Cost-by-type summary with a date range", .jobs = kCostByTypeJobs,
                                 .goalSeconds = 10});
  setCostByTypeDates(false);
}
BENCHMARK(CostByTypeWithADateRangeOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
