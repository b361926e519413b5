// The network diagram of a 500-activity job, PDF included: a job with 500
// activities and 1,500 prerequisites added to a small demo company, its
// schedule computed and charted as `vltjc report --job` does it. Goal: under
// 5 seconds.
#include <chrono>
#include <cstdint>

#include <fmt/format.h>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/transaction.h"
#include "platform/runtime/datetime.h"
#include "platform/suite/data_globals.h"
#include "scheduling/network_diagram_report.h"
#include "support/saved_report_bench.h"

namespace {

using namespace vlt::tables;

// Adds a job of 500 linked activities to a demo company and times how long its network diagram
// takes to reach a PDF. The first pass fills the job inside its user session through addChartJob;
// later passes reuse it, since company and flag are static. Each pass then looks up the saved
// definition, names the job in a global field and prints, with problems carried out of the session
// in one string.
constexpr int kChartActivities = 500;
constexpr int kChartPrerequisites = 1500;
constexpr int kChartReach = 20;
constexpr double kChartGoalSeconds = 5;
constexpr const char* kChartJob = "CHART500";

// Adds the job in the calling session; the problem, or empty.
std::string addChartJob() {
  if (JCHeader.ensureOpen() || JCAct.ensureOpen() || JCActPre.ensureOpen()) return "the job tables";
  vlt::data::Transaction fill(std::chrono::seconds(30));
  if (fill.begin()) return "begin";
  JCHeader.clear();
  JCH.JobID = kChartJob;
  JCH.JobName = "Five hundred activities";
  JCH.BeginConstDate = vlt::date(3, 2, 2026);
  if (JCHeader.insert()) return "insert JCHeader";
  unsigned seed = 47;
  for (int k = 1; k <= kChartActivities; ++k) {
    // Unsigned arithmetic wraps by definition, so the fixed seed gives the same durations and
    // links on every run.
    seed = seed * 1103515245u + 12345u;
    JCAct.clear();
    JCA.JobID = kChartJob;
    JCA.Description = fmt::format("Activity {}", k);
    JCA.Number = fmt::format("B{}", k);
    JCA.OriginalDuration = JCA.CurrentDuration = 1 + seed % 10;
    JCA.Sort = static_cast<std::uint32_t>(k);
    JCA.TempSort = k;
    if (JCAct.insert()) return "insert JCAct";
  }
  // The record still holds the last activity inserted. Counting back from its ID gives the first
  // one, which relies on the 500 inserts having received consecutive IDs.
  const std::uint32_t last = JCA.ActivityID;
  const std::uint32_t first = last - kChartActivities + 1;
  for (int k = 0; k < kChartPrerequisites; ++k) {
    seed = seed * 1103515245u + 12345u;
    // Cycles through activities 2 to 500, as the first has nothing before it. 1,500 links over 499
    // activities make three each, and a fourth for activities 2, 3 and 4.
    const int waits = 2 + k % (kChartActivities - 1);
    // An early activity has fewer than 20 before it: activity 5 can reach back over 4. The result
    // is at least 1, so the remainder below never divides by zero.
    const int reach = std::min(waits - 1, kChartReach);
    JCActPre.clear();
    JCAP.ActivityID = first + static_cast<std::uint32_t>(waits - 1);
    // The prerequisite is always an earlier activity, so the links cannot form a loop. For
    // activity 10 the reach is 9 and the remainder 0 to 8, which picks activity 9 down to 1.
    JCAP.PrerequisiteID = first + static_cast<std::uint32_t>(waits - 2 - static_cast<int>(seed % reach));
    if (JCActPre.insert()) return "insert JCActPre";
  }
  if (fill.commit()) return "commit";
  return {};
}

void NetworkDiagramOfA500ActivityJob(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static const vltjc::bench::DemoCompany company(2);
  const std::filesystem::path pdf = company.file("chart.pdf");
  std::string problem;
  static bool added = false;
  double total = 0;
  for (auto _ : state) {
    vlt::ui::UserSession session(vlt::ui::SessionOptions{
        .userId = "ADM", .company = company.folder(), .unattended = true, .log = [](std::string_view) {}});
    std::chrono::steady_clock::time_point started;
    session.start([&] {
      if (!added) {
        problem = addChartJob();
        added = true;
        if (!problem.empty()) return;
      }
      // Starts the clock after the job is in place, so filling the tables in the first pass is not
      // timed.
      started = std::chrono::steady_clock::now();
      const vlt::Result<std::uint32_t> definition = vltjc::bench::savedDefinitionOf("Critical Path", 'N');
      if (!definition) {
        problem = definition.error().message;
        return;
      }
      // The print call takes only the definition and the path; the job reaches it through this
      // global, which must be set first.
      vlt::suite::JobField() = kChartJob;
      const auto made = vltjc::printCriticalPathToPdf(definition.value(), pdf);
      if (!made) problem = made.error().message;
    });
    // The session work writes started and problem by reference, so it has to finish before either
    // is read here.
    session.wait();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    session.end();
    state.SetIterationTime(took.count());
    total += took.count();
    if (!problem.empty()) state.SkipWithError(problem.c_str());
  }
  const double seconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  // Every pass writes the same path, so this counts the pages of the last PDF.
  state.counters["pages"] = vltjc::bench::pdfPages(pdf);
  state.counters["seconds"] = seconds;
  fmt::print("Network diagram of {} activities: {} pages in {:.2f} s (goal: under {:.0f} s)\n", kChartActivities,
             vltjc::bench::pdfPages(pdf), seconds, kChartGoalSeconds);
}
BENCHMARK(NetworkDiagramOfA500ActivityJob)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
