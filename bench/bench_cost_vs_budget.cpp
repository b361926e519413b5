// The Cost vs Budget analysis over the 1,000-job demo company, PDF included:
// the demo's first Cost vs Budget definition (every job that is not closed,
// at detail level) printed as `vltjc report` prints it, in an unattended user
// session, from the scan of the saved definitions to the PDF on disk.
// Prints the time and the pages; the goal is under 20 seconds.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/demo/demo_company.h"
#include "frame/frame.h"
#include "platform/report/page_file.h"
#include "platform/runtime/program.h"
#include "platform/ui/session.h"
#include "reportdefs/report_families.h"
#include "reports/analysis/analysis_batch.h"

namespace {

namespace fs = std::filesystem;

constexpr int kJobs = 1000;
constexpr double kGoalSeconds = 20;

class Company {
 public:
  Company() : root_(privateFolder()) {
    const auto made = vltjc::demo::createDemoCompany(root_.path() / "demo", {kJobs, 1});
    if (!made) throw std::runtime_error(made.error().message);
    folder_ = made.value().folder;
  }
  const fs::path& folder() const { return folder_; }
  fs::path pdf() const { return root_.path() / "cost vs budget.pdf"; }

 private:
  static vlt::report::RunFolder privateFolder() {
    vlt::Result<vlt::report::RunFolder> made = vlt::report::RunFolder::create();
    if (!made) throw std::runtime_error(made.error().message);
    return std::move(made).value();
  }

  vlt::report::RunFolder root_;  // removed with everything in it at the end
  fs::path folder_;
};

// The demo's first Cost vs Budget definition (format "B"), over every job.
vlt::Result<std::uint32_t> allJobs() {
  const auto saved = vltjc::savedReportDefinitions();
  if (!saved) return saved.error();
  for (const vltjc::SavedReportDefinition& definition : saved.value())
    if (definition.kind == "Analysis Report" && definition.letter == 'B') return definition.limitId;
  return vlt::fail("the demo has no Cost vs Budget definition");
}

int pages(const fs::path& pdf) {
  const vlt::Result<vlt::ProgramRun> info = vlt::runProgram({"pdfinfo", pdf.string()});
  if (!info || info->exitCode != 0) return 0;
  const std::size_t at = info->output.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info->output.substr(at + 6));
}

void CostVsBudgetOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static Company company;
  std::string problem;
  double total = 0;
  for (auto _ : state) {
    vlt::ui::UserSession session(vlt::ui::SessionOptions{
        .userId = "ADM", .company = company.folder(), .unattended = true, .log = [](std::string_view) {}});
    const auto started = std::chrono::steady_clock::now();
    session.start([&] {
      const vlt::Result<std::uint32_t> definition = allJobs();
      if (!definition) {
        problem = definition.error().message;
        return;
      }
      const vlt::Result<fs::path> made = vltjc::printAnalysisToPdf(definition.value(), company.pdf());
      if (!made) problem = made.error().message;
    });
    session.wait();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    session.end();
    state.SetIterationTime(took.count());
    total += took.count();
    if (!problem.empty()) state.SkipWithError(problem.c_str());
  }
  const int printed = pages(company.pdf());
  const double seconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["pages"] = printed;
  state.counters["seconds"] = seconds;
  fmt::print("Cost vs Budget over {} jobs: {} pages in {:.1f} s (goal: under {:.0f} s)\n", kJobs, printed, seconds,
             kGoalSeconds);
}
BENCHMARK(CostVsBudgetOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
