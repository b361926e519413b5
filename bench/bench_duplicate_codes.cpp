// Duplicating the budget of a 2,000-line job under another group code in one
// run: every line copied (all budgets, amounts kept) in one transaction, on
// a small demo company with the big job added. Each run copies a job of its
// own, so every copy is new. Prints the time; the goal is under 2 seconds.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/demo/demo_company.h"
#include "budget/budget_line.h"
#include "budget/duplicate_codes.h"
#include "frame/frame.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/transaction.h"
#include "platform/report/page_file.h"
#include "platform/runtime/text.h"
#include "platform/ui/driver.h"

namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;

constexpr int kDuplicateLines = 2000;
// Also the number of big jobs made and the iteration count at registration. They must stay equal,
// because iteration n copies job BIGn.
constexpr int kDuplicateRuns = 3;
constexpr double kDuplicateGoalSeconds = 2;
const char* const kDuplicateTypes[] = {"L", "M", "S", "E"};

// The demo company with a job of 2,000 lines per run.
class DuplicateCompany {
 public:
  DuplicateCompany() : root_(privateFolder()) {
    const auto made = vltjc::demo::createDemoCompany(root_.path() / "demo", {5, 1});
    if (!made) throw std::runtime_error(made.error().message);
    folder_ = made.value().folder;
    const vlt::data::Company company(folder_);
    // The binding lasts only for the constructor, long enough to add the jobs. Each timed run gets
    // the company through its own driver session.
    const vlt::data::ThreadCompany binding(company);
    if (JCCost.ensureOpen() != 0) throw std::runtime_error("cannot open the budget lines");
    for (int run = 0; run < kDuplicateRuns; ++run) addBigJob(fmt::format("BIG{}", run));
  }
  const fs::path& folder() const { return folder_; }
  // The job's lines as the window lists them: their record IDs.
  std::vector<std::string> recordIDs(const std::string& job) const {
    std::vector<std::string> ids;
    if (JCCost.ensureOpen() != 0) return ids;
    // Clearing first keeps values left in the shared record from moving the starting point within
    // the key.
    JCCost.clear();
    JCC.JobID = job;
    // setFrom only chooses where the walk begins. Nothing stops it at the end of the job, so the
    // job ID is compared on every step.
    if (JCCost.setFrom(JCCostFile::KEYJOBID) == 0)
      while (JCCost.next() == 0 && vlt::clip(JCC.JobID.str()) == job) ids.push_back(JCC.RecordID.str());
    return ids;
  }

 private:
  static vlt::report::RunFolder privateFolder() {
    vlt::Result<vlt::report::RunFolder> made = vlt::report::RunFolder::create();
    if (!made) throw std::runtime_error(made.error().message);
    return std::move(made).value();
  }

  // Each job's lines go in under one transaction, so the 2,000 inserts share a single commit.
  static void addBigJob(const std::string& job) {
    vlt::data::Transaction transaction(std::chrono::seconds(5), {&JCCost});
    if (transaction.begin() != 0) throw std::runtime_error("cannot start a transaction");
    for (int line = 0; line < kDuplicateLines; ++line) {
      JCCost.clear();
      JCC.JobID = job;
      JCC.CostCode = fmt::format("{:04d}", line / 4);
      JCC.CostType = kDuplicateTypes[line % 4];
      JCC.GroupCode = "A01";
      JCC.Description = fmt::format("Line {} of the estimate", line);
      JCC.OriginalBudget = vlt::Decimal(1000 + line);
      JCC.CurrentBudget = vlt::Decimal(1000 + line);
      JCC.CostToDate = vlt::Decimal(line);
      // It takes no arguments and works on the current record, so it must come after the fields
      // are set and before the insert.
      vltjc::ComposeBudgetLineIDs();
      if (JCCost.insert() != 0) throw std::runtime_error("cannot add a budget line");
    }
    if (transaction.commit() != 0) throw std::runtime_error("cannot commit the budget lines");
  }

  vlt::report::RunFolder root_;  // removed with everything in it at the end
  fs::path folder_;
};

void DuplicateA2000LineJob(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static DuplicateCompany company;
  double total = 0;
  int created = 0;
  int run = 0;
  for (auto _ : state) {
    const std::string job = fmt::format("BIG{}", run++);
    // A new driver for each run, made outside the measured stretch, so starting the session does
    // not count towards the goal.
    vlt::ui::Driver driver(vlt::ui::SessionOptions{.userId = "ADM", .company = company.folder()},
                           std::chrono::seconds(60));
    double took = 0;
    bool ok = driver
                  .start([&] {
                    // Reading the 2,000 record IDs is part of building the request and is finished
                    // before the clock starts.
                    vltjc::DuplicateRequest request{"B01", vltjc::DuplicateMode::All, "", true, company.recordIDs(job)};
                    const auto started = std::chrono::steady_clock::now();
                    const vltjc::DuplicateRun copied = vltjc::duplicateBudgetLines(request);
                    took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                    // A run that did not commit is marked -1, so it fails the check below whatever
                    // count it reports.
                    created = copied.committed ? copied.created : -1;
                  })
                  .ok() &&
              driver.wait().ok();
    // The lambda writes took and created by reference, so they are read only after wait() has
    // returned. If start() fails, wait() is not called and ok is already false.
    if (!ok || created != kDuplicateLines) {
      state.SkipWithError("the duplication did not copy every line of the job");
      break;
    }
    // With manual timing, this value is the iteration's whole time; the driver's start and end are
    // left out.
    state.SetIterationTime(took);
    total += took;
  }
  // The lower bound of 1 keeps the division valid if no iteration was counted.
  const double seconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["seconds"] = seconds;
  fmt::print(
      "Duplicating a {}-line job under another group code: {} lines created in {:.3f} s "
      "(goal: under {:.0f} s)\n",
      kDuplicateLines, created, seconds, kDuplicateGoalSeconds);
}
BENCHMARK(DuplicateA2000LineJob)->Iterations(kDuplicateRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
