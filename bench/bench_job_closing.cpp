// Job closing over the 1,000-job demo company: the closing test window for
// 50 tagged open jobs (its two lists filled as it opens), and closing those
// 50 jobs with their purchase orders reconciled, each job in its own
// transaction. Prints both times; the goal is under 2 seconds each.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "closing/close_job_test_window.h"
#include "closing/closing_run.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"
#include "support/saved_report_bench.h"

namespace {

constexpr int kDemoJobs = 1000;
constexpr std::size_t kTaggedJobs = 50;
constexpr double kClosingGoalSeconds = 2;

void tagOpenJobs() {
  using namespace vlt::tables;
  vlt::suite::TAGQUE().clear();
  if (JCHeader.ensureOpen() != 0 || JCHeader.setFileOrder() != 0) return;
  while (vlt::suite::TAGQUE().count() < kTaggedJobs && JCHeader.next() == 0)
    if (JCH.Closed == 0) vlt::suite::TAGQUE().add(JCH.RecordID);
}

void ClosingTestWindowAndClosingOfFiftyJobs(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(kDemoJobs);
  double windowSeconds = 0;
  double closingSeconds = 0;
  for (auto _ : state) {
    vlt::ui::Driver driver(vlt::ui::SessionOptions{.userId = "ADM", .company = company.folder()},
                           std::chrono::seconds(60));
    bool ok = driver.start(tagOpenJobs).ok() && driver.wait().ok();
    const auto opening = std::chrono::steady_clock::now();
    ok = ok && driver.start(vltjc::CloseJobTest).ok();
    windowSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - opening).count();
    ok = ok && driver.press("?Close").ok() && driver.wait().ok();
    vltjc::ClosingResult result;
    const auto closing = std::chrono::steady_clock::now();
    ok = ok && driver
                   .start([&result] {
                     vltjc::ClosingRun run;
                     run.reconcileOrders = true;
                     run.period = 12;
                     run.date = 0;
                     result = vltjc::closeTaggedJobs(run);
                   })
                   .ok() &&
         driver.wait().ok();
    closingSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - closing).count();
    if (!ok || result.treated != static_cast<int>(kTaggedJobs)) {
      state.SkipWithError("the closing test or the closing did not run through");
      break;
    }
    state.SetIterationTime(windowSeconds + closingSeconds);
  }
  state.counters["window_seconds"] = windowSeconds;
  state.counters["closing_seconds"] = closingSeconds;
  fmt::print("Job closing on the {}-job demo, {} tagged jobs: test window {:.3f} s, closing {:.3f} s "
             "(goal: under {:.0f} s each)\n",
             kDemoJobs, kTaggedJobs, windowSeconds, closingSeconds, kClosingGoalSeconds);
}
// One iteration: the closing changes the demo company's jobs for good.
BENCHMARK(ClosingTestWindowAndClosingOfFiftyJobs)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
