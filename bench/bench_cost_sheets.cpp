// The two job cost sheets over the 1,000-job demo company, PDF included,
// printed as `vltjc report` prints them, each definition widened from its
// demo jobs to every job: by cost code, every job-cost ledger line of every
// code with costs, with unposted time sheets (goal under 60 seconds); of
// payables costs, every budget line's invoices, payroll and unposted costs
// (goal under 20 seconds). Prints the time and the pages.
#include <stdexcept>

#include "platform/runtime/program.h"
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

const vltjc::bench::DemoCompany& costSheetCompany() {
  static const vltjc::bench::DemoCompany company = [] {
    vltjc::bench::DemoCompany made(kJobs);
    const vlt::Result<vlt::ProgramRun> widened = vlt::runProgram(
        {"sqlite3", "-batch", (made.folder() / "company.db").string(),
         "UPDATE JCLimits SET SELECTEDJOBS = 0 WHERE ReportTitle IN ('Job Cost Sheet by Code - Three Jobs', "
         "'Job Cost Sheet (A/P) - First Jobs');"});
    if (!widened || widened->exitCode != 0) throw std::runtime_error("the cost sheets' definitions were not widened");
    return made;
  }();
  return company;
}

void CostSheetByCodeOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, costSheetCompany(),
                                {.kind = "Analysis Report", .letter = 'O', .title = "Job Cost Sheet by Cost Code",
                                 .jobs = kJobs, .goalSeconds = 60});
}
BENCHMARK(CostSheetByCodeOverTheDemoCompany)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void CostSheetOfPayablesOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, costSheetCompany(),
                                {.kind = "Analysis Report", .letter = 'N', .title = "Job Cost Sheet", .jobs = kJobs,
                                 .goalSeconds = 20});
}
BENCHMARK(CostSheetOfPayablesOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
