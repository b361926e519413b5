// A designed report form of every job printed to a PDF over the 1,000-job
// demo company, as `vltjc form` prints it: the starter "Job Cost Summary"
// (PrintJCSummaryDW: each ledger line of each budget line of each job, by job
// and entry mask, with job totals). Prints the pages, wall and CPU seconds,
// pages a second and the run's peak memory beside the goals: 500 pages a
// second or more on one core (`taskset -c N`), and 150 MB or less.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "reports/forms/form_members.h"
#include "reports/forms/form_print.h"
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;
constexpr double kGoalPagesPerSecond = 500;
constexpr long kGoalMegabytes = 150;

void JobCostSummaryFormOfEveryJob(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  const std::filesystem::path form = company.folder() / "Forms" / "job_cost_summary.form";
  const std::filesystem::path pdf = company.file("summary_form.pdf");
  const vltjc::bench::PrintFigures f = vltjc::bench::timePrint(state, company, pdf, [&]() -> std::string {
    const int response = vlt::forms::printReportForm(*vlt::forms::formMember("PrintJCSummaryDW"), form, pdf);
    return response == 1 ? std::string() : std::string("the form printed nothing");
  });
  fmt::print(
      "Job Cost Summary form over {} jobs on {} cores: {} pages in {:.1f} s, CPU {:.1f} s; {:.0f} pages a second "
      "(goal: {:.0f} or more on one core; {:.0f} a second of CPU); peak memory {} MB (goal: {} MB or less)\n",
      kJobs, vltjc::bench::coresGiven(), f.pages, f.seconds, f.cpuSeconds, f.pagesPerSecond, kGoalPagesPerSecond,
      f.pages / std::max(f.cpuSeconds, 0.001), f.peak, kGoalMegabytes);
}

BENCHMARK(JobCostSummaryFormOfEveryJob)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
