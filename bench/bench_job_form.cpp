// The job form on the 1,000-job demo company: the job with the most budget
// lines opened for change, its name edited and saved, as a person works it
// through the driver (lists read, totals added up, OK's checks, the store
// and the audit rows). Prints the time; the goal is under 1 second.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/demo/demo_company.h"
#include "frame/frame.h"
#include "jobs/job_form.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/report/page_file.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"

namespace {

namespace fs = std::filesystem;

// Measures one complete edit of a job through the user interface driver. Company creates the demo
// once and finds the job to edit by counting budget lines; the benchmark then opens the form on
// that job in a new session for each pass, visits two tabs, types a new name and presses OK. Each
// step runs only if the one before it succeeded, and the first failure marks the benchmark as
// skipped and ends it.
constexpr int kJobs = 1000;
constexpr double kGoalSeconds = 1;

class Company {
 public:
  Company() : root_(privateFolder()) {
    const auto made = vltjc::demo::createDemoCompany(root_.path() / "demo", {kJobs, 1});
    if (!made) throw std::runtime_error(made.error().message);
    folder_ = made.value().folder;
    largest_ = jobWithMostLines();
  }
  const fs::path& folder() const { return folder_; }
  const std::string& largest() const { return largest_; }

 private:
  static vlt::report::RunFolder privateFolder() {
    vlt::Result<vlt::report::RunFolder> made = vlt::report::RunFolder::create();
    if (!made) throw std::runtime_error(made.error().message);
    return std::move(made).value();
  }
  // Tallies the lines per job in a map and takes the highest tally. On a tie max_element keeps the
  // first, which is the lowest job ID in map order: with A=3, B=5 and C=5 the answer is B.
  std::string jobWithMostLines() const {
    const vlt::data::Company company(folder_);
    const vlt::data::ThreadCompany binding(company);
    using namespace vlt::tables;
    if (JCCost.open(vlt::data::kReadOnly) != 0 || JCCost.set(JCCostFile::KEYJOBID) != 0)
      throw std::runtime_error("cannot read the budget lines");
    std::map<std::string, int> lines;
    while (JCCost.next() == 0) ++lines[JCC.JobID.str()];
    (void)JCCost.close();
    return std::max_element(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  }

  vlt::report::RunFolder root_;  // removed with everything in it at the end
  fs::path folder_;
  std::string largest_;
};

void JobFormOnTheLargestJob(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static Company company;
  double total = 0;
  // Goes into the typed name, so each pass has a real change to save: "Edited job, round 1", then
  // "Edited job, round 2".
  int round = 0;
  for (auto _ : state) {
    vlt::ui::Driver driver(vlt::ui::SessionOptions{.userId = "ADM", .company = company.folder()},
                           std::chrono::seconds(60));
    // Started after the driver is constructed and read after the final wait, so the time covers
    // opening the form through to the end of the save, but not setting up the session.
    const auto started = std::chrono::steady_clock::now();
    // Turns a step's result into a bool for the && chain below and hands the message of a failed
    // step to the benchmark.
    const auto done = [&](const vlt::Result<void>& step) {
      if (!step) state.SkipWithError(step.error().message.c_str());
      return step.ok();
    };
    const bool ok = done(driver.start([&] {
      using namespace vlt::tables;
      if (JCHeader.ensureOpen() != 0) return;
      JCH.JobID = company.largest();
      if (JCHeader.fetch(JCHeaderFile::KEYJOBID) != 0) return;
      // The form works on the record already in JCH, so the job is fetched first and the request
      // set to change before the form is called.
      vlt::ui::GLOBALREQUEST() = vlt::ui::ChangeRecord;
      vltjc::UpdateJCHeader();
    })) && done(driver.pickTab("?Tab2")) && done(driver.pickTab("?Tab1")) &&
                    done(driver.type("?JCH:JobName", fmt::format("Edited job, round {}", ++round))) &&
                    done(driver.press("?OK")) && done(driver.wait());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    // The failed step has already reported its error, so the pass leaves without recording a time.
    if (!ok) break;
    state.SetIterationTime(took.count());
    total += took.count();
  }
  const double seconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["seconds"] = seconds;
  fmt::print("Job form on job {} of the {}-job demo: opened, edited and saved in {:.3f} s (goal: under {:.0f} s)\n",
             company.largest(), kJobs, seconds, kGoalSeconds);
}
BENCHMARK(JobFormOnTheLargestJob)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
