// Force Defaults on the 1,000-job demo company: one cost code budgeted as a
// labour line on every job, its accounts (with each job's department
// digits), burdens, craft codes and description forced onto all of them in
// one transaction. Prints the time; the goal is under 2 seconds.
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
#include "budget/force_defaults.h"
#include "frame/frame.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/report/page_file.h"
#include "platform/runtime/text.h"
#include "platform/ui/driver.h"

namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;

// Times one forceDefaults call against a throwaway demo company. ForceCompany builds that company
// once, picks a cost code that is not a heading, gives the jobs a budget line for it and counts
// the lines the code then has. The benchmark opens a new driver session for each pass, loads the
// code and the settings record inside it, and compares the number of lines written with that
// count. The clock runs inside the session, around the call alone, so creating the company and
// starting the session are not timed.
constexpr int kForceJobs = 1000;
constexpr double kForceGoalSeconds = 2;

// The demo company with the first budgetable code on every job's budget.
class ForceCompany {
 public:
  ForceCompany() : root_(privateFolder()) {
    const auto made = vltjc::demo::createDemoCompany(root_.path() / "demo", {kForceJobs, 1});
    if (!made) throw std::runtime_error(made.error().message);
    folder_ = made.value().folder;
    budgetOnEveryJob();
  }
  const fs::path& folder() const { return folder_; }
  const std::string& code() const { return code_; }
  int lines() const { return lines_; }

 private:
  // Called from the constructor's initializer list, so root_ exists before the demo is created
  // beneath it; a failure is thrown because a constructor cannot return one.
  static vlt::report::RunFolder privateFolder() {
    vlt::Result<vlt::report::RunFolder> made = vlt::report::RunFolder::create();
    if (!made) throw std::runtime_error(made.error().message);
    return std::move(made).value();
  }

  void budgetOnEveryJob() {
    const vlt::data::Company company(folder_);
    // The table objects are opened without naming a folder, so the binding has to stand before the
    // first ensureOpen and last until the final count.
    const vlt::data::ThreadCompany binding(company);
    if (JCCode.ensureOpen() != 0 || JCCost.ensureOpen() != 0 || JCHeader.ensureOpen() != 0 ||
        JCCode.set(JCCodeFile::KEYCOSTCODE) != 0)
      throw std::runtime_error("cannot read the dictionary");
    // Walks the dictionary by cost code, passing over headings; testing code_ first ends the loop
    // before another record is read once a code is found.
    while (code_.empty() && JCCode.next() == 0)
      if (JCD.Heading == 0) code_ = vlt::clip(JCD.CostCode.str());
    std::vector<std::string> jobs;
    if (JCHeader.set(JCHeaderFile::KEYJOBID) != 0) throw std::runtime_error("cannot read the jobs");
    while (JCHeader.next() == 0) jobs.push_back(vlt::clip(JCH.JobID.str()));
    vlt::data::Transaction transaction(std::chrono::seconds(5), {&JCCost});
    if (transaction.begin() != 0) throw std::runtime_error("cannot start a transaction");
    for (const std::string& job : jobs) {
      JCCost.clear();
      JCC.JobID = job;
      JCC.CostCode = code_;
      JCC.CostType = "L";
      // Job, code and type must be in JCC before this call, because the RecordID looked up below
      // is composed here.
      vltjc::ComposeBudgetLineIDs();
      JCCostAlias.clear();
      // The lookup uses the alias with its own buffer, JCC1, so the new line waiting in JCC is
      // still intact for the insert. A job that already has this line is skipped rather than given
      // a duplicate.
      JCC1.RecordID = JCC.RecordID.str();
      if (JCCostAlias.ensureOpen() == 0 && JCCostAlias.fetch(JCCostFile::KEYRECORDID) == 0) continue;
      if (JCCost.insert() != 0) throw std::runtime_error("cannot add a budget line");
    }
    if (transaction.commit() != 0) throw std::runtime_error("cannot commit the budget lines");
    // Positions on the code and counts until another code turns up, which works because the key
    // keeps equal codes together. Lines the demo already had under this code count too, so the
    // total can exceed one per job.
    JCCost.clear();
    JCC.CostCode = code_;
    if (JCCost.setFrom(JCCostFile::KEYCOSTCODE) == 0)
      while (JCCost.next() == 0 && vlt::clip(JCC.CostCode.str()) == code_) ++lines_;
  }

  vlt::report::RunFolder root_;  // removed with everything in it at the end
  fs::path folder_;
  std::string code_;
  int lines_ = 0;
};

void ForceDefaultsOnEveryJob(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static ForceCompany company;
  const vltjc::ForceDefaultsOptions everything{.accounts = true,
                                               .burdenPercents = true,
                                               .unitBurdens = true,
                                               .workersComp = true,
                                               .liability = true,
                                               .certified = true,
                                               .departments = true,
                                               .description = true};
  double total = 0;
  int written = 0;
  for (auto _ : state) {
    vlt::ui::Driver driver(vlt::ui::SessionOptions{.userId = "ADM", .company = company.folder()},
                           std::chrono::seconds(60));
    double took = 0;
    // The session fills took and written by reference, so they are read only after wait has
    // returned.
    bool ok = driver
                  .start([&] {
                    if (JCCode.ensureOpen() != 0 || Systems.ensureOpen() != 0) return;
                    JCCode.clear();
                    JCD.CostCode = company.code();
                    if (JCCode.fetch(JCCodeFile::KEYCOSTCODE) != 0 || Systems.setFileOrder() != 0 ||
                        Systems.next() != 0)
                      return;
                    const JCCodeRecord code = JCD;
                    const SystemsRecord settings = SYS;
                    const auto started = std::chrono::steady_clock::now();
                    const vltjc::ForceDefaultsRun run = vltjc::forceDefaults(code, everything, settings);
                    took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                    // A line count cannot be negative, so -1 makes a run that did not commit fail
                    // the comparison below.
                    written = run.committed ? run.written : -1;
                  })
                  .ok() &&
              driver.wait().ok();
    if (!ok || written != company.lines()) {
      state.SkipWithError("Force Defaults did not rewrite every line of the code");
      break;
    }
    state.SetIterationTime(took);
    total += took;
  }
  const double seconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["seconds"] = seconds;
  fmt::print("Force Defaults of cost code {} on the {}-job demo: {} budget lines rewritten in {:.3f} s "
             "(goal: under {:.0f} s)\n",
             company.code(), kForceJobs, written, seconds, kForceGoalSeconds);
}
// All passes share one company, so the second and third force the same values onto lines that
// already hold them and must still report each line as written.
BENCHMARK(ForceDefaultsOnEveryJob)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
