// Reading a 10,000-line estimate file as the estimate import previews it:
// the lines of the file, each split by a comma layout with quoted
// descriptions, converted and checked against a dictionary of 500 codes.
// The whole preview and import has a goal of 3 seconds; this is the part of
// it that is the file's. Reports lines per second; sets no limits.
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "budget/import/import_file.h"
#include "budget/import/import_line.h"

namespace {

constexpr int kBenchEstimateLines = 10'000;

std::string benchEstimateFile() {
  std::string file = "Cost Code,Type,Description,Quantity,Unit,Unit Cost,Amount\r\n";
  for (int i = 0; i < kBenchEstimateLines; ++i) {
    const int quantity = 1 + i % 97;
    const int unitCents = 1250 + (i * 37) % 9000;
    file += fmt::format("{:04},{},\"Line {}, \"\"phase\"\" {}\",{},EA,{}.{:02},\"${}.{:02}\"\r\n", i % 600,
                        "LMSEGB"[i % 6], i, i % 13, quantity, unitCents / 100, unitCents % 100,
                        quantity * unitCents / 100, quantity * unitCents % 100);
  }
  return file;
}

void PreviewTenThousandLineEstimate(benchmark::State& state) {
  const std::string file = benchEstimateFile();
  const auto items = vltjc::importLayoutItems("C10T01D40Q10U05P10B12");
  std::set<std::string, std::less<>> dictionary;
  for (int code = 0; code < 500; ++code) dictionary.insert(fmt::format("{:04}", code));
  vltjc::ImportCheckRules rules;
  rules.layoutHasDescription = true;
  rules.codeInDictionary = [&](std::string_view code) { return dictionary.find(code) != dictionary.end(); };
  rules.vendorExists = [](std::uint32_t) { return true; };
  std::size_t accepted = 0;
  for (auto _ : state) {
    std::vector<vltjc::NewImportCode> newCodes;
    accepted = 0;
    vltjc::forEachImportRecord(vltjc::importTextLines(file), true, [&](std::uint32_t, std::string_view text) {
      auto line = vltjc::readImportLine(text, vltjc::ImportFormat::Comma, items, vltjc::ImportKind::Estimate);
      if (!line) return;
      vltjc::ImportLine checked = *line;
      if (vltjc::CheckImportLine(checked, rules, newCodes).status != vltjc::ImportLineStatus::Rejected) ++accepted;
    });
    benchmark::DoNotOptimize(accepted);
  }
  state.counters["accepted"] = static_cast<double>(accepted);
  state.SetItemsProcessed(state.iterations() * kBenchEstimateLines);
}
BENCHMARK(PreviewTenThousandLineEstimate)->Unit(benchmark::kMillisecond);

}  // namespace
