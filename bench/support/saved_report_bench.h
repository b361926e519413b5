// What the report benchmarks share: a demo company made once in a private
// folder, and a saved definition of the demo (found by its kind and letter)
// printed to a PDF as `vltjc report` prints it, in an unattended user
// session, from the scan of the saved definitions to the PDF on disk. The
// time of each run goes to the benchmark; the pages, mean wall and CPU
// seconds, pages a second and the run's peak memory are its counters, and
// each is printed beside its goal.
//
// Every report family is to print 300 pages a second or more; given 4 cores
// or more (taskset decides), 800 or more for runs of 500 pages or more. Wall
// times on a shared machine are noisy: compare CPU times, and pin a run with
// `taskset -c N` to give it one core.
#pragma once

#include <malloc.h>
#include <sys/resource.h>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "app/demo/demo_company.h"
#include "frame/frame.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/page_file.h"
#include "platform/runtime/in_order.h"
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
  for (const SavedReportDefinition& definition : saved->definitions)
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
  long goalMegabytes = 0;  // the run's peak memory at most; 0: no goal
};

// The CPU time of the whole process (every thread), in seconds.
inline double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The process's peak resident memory is started again from what it holds
// now, so the next reading is one run's own peak rather than the demo's.
// Memory the demo and earlier runs freed, which the allocator would keep for
// this process, is given back first: a run printed on its own
// (`vltjc report`) starts without it.
inline void restartPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak resident memory since restartPeakMemory, in megabytes.
inline long peakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  return 0;
}

// The cores this process may run on (taskset narrows them); a report's PDF
// is drawn on as many.
inline int coresGiven() { return static_cast<int>(vlt::usableCores()); }

inline constexpr double kPagesPerSecondGoal = 300;
inline constexpr double kPagesPerSecondGoalOnFourCores = 800;  // runs of 500 pages or more
inline double pagesPerSecondGoal(int pages) {
  return coresGiven() >= 4 && pages >= 500 ? kPagesPerSecondGoalOnFourCores : kPagesPerSecondGoal;
}

// What a timed print made, each figure the mean of the benchmark's runs,
// also given to the benchmark as its counters.
struct PrintFigures {
  int pages = 0;
  double seconds = 0;
  double cpuSeconds = 0;
  double pagesPerSecond = 0;
  long peak = 0;  // MB
};

// Runs `print` in a fresh unattended session of the company's ADM for each
// run of the benchmark, timing it with its CPU and peak memory; a print that
// gives a problem skips the benchmark with it. The pages are `pdf`'s.
inline PrintFigures timePrint(benchmark::State& state, const DemoCompany& company, const std::filesystem::path& pdf,
                              const std::function<std::string()>& print) {
  double total = 0, cpu = 0;
  long peak = 0;
  for (auto _ : state) {
    std::string problem;
    vlt::ui::UserSession session(vlt::ui::SessionOptions{
        .userId = "ADM", .company = company.folder(), .unattended = true, .log = [](std::string_view) {}});
    restartPeakMemory();
    const double cpuAtStart = processCpuSeconds();
    const auto started = std::chrono::steady_clock::now();
    session.start([&] { problem = print(); });
    session.wait();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    cpu += processCpuSeconds() - cpuAtStart;
    peak = std::max(peak, peakMegabytes());
    session.end();
    state.SetIterationTime(took.count());
    total += took.count();
    if (!problem.empty()) state.SkipWithError(problem.c_str());
  }
  PrintFigures figures;
  figures.pages = pdfPages(pdf);
  const double runs = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  figures.seconds = total / runs;
  figures.cpuSeconds = cpu / runs;
  figures.pagesPerSecond = figures.pages / std::max(figures.seconds, 0.001);
  figures.peak = peak;
  state.counters["pages"] = figures.pages;
  state.counters["seconds"] = figures.seconds;
  state.counters["cpu_seconds"] = figures.cpuSeconds;
  state.counters["pages_per_second"] = figures.pagesPerSecond;
  state.counters["peak_mb"] = static_cast<double>(figures.peak);
  return figures;
}

// With the library loaded (a LoadedLibrary held by the caller, made before
// the company).
inline void timeSavedReport(benchmark::State& state, const DemoCompany& company, const SavedReportRun& run) {
  const std::filesystem::path pdf = company.file("report.pdf");
  const ReportFamily* family = reportFamily(run.kind);
  if (!family) {
    state.SkipWithError("no report family prints this kind");
    return;
  }
  const PrintFigures f = timePrint(state, company, pdf, [&]() -> std::string {
    const vlt::Result<std::uint32_t> definition = savedDefinitionOf(run.kind, run.letter, run.ordinal);
    if (!definition) return definition.error().message;
    const vlt::Result<std::filesystem::path> made = family->printToPdf(definition.value(), pdf);
    return made ? std::string() : made.error().message;
  });
  const std::string memoryGoal =
      run.goalMegabytes > 0 ? fmt::format("goal: {} MB or less", run.goalMegabytes) : std::string("no goal");
  fmt::print(
      "{} over {} jobs on {} cores: {} pages in {:.1f} s (goal: {:g} s or less), CPU {:.1f} s; {:.0f} pages a second "
      "(goal: {:.0f} or more); peak memory {} MB ({})\n",
      run.title, run.jobs, coresGiven(), f.pages, f.seconds, run.goalSeconds, f.cpuSeconds, f.pagesPerSecond,
      pagesPerSecondGoal(f.pages), f.peak, memoryGoal);
}

}  // namespace vltjc::bench
