// The Cost vs. Revenue and the paid versus unpaid invoices analyses over the
// 1,000-job demo company, PDF included, printed as `vltjc report` prints
// them: the demo's Cost vs. Revenue definition (every job that is not
// closed, cost-type rows, contract summaries; goal under 10 seconds), and
// its paid versus unpaid definition widened from its first ten jobs to all
// of them (every budget line through the engine's payables path; goal under
// 20 seconds). Prints the time and the pages.
#include <stdexcept>

#include "platform/runtime/program.h"
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

const vltjc::bench::DemoCompany& revenuePaidCompany() {
  static const vltjc::bench::DemoCompany company = [] {
    vltjc::bench::DemoCompany made(kJobs);
    const vlt::Result<vlt::ProgramRun> widened =
        vlt::runProgram({"sqlite3", "-batch", (made.folder() / "company.db").string(),
                         "UPDATE JCLimits SET SELECTEDJOBS = 0 WHERE ReportTitle = 'Paid vs Unpaid Invoices - First "
                         "Jobs';"});
    if (!widened || widened->exitCode != 0) throw std::runtime_error("the paid versus unpaid definition was not widened");
    return made;
  }();
  return company;
}

void CostVsRevenueOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, revenuePaidCompany(),
                                {.kind = "Analysis Report", .letter = 'J', .title = "Cost vs. Revenue", .jobs = kJobs,
                                 .goalSeconds = 10});
}
BENCHMARK(CostVsRevenueOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

void PaidVsUnpaidOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, revenuePaidCompany(),
                                {.kind = "Analysis Report", .letter = 'I', .title = "Paid vs Unpaid Invoices",
                                 .jobs = kJobs, .goalSeconds = 20});
}
BENCHMARK(PaidVsUnpaidOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
