// What the report benchmarks share: a demo company made once in a private
// folder, and a saved definition of the demo (found by its kind and letter)
// printed to a PDF as `vltjc report` prints it, in an unattended user
// session, from the scan of the saved definitions to the PDF on disk. The
// time of each run goes to the benchmark; the pages and mean seconds are
// its counters and are printed against the goal.
#pragma once

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "app/demo/demo_company.h"
#include "frame/frame.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/page_file.h"
#include "platform/runtime/program.h"
#include "platform/ui/session.h"
#include "reportdefs/report_families.h"

namespace vltjc::bench {

class DemoCompany {
 public:
  explicit DemoCompany(int jobs) : root_(privateFolder()) {
    const auto made = demo::createDemoCompany(root_.path() / "demo", {jobs, 1});
    if (!made) throw std::runtime_error(made.error().message);
    folder_ = made.value().folder;
  }
  const std::filesystem::path& folder() const { return folder_; }
  // A file beside the company, removed with it.
  std::filesystem::path file(std::string_view name) const { return root_.path() / name; }

 private:
  static vlt::report::RunFolder privateFolder() {
    vlt::Result<vlt::report::RunFolder> made = vlt::report::RunFolder::create();
    if (!made) throw std::runtime_error(made.error().message);
    return std::move(made).value();
  }

  vlt::report::RunFolder root_;  // removed with everything in it at the end
  std::filesystem::path folder_;
};

inline int pdfPages(const std::filesystem::path& pdf) {
  const vlt::Result<vlt::ProgramRun> info = vlt::runProgram({"pdfinfo", pdf.string()});
  if (!info || info->exitCode != 0) return 0;
  const std::size_t at = info->output.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info->output.substr(at + 6));
}

// The `ordinal`-th (from 1) saved definition of the kind and letter, in the
// calling session.
inline vlt::Result<std::uint32_t> savedDefinitionOf(std::string_view kind, char letter, int ordinal = 1) {
  const auto saved = savedReportDefinitions();
  if (!saved) return saved.error();
  int seen = 0;
  for (const SavedReportDefinition& definition : saved.value())
    if (definition.kind == kind && definition.letter == letter && ++seen == ordinal) return definition.limitId;
  return vlt::fail(fmt::format("the demo has no \"{}\" definition {} of letter {}", kind, ordinal, letter));
}

// How changeSavedDefinition keeps the changed definition.
enum class KeepAs { Itself, NewDefinition };

// Reads the demo's first saved definition of the kind and letter into JCL
// in an administrator's unattended session, lets `change` edit it and saves
// it over itself, or as a new definition (numbered on insert) that is then
// the last of its kind and letter.
inline void changeSavedDefinition(const DemoCompany& company, std::string_view kind, char letter, KeepAs keep,
                                  const std::function<void(vlt::tables::JCLimitsRecord&)>& change) {
  using namespace vlt::tables;
  vlt::ui::UserSession session(vlt::ui::SessionOptions{
      .userId = "ADM", .company = company.folder(), .unattended = true, .log = [](std::string_view) {}});
  std::string problem;
  session.start([&] {
    const vlt::Result<std::uint32_t> id = savedDefinitionOf(kind, letter);
    if (!id) {
      problem = id.error().message;
      return;
    }
    if (JCLimits.ensureOpen() != 0) {
      problem = "JCLimits cannot be opened";
      return;
    }
    JCLimits.clear();
    JCL.LimitID = id.value();
    if (JCLimits.fetch(JCLimits.KEYLIMITID) != 0) {
      problem = fmt::format("the \"{}\" definition of letter {} cannot be read", kind, letter);
      return;
    }
    change(JCL);
    if (keep == KeepAs::NewDefinition) JCL.LimitID = 0;
    if ((keep == KeepAs::Itself ? JCLimits.update() : JCLimits.insert()) != 0)
      problem = fmt::format("the changed \"{}\" definition of letter {} cannot be saved", kind, letter);
  });
  session.wait();
  session.end();
  if (!problem.empty()) throw std::runtime_error(problem);
}

struct SavedReportRun {
  std::string_view kind;
  char letter = ' ';
  int ordinal = 1;         // which of the definitions of that kind and letter
  std::string_view title;  // what the printed line calls the report
  int jobs = 0;
  double goalSeconds = 0;
};

// With the library loaded (a LoadedLibrary held by the caller, made before
// the company).
inline void timeSavedReport(benchmark::State& state, const DemoCompany& company, const SavedReportRun& run) {
  const std::filesystem::path pdf = company.file("report.pdf");
  const ReportFamily* family = reportFamily(run.kind);
  if (!family) {
    state.SkipWithError("no report family prints this kind");
    return;
  }
  std::string problem;
  double total = 0;
  for (auto _ : state) {
    vlt::ui::UserSession session(vlt::ui::SessionOptions{
        .userId = "ADM", .company = company.folder(), .unattended = true, .log = [](std::string_view) {}});
    const auto started = std::chrono::steady_clock::now();
    session.start([&] {
      const vlt::Result<std::uint32_t> definition = savedDefinitionOf(run.kind, run.letter, run.ordinal);
      if (!definition) {
        problem = definition.error().message;
        return;
      }
      const vlt::Result<std::filesystem::path> made = family->printToPdf(definition.value(), pdf);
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
  fmt::print("{} over {} jobs: {} pages in {:.1f} s (goal: under {:.0f} s)\n", run.title, run.jobs, printed, seconds,
             run.goalSeconds);
}

}  // namespace vltjc::bench
