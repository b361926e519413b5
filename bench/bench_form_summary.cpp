// A designed report form of every job printed to a PDF over the 1,000-job
// demo company, as `vltjc form` prints it: the starter "Job Cost Summary"
// (PrintJCSummaryDW: each ledger line of each budget line of each job, by job
// and entry mask, with job totals). Prints the pages, wall and CPU seconds,
// pages a second and the run's peak memory beside the goals: 500 pages a
// second or more on one core (`taskset -c N`), and 150 MB or less.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/ui/session.h"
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
  double total = 0, cpu = 0;
  long peak = 0;
  for (auto _ : state) {
    int response = 0;
    vlt::ui::UserSession session(vlt::ui::SessionOptions{
        .userId = "ADM", .company = company.folder(), .unattended = true, .log = [](std::string_view) {}});
    vltjc::bench::restartPeakMemory();
    const double cpuAtStart = vltjc::bench::processCpuSeconds();
    const auto started = std::chrono::steady_clock::now();
    session.start(
        [&] { response = vlt::forms::printReportForm(*vlt::forms::formMember("PrintJCSummaryDW"), form, pdf); });
    session.wait();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    cpu += vltjc::bench::processCpuSeconds() - cpuAtStart;
    peak = std::max(peak, vltjc::bench::peakMegabytes());
    session.end();
    state.SetIterationTime(took.count());
    total += took.count();
    if (response != 1) state.SkipWithError("the form printed nothing");
  }
  const int pages = vltjc::bench::pdfPages(pdf);
  const double runs = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  const double seconds = total / runs, cpuSeconds = cpu / runs;
  const double pagesPerSecond = pages / std::max(seconds, 0.001);
  state.counters["pages"] = pages;
  state.counters["seconds"] = seconds;
  state.counters["cpu_seconds"] = cpuSeconds;
  state.counters["pages_per_second"] = pagesPerSecond;
  state.counters["peak_mb"] = static_cast<double>(peak);
  fmt::print(
      "Job Cost Summary form over {} jobs on {} cores: {} pages in {:.1f} s, CPU {:.1f} s; {:.0f} pages a second "
      "(goal: {:.0f} or more on one core; {:.0f} a second of CPU); peak memory {} MB (goal: {} MB or less)\n",
      kJobs, vltjc::bench::coresGiven(), pages, seconds, cpuSeconds, pagesPerSecond, kGoalPagesPerSecond,
      pages / std::max(cpuSeconds, 0.001), peak, kGoalMegabytes);
}

BENCHMARK(JobCostSummaryFormOfEveryJob)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
