// The schedule of one large job: 5,000 activities and 15,000 prerequisites
// (each activity after a few of the sixty listed before it), read from the
// tables and computed as FillCPQ does it. Goal: under 0.5 s.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "platform/data/company.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/transaction.h"
#include "scheduling/critical_path.h"
#include "scheduling/schedule_network.h"

namespace {

using namespace vlt::tables;

constexpr int kActivities = 5000;
constexpr int kPrerequisites = 15000;
// How many places back a prerequisite may lie, which keeps links local instead of spread over the
// whole job.
constexpr int kReach = 60;
constexpr double kGoalSeconds = 0.5;
constexpr const char* kJob = "BIGJOB";

// One company for the whole run, filled once.
class LargeSchedule {
 public:
  // Binds this thread to a new temporary company before the tables are created and opened, then
  // fills both tables in one transaction. Each data call yields nonzero on failure, which becomes
  // an exception.
  LargeSchedule() {
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable string, and it is
    // copied to folder_ only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "vlt-bench-cpm-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    folder_ = pattern;
    binding_ = std::make_unique<vlt::data::ThreadCompany>(vlt::data::Company(folder_));
    if (vlt::data::Company(folder_).createTables({&JCActTable::def(), &JCActPreTable::def()}) ||
        JCAct.open() || JCActPre.open())
      throw std::runtime_error("the schedule tables");
    vlt::data::Transaction fill(std::chrono::seconds(30));
    if (fill.begin()) throw std::runtime_error("begin");
    unsigned seed = 2024;
    for (int k = 1; k <= kActivities; ++k) {
      // Unsigned arithmetic wraps, and the starting seed is fixed, so each run builds the same
      // network.
      seed = seed * 1103515245u + 12345u;
      JCAct.clear();
      JCA.ActivityID = static_cast<std::uint32_t>(k);
      JCA.JobID = kJob;
      JCA.Description = fmt::format("Activity {}", k);
      JCA.Number = fmt::format("A{}", k);
      // Durations fall between 1 and 20.
      JCA.OriginalDuration = JCA.CurrentDuration = 1 + seed % 20;
      JCA.Sort = static_cast<std::uint32_t>(k);
      JCA.TempSort = k;
      if (JCAct.insert()) throw std::runtime_error("insert JCAct");
    }
    for (int k = 0; k < kPrerequisites; ++k) {
      seed = seed * 1103515245u + 12345u;
      // Cycles through activities 2 to 5000, so activity 1 has no prerequisite: k = 0 gives 2, k =
      // 4998 gives 5000, k = 4999 gives 2 again. Three full rounds take 14,997 rows; the last
      // three give activities 2 to 4 a fourth.
      const int waits = 2 + k % (kActivities - 1);
      // At least 1, so the modulo below is never by zero. Activity 2 can only follow 1; activity
      // 100 follows one of 40 to 99.
      const int reach = std::min(waits - 1, kReach);
      JCActPre.clear();
      JCAP.ActivityID = static_cast<std::uint32_t>(waits);
      // Always a lower number than the waiting activity, so the network has no cycles. Pairs can
      // repeat: all four rows of activity 2 name activity 1.
      JCAP.PrerequisiteID = static_cast<std::uint32_t>(waits - 1 - static_cast<int>(seed % reach));
      if (JCActPre.insert()) throw std::runtime_error("insert JCActPre");
    }
    if (fill.commit()) throw std::runtime_error("commit");
  }
  // Teardown runs in reverse: tables closed, binding released, then the folder deleted.
  ~LargeSchedule() {
    (void)JCAct.close();
    (void)JCActPre.close();
    binding_.reset();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  LargeSchedule(const LargeSchedule&) = delete;
  LargeSchedule& operator=(const LargeSchedule&) = delete;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<vlt::data::ThreadCompany> binding_;
};

// Only the read and the computation are timed; filling the company happens before the loop.
void CriticalPathOfALargeJob(benchmark::State& state) {
  const LargeSchedule company;
  double total = 0;
  std::size_t rows = 0;
  std::int32_t span = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    const auto network = vltjc::readScheduleNetwork(kJob);
    if (!network) {
      state.SkipWithError("the schedule could not be read");
      return;
    }
    const vltjc::Schedule schedule = vltjc::computeSchedule(network->activities, network->prerequisites);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    state.SetIterationTime(took.count());
    total += took.count();
    rows = schedule.rows.size();
    span = schedule.span;
    if (schedule.outcome != vltjc::ScheduleOutcome::Computed) state.SkipWithError("no schedule");
  }
  // The floor of 1 avoids dividing by zero when no iteration ran.
  const double seconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["seconds"] = seconds;
  fmt::print("Critical path of {} activities and {} prerequisites: {} rows, {} days, in {:.3f} s (goal: under {} s)\n",
             kActivities, kPrerequisites, rows, span, seconds, kGoalSeconds);
}
BENCHMARK(CriticalPathOfALargeJob)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
