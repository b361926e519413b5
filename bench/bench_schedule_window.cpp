// Opening the schedule window on a job of 500 activities that were never
// ordered: renumbering them, storing their current durations, computing the
// schedule and drawing the first page of the list with its chart, until the
// window waits for the person. Closing (which stores the order) is not
// timed. Goal: under 1 s.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "platform/data/company.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/transaction.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"
#include "scheduling/schedule_windows.h"

namespace {

using namespace vlt::tables;

// Times the opening of the schedule window on a job whose activities have no stored order.
// ScheduleWindowCompany makes a temporary company holding only the schedule tables and the job,
// and removes it at the end. Before each pass forgetOrder undoes what the previous window stored;
// then the driver opens the window and the clock stops once it waits for input. Closing comes
// after the clock has stopped, but must finish before the next reset.
constexpr int kActivities = 500;
constexpr double kGoalSeconds = 1.0;
constexpr const char* kJob = "SCHED500";

class ScheduleWindowCompany {
 public:
  ScheduleWindowCompany() {
    // mkdtemp needs the six X at the end and writes the real name over them in place, so the text
    // must be a modifiable string and is copied to folder_ only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "vlt-bench-schedwin-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    folder_ = pattern;
    binding_ = std::make_unique<vlt::data::ThreadCompany>(vlt::data::Company(folder_));
    // Each call returns non-zero on failure and the chain stops there, so no table is opened
    // unless all were created.
    if (vlt::data::Company(folder_).createTables({&JCActTable::def(), &JCActPreTable::def(), &JCActLnkTable::def(),
                                                  &JCActCOTable::def(), &JCHeaderTable::def()}) ||
        JCAct.open() || JCActPre.open() || JCActCO.open() || JCHeader.open())
      throw std::runtime_error("the schedule tables");
    vlt::data::Transaction fill(std::chrono::seconds(30));
    if (fill.begin()) throw std::runtime_error("begin");
    JCHeader.clear();
    JCH.JobID = kJob;
    JCH.JobName = "Five hundred activities";
    JCH.Active = 1;
    if (JCHeader.insert()) throw std::runtime_error("insert JCHeader");
    unsigned seed = 46;
    for (int k = 1; k <= kActivities; ++k) {
      // A fixed seed and wrapping unsigned arithmetic give the same durations and links on every
      // run.
      seed = seed * 1103515245u + 12345u;
      JCAct.clear();
      JCA.JobID = kJob;
      JCA.Description = fmt::format("Activity {}", k);
      JCA.Number = fmt::format("A{}", k);
      JCA.OriginalDuration = JCA.CurrentDuration = 1 + seed % 10;
      if (JCAct.insert()) throw std::runtime_error("insert JCAct");
      // Two prerequisites among the twenty before, and a change-order delay
      // on every tenth activity.
      for (int p = 0; p < 2 && k > 1; ++p) {
        seed = seed * 1103515245u + 12345u;
        JCActPre.clear();
        // Uses the loop number as the activity ID, which relies on the new, empty table numbering
        // its rows from 1 in the order of insertion.
        JCAP.ActivityID = static_cast<std::uint32_t>(k);
        // Picks one of up to twenty earlier activities, so no loop can arise. Activity 30 gets 29
        // minus 0 to 19, that is 10 to 29; activity 2 has a range of one and names activity 1 both
        // times.
        JCAP.PrerequisiteID = static_cast<std::uint32_t>(k - 1 - static_cast<int>(seed % std::min(k - 1, 20)));
        if (JCActPre.insert()) throw std::runtime_error("insert JCActPre");
      }
      if (k % 10 == 0) {
        JCActCO.clear();
        JCAC.ActivityID = static_cast<std::uint32_t>(k);
        JCAC.Delay = 2;
        if (JCActCO.insert()) throw std::runtime_error("insert JCActCO");
      }
    }
    if (fill.commit()) throw std::runtime_error("commit");
  }
  ~ScheduleWindowCompany() {
    (void)JCAct.close();
    (void)JCActPre.close();
    (void)JCActCO.close();
    (void)JCHeader.close();
    // The tables are closed first, then the binding goes, and the folder is deleted last, when
    // nothing here still uses it.
    binding_.reset();
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // A copy would delete the same folder a second time, while the other object still used it.
  ScheduleWindowCompany(const ScheduleWindowCompany&) = delete;
  ScheduleWindowCompany& operator=(const ScheduleWindowCompany&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  // Every activity back to never ordered, with its stored duration.
  void forgetOrder() {
    vlt::data::Transaction reset(std::chrono::seconds(30));
    if (reset.begin()) throw std::runtime_error("begin");
    JCAct.clear();
    // File order visits every activity of the table without a key; the job needs no test because
    // it is the only one here.
    if (JCAct.setFileOrder()) throw std::runtime_error("JCAct");
    while (JCAct.next() == 0) {
      // Closing the window stores an order, so without these zeros later passes would open a job
      // that is already numbered.
      JCA.Sort = 0;
      JCA.TempSort = 0;
      JCA.CurrentDuration = JCA.OriginalDuration;
      if (JCAct.update()) throw std::runtime_error("update JCAct");
    }
    if (reset.commit()) throw std::runtime_error("commit");
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<vlt::data::ThreadCompany> binding_;
};

void OpenScheduleWindowOf500Activities(benchmark::State& state) {
  ScheduleWindowCompany company;
  // Declared after company, so the driver is destroyed first and the folder outlives the session.
  vlt::ui::Driver driver(vlt::ui::SessionOptions{.userId = "ADM", .company = company.folder()},
                         std::chrono::seconds(60));
  double total = 0;
  std::string title;
  for (auto _ : state) {
    // Runs before the clock starts, so rewriting 500 rows is not timed.
    company.forgetOrder();
    const auto started = std::chrono::steady_clock::now();
    const vlt::Result<void> opened = driver.start([] {
      // If the job cannot be opened or fetched, the work ends without showing a window.
      if (JCHeader.ensureOpen() != 0) return;
      JCHeader.clear();
      JCH.JobID = kJob;
      // Looks the job up by the ID just set and loads its record, so the window starts with the
      // job current.
      if (JCHeader.fetch(JCHeaderFile::KEYJOBID) != 0) return;
      vlt::suite::JobField() = kJob;
      vlt::ui::GLOBALREQUEST() = vlt::ui::ChangeRecord;
      vltjc::UpdateCriticalPath();
    });
    // The wait returns when the window is ready for input. If the start failed, its error is
    // passed on instead, so one test below covers both.
    const vlt::Result<void> idle = opened ? driver.wait() : opened;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    if (!idle) {
      state.SkipWithError(idle.error().message.c_str());
      return;
    }
    state.SetIterationTime(took.count());
    total += took.count();
    // Read while the window is still open, since it is gone after the close.
    title = driver.top() ? driver.top()->title : std::string();
    // The wait lets the closing window finish storing the order before forgetOrder rewrites the
    // same rows in the next pass.
    if (!driver.press("?Close") || !driver.wait()) {
      state.SkipWithError("the window did not close");
      return;
    }
  }
  const double seconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["seconds"] = seconds;
  fmt::print("Opening \"{}\" ({} activities never ordered): {:.3f} s (goal: under {} s)\n", title, kActivities,
             seconds, kGoalSeconds);
}
BENCHMARK(OpenScheduleWindowOf500Activities)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
