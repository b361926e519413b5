// The field report worksheet in the 1,000-job demo company, PDF included:
// the demo's worksheet of the first jobs (a page per job, budgeted units,
// series headings) printed as `vltjc report` prints it, its walk reading the
// whole job table. Prints the time and the pages; the goal is under 5
// seconds.
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

void FieldReportWorksheetOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  vltjc::bench::timeSavedReport(state, company,
                                {.kind = "Field Report", .letter = ' ', .title = "Field report worksheet",
                                 .jobs = kJobs, .goalSeconds = 5});
}
BENCHMARK(FieldReportWorksheetOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
