// The field report worksheet over the 1,000-job demo company, PDF included:
// the demo's worksheet definition (a page per job, budgeted units, series
// headings) widened from its first jobs to every job, printed as `vltjc
// report` prints it. Prints the time and the pages; the goal is under 5
// seconds.
#include <stdexcept>

#include "platform/runtime/program.h"
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

const vltjc::bench::DemoCompany& worksheetCompany() {
  static const vltjc::bench::DemoCompany company = [] {
    vltjc::bench::DemoCompany made(kJobs);
    const vlt::Result<vlt::ProgramRun> widened =
        vlt::runProgram({"sqlite3", "-batch", (made.folder() / "company.db").string(),
                         "UPDATE JCLimits SET SELECTEDJOBS = 0 WHERE ReportTitle = 'Field Report Worksheet - First "
                         "Jobs';"});
    if (!widened || widened->exitCode != 0) throw std::runtime_error("the worksheet definition was not widened");
    return made;
  }();
  return company;
}

void FieldReportWorksheetOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, worksheetCompany(),
                                {.kind = "Field Report", .letter = ' ', .title = "Field report worksheet",
                                 .jobs = kJobs, .goalSeconds = 5});
}
BENCHMARK(FieldReportWorksheetOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
