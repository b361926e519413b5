// The work in progress by project manager over the 1,000-job demo company,
// PDF included: the demo's definition with a transaction-date range and the
// unposted time sheets, payables invoices and receivables billings, printed
// as `vltjc report` prints it through the summary server, in an unattended
// user session, from the scan of the saved definitions to the PDF on disk.
// Prints the time and the pages; the goal is under 5 seconds.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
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
#include "reportdefs/summary_server.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWipJobs = 1000;
constexpr double kWipGoalSeconds = 5;

class WipCompany {
 public:
  WipCompany() : root_(privateFolder()) {
    const auto made = vltjc::demo::createDemoCompany(root_.path() / "demo", {kWipJobs, 1});
    if (!made) throw std::runtime_error(made.error().message);
    folder_ = made.value().folder;
  }
  const fs::path& folder() const { return folder_; }
  fs::path pdf() const { return root_.path() / "wip by manager.pdf"; }

 private:
  static vlt::report::RunFolder privateFolder() {
    vlt::Result<vlt::report::RunFolder> made = vlt::report::RunFolder::create();
    if (!made) throw std::runtime_error(made.error().message);
    return std::move(made).value();
  }

  vlt::report::RunFolder root_;  // removed with everything in it at the end
  fs::path folder_;
};

int wipPages(const fs::path& pdf) {
  const vlt::Result<vlt::ProgramRun> info = vlt::runProgram({"pdfinfo", pdf.string()});
  if (!info || info->exitCode != 0) return 0;
  const std::size_t at = info->output.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info->output.substr(at + 6));
}

// The demo's schedule by manager with a date range, found by its kind and
// letter (the second of the two).
vlt::Result<std::uint32_t> datedSchedule() {
  const auto saved = vltjc::savedReportDefinitions();
  if (!saved) return saved.error();
  int seen = 0;
  for (const vltjc::SavedReportDefinition& definition : saved.value())
    if (definition.kind == "Summary Report" && definition.letter == 'G' && ++seen == 2) return definition.limitId;
  return vlt::fail("the demo has no dated work-in-progress schedule");
}

void WipByManagerOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static WipCompany company;
  std::string problem;
  double total = 0;
  for (auto _ : state) {
    vlt::ui::UserSession session(vlt::ui::SessionOptions{
        .userId = "ADM", .company = company.folder(), .unattended = true, .log = [](std::string_view) {}});
    const auto started = std::chrono::steady_clock::now();
    session.start([&] {
      const vlt::Result<std::uint32_t> schedule = datedSchedule();
      if (!schedule) {
        problem = schedule.error().message;
        return;
      }
      const vlt::Result<fs::path> made = vltjc::printSummaryToPdf(schedule.value(), company.pdf());
      if (!made) problem = made.error().message;
    });
    session.wait();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    session.end();
    state.SetIterationTime(took.count());
    total += took.count();
    if (!problem.empty()) state.SkipWithError(problem.c_str());
  }
  const int printed = wipPages(company.pdf());
  const double seconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["pages"] = printed;
  state.counters["seconds"] = seconds;
  fmt::print("Work in progress by project manager over {} jobs: {} pages in {:.1f} s (goal: under {:.0f} s)\n", kWipJobs, printed,
             seconds, kWipGoalSeconds);
}
BENCHMARK(WipByManagerOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
