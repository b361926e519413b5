// A 10,000-line estimate previewed and imported into a job, as the estimate
// import window does it: the file read, split, converted and checked against
// the dictionary, then every line merged and written as a new budget line of
// the job (with its audit row when the company logs activity) in one
// transaction. The lines are the demo dictionary's codes under every cost
// type and many group codes, so each is a line of its own: the most writing
// an estimate of this size can cause. Each run imports into a job of its own.
// Prints the time; the goal is under 3 seconds for preview and import.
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
#include "budget/import/estimate_import.h"
#include "budget/import/import_source.h"
#include "frame/frame.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/report/page_file.h"
#include "platform/runtime/file.h"
#include "platform/runtime/text.h"
#include "platform/ui/driver.h"

namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;

constexpr int kEstimateBenchLines = 10'000;
constexpr int kEstimateBenchRuns = 3;
constexpr double kEstimateBenchGoalSeconds = 3;

// The demo company and an estimate file of its dictionary's codes.
class EstimateBenchCompany {
 public:
  EstimateBenchCompany() : root_(privateFolder()) {
    const auto made = vltjc::demo::createDemoCompany(root_.path() / "demo", {5, 1});
    if (!made) throw std::runtime_error(made.error().message);
    folder_ = made.value().folder;
    const vlt::data::Company company(folder_);
    const vlt::data::ThreadCompany binding(company);
    std::vector<std::string> codes;
    if (JCCode.ensureOpen() != 0 || JCCode.setFileOrder() != 0) throw std::runtime_error("cannot read the dictionary");
    while (JCCode.next() == 0)
      if (JCD.Heading == 0) codes.push_back(vlt::clip(JCD.CostCode.str()));
    if (codes.empty()) throw std::runtime_error("the demo dictionary has no codes");
    file_ = folder_ / "estimate-10000.csv";
    std::string text = "Cost Code,Type,Group,Description,Quantity,Unit,Unit Cost,Amount\r\n";
    const std::size_t perGroup = codes.size() * 6;
    for (int i = 0; i < kEstimateBenchLines; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      const int quantity = 1 + i % 97;
      const int unitCents = 1250 + (i * 37) % 9000;
      text += fmt::format("{},{},{:03},\"Line {}, \"\"phase\"\" {}\",{},EA,{}.{:02},\"${}.{:02}\"\r\n",
                          codes[at % codes.size()], "LMSEGB"[(at / codes.size()) % 6], at / perGroup, i, i % 13,
                          quantity, unitCents / 100, unitCents % 100, quantity * unitCents / 100,
                          quantity * unitCents % 100);
    }
    if (auto written = vlt::replaceFile(file_, text, 0644); !written) throw std::runtime_error(written.error().message);
  }
  const fs::path& folder() const { return folder_; }
  JCLimitsRecord source() const {
    JCLimitsRecord s{};
    s.REPORT = vltjc::kBudgetImportKind;
    vltjc::importFileFormat(s) = static_cast<std::uint8_t>('C');
    vltjc::fileToImport(s) = file_.string();
    vltjc::importLayoutText(s) = "C10T01G03D40Q10U05P10B12";
    vltjc::fileHasHeaderRecord(s) = 1;
    return s;
  }

 private:
  static vlt::report::RunFolder privateFolder() {
    vlt::Result<vlt::report::RunFolder> made = vlt::report::RunFolder::create();
    if (!made) throw std::runtime_error(made.error().message);
    return std::move(made).value();
  }

  vlt::report::RunFolder root_;  // removed with everything in it at the end
  fs::path folder_;
  fs::path file_;
};

void PreviewAndImportA10000LineEstimate(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  static EstimateBenchCompany company;
  double total = 0;
  double previewTotal = 0;
  int added = 0;
  int run = 0;
  for (auto _ : state) {
    const std::string job = fmt::format("EST{}", run++);
    vlt::ui::Driver driver(vlt::ui::SessionOptions{.userId = "ADM", .company = company.folder()},
                           std::chrono::seconds(120));
    double took = 0;
    double previewTook = 0;
    std::size_t accepted = 0;
    bool ok = driver
                  .start([&] {
                    const auto started = std::chrono::steady_clock::now();
                    auto preview = vltjc::ReadEstimateFile(company.source());
                    if (!preview) return;
                    accepted = preview.value().ImportLineQ.size();
                    previewTook = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                    vltjc::EstimateImportRequest request;
                    request.job = job;
                    const vltjc::EstimateImportResult result =
                        vltjc::ImportEstimateBudget(preview.value().ImportLineQ, request);
                    took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                    added = result.end == vltjc::EstimateImportEnd::Imported ? result.added : -1;
                  })
                  .ok() &&
              driver.wait().ok();
    if (!ok || accepted != kEstimateBenchLines || added != kEstimateBenchLines) {
      state.SkipWithError("the estimate did not import every line");
      break;
    }
    state.SetIterationTime(took);
    total += took;
    previewTotal += previewTook;
  }
  const double runs = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["seconds"] = total / runs;
  state.counters["preview seconds"] = previewTotal / runs;
  fmt::print(
      "Previewing and importing a {}-line estimate: {} lines added in {:.3f} s, of which the preview {:.3f} s "
      "(goal: under {:.0f} s)\n",
      kEstimateBenchLines, added, total / runs, previewTotal / runs, kEstimateBenchGoalSeconds);
}
BENCHMARK(PreviewAndImportA10000LineEstimate)
    ->Iterations(kEstimateBenchRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
