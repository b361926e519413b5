// What the analysis benchmarks share: the 1,000-job demo company, made
// once in a private folder removed at the end, and one saved analysis
// definition of the demo (found by its letter) printed as `vltjc report`
// prints it, in an unattended user session, from the scan of the saved
// definitions to the PDF on disk. Each iteration's time is the run's; the
// time and the PDF's pages are printed with the goal.
#pragma once

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "app/demo/demo_company.h"
#include "frame/frame.h"
#include "platform/report/page_file.h"
#include "platform/runtime/program.h"
#include "platform/ui/session.h"
#include "reportdefs/report_families.h"
#include "reports/analysis/analysis_batch.h"

namespace vlt_bench {

namespace fs = std::filesystem;

constexpr int kDemoJobs = 1000;

class DemoCompany {
 public:
  DemoCompany() : root_(privateFolder()) {
    const auto made = vltjc::demo::createDemoCompany(root_.path() / "demo", {kDemoJobs, 1});
    if (!made) throw std::runtime_error(made.error().message);
    folder_ = made.value().folder;
  }
  const fs::path& folder() const { return folder_; }
  fs::path pdf(std::string_view name) const { return root_.path() / fs::path(std::string(name) + ".pdf"); }

 private:
  static vlt::report::RunFolder privateFolder() {
    vlt::Result<vlt::report::RunFolder> made = vlt::report::RunFolder::create();
    if (!made) throw std::runtime_error(made.error().message);
    return std::move(made).value();
  }

  vlt::report::RunFolder root_;  // removed with everything in it at the end
  fs::path folder_;
};

// The demo's first analysis definition of the letter.
inline vlt::Result<std::uint32_t> demoAnalysis(char letter) {
  const auto saved = vltjc::savedReportDefinitions();
  if (!saved) return saved.error();
  for (const vltjc::SavedReportDefinition& definition : saved.value())
    if (definition.kind == "Analysis Report" && definition.letter == letter) return definition.limitId;
  return vlt::fail(fmt::format("the demo has no analysis definition of letter {}", letter));
}

inline int pdfPages(const fs::path& pdf) {
  const vlt::Result<vlt::ProgramRun> info = vlt::runProgram({"pdfinfo", pdf.string()});
  if (!info || info->exitCode != 0) return 0;
  const std::size_t at = info->output.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info->output.substr(at + 6));
}

// Prints the demo's analysis of `letter` to a PDF once per iteration.
inline void printDemoAnalysis(benchmark::State& state, char letter, std::string_view name, double goalSeconds) {
  const vltjc::LoadedLibrary library;
  static DemoCompany company;
  const fs::path pdf = company.pdf(name);
  std::string problem;
  double total = 0;
  for (auto _ : state) {
    vlt::ui::UserSession session(vlt::ui::SessionOptions{
        .userId = "ADM", .company = company.folder(), .unattended = true, .log = [](std::string_view) {}});
    const auto started = std::chrono::steady_clock::now();
    session.start([&] {
      const vlt::Result<std::uint32_t> definition = demoAnalysis(letter);
      if (!definition) {
        problem = definition.error().message;
        return;
      }
      const vlt::Result<fs::path> made = vltjc::printAnalysisToPdf(definition.value(), pdf);
      if (!made) problem = made.error().message;
    });
    session.wait();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    session.end();
    state.SetIterationTime(took.count());
    total += took.count();
    if (!problem.empty()) state.SkipWithError(problem.c_str());
  }
  const int printed = pdfPages(pdf);
  const double seconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["pages"] = printed;
  state.counters["seconds"] = seconds;
  fmt::print("{} over {} jobs: {} pages in {:.1f} s (goal: under {:.0f} s)\n", name, kDemoJobs, printed, seconds,
             goalSeconds);
}

}  // namespace vlt_bench
