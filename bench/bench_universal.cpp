// The universal report over the 1,000-job demo company, as `vltjc report
// --universal` runs it in an unattended session: five analyses (complete,
// cost vs. budget, job budget listing, job manager, budget revision) of
// every job merged into one PDF (goal: under 45 s), and three of them for
// each of the first 100 jobs separately, one merged PDF per job (goal:
// under 60 s). Prints the time and the files and pages made.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <string>

#include "app/demo/job.h"
#include "platform/data/tables/ap.h"
#include "reportdefs/universal_codes.h"
#include "reportdefs/universal_run.h"
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

struct UniversalBench {
  const char* title;
  const char* codes;
  int separateJobs;  // 0: every job together
  double goalSeconds;
};

// Stores the universal definition in the calling session; its limit ID.
std::uint32_t storeUniversal(const UniversalBench& bench) {
  using namespace vlt::tables;
  if (APLimits.ensureOpen() != 0) throw std::runtime_error("APLimits cannot be opened");
  APLimits.clear();
  APL.USERID = "ADM";
  APL.REPORT = std::string(vltjc::kUniversalJobReport);
  APL.ReportTitle = bench.title;
  APL.LABELFORMAT = "PDF";
  APL.REPORTCODES = bench.codes;
  if (bench.separateJobs > 0) {
    APL.NONJOB = 1;
    APL.SELECTEDJOBS = 1;
    APL.JobFrom = vltjc::demo::jobId(0);
    APL.JobTo = vltjc::demo::jobId(bench.separateJobs - 1);
  }
  if (APLimits.insert() != 0) throw std::runtime_error("APLimits cannot be written");
  return APL.LIMITID;
}

void timeUniversal(benchmark::State& state, const UniversalBench& bench) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kJobs);
  std::string problem;
  double total = 0;
  std::size_t files = 0;
  int pages = 0;
  for (auto _ : state) {
    vlt::ui::UserSession session(vlt::ui::SessionOptions{
        .userId = "ADM", .company = company.folder(), .unattended = true, .log = [](std::string_view) {}});
    std::uint32_t limitId = 0;
    session.start([&] { limitId = storeUniversal(bench); });
    session.wait();
    const auto started = std::chrono::steady_clock::now();
    session.start([&] {
      const vlt::Result<vltjc::UniversalRunResult> ran =
          vltjc::runUniversalDefinition(limitId, vltjc::UniversalRunOptions{.pdf = true, .open = false});
      if (!ran) {
        problem = ran.error().message;
        return;
      }
      files = ran->merged.size();
      pages = 0;
      for (const auto& merged : ran->merged) pages += vltjc::bench::pdfPages(merged);
    });
    session.wait();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    session.end();
    state.SetIterationTime(took.count());
    total += took.count();
    if (!problem.empty()) state.SkipWithError(problem.c_str());
  }
  const double seconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["files"] = static_cast<double>(files);
  state.counters["seconds"] = seconds;
  fmt::print("{}: {} merged files, {} pages in {:.1f} s (goal: under {:.0f} s)\n", bench.title, files, pages, seconds,
             bench.goalSeconds);
}

void FiveAnalysesOfEveryJobInOneFile(benchmark::State& state) {
  timeUniversal(state, {"Five analyses, every job", "0810091113", 0, 45});
}
BENCHMARK(FiveAnalysesOfEveryJobInOneFile)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void ThreeAnalysesForEachOf100Jobs(benchmark::State& state) {
  timeUniversal(state, {"Three analyses, each of 100 jobs", "081011", 100, 60});
}
BENCHMARK(ThreeAnalysesForEachOf100Jobs)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
