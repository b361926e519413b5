// The item breakdown of a job with 200 budget lines naming bundles, over
// 2,000 bundle definitions (400 bundles of five members, nested four deep,
// over 500 priced items with their vendors), on a small demo company with
// those items added. Prints the time; the goal is under 1 second.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/demo/demo_company.h"
#include "jobs/job_items.h"
#include "platform/data/company.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/transaction.h"
#include "platform/report/page_file.h"

namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;

// Fills a small demo company with priced items, vendor prices, nested bundles and budget lines,
// then times buildJobItems over the job those lines belong to. The ItemCompany constructor writes
// the rows through the global table records between one begin and one commit, and throws at the
// first step that fails. The benchmark builds that company once, binds it to its own thread again
// and keeps the slowest pass, not the average. The goal is only printed beside the result; missing
// it fails nothing.
constexpr int kItemBundles = 400;
constexpr int kItemMembers = 5;  // 2,000 definitions
constexpr int kPlainItems = 500;
constexpr int kItemLines = 200;
constexpr double kItemGoalSeconds = 1;
const char* const kItemJob = "ITEMS";

class ItemCompany {
 public:
  ItemCompany() : root_(privateFolder()) {
    const auto made = vltjc::demo::createDemoCompany(root_.path() / "demo", {5, 1});
    if (!made) throw std::runtime_error(made.error().message);
    folder_ = made.value().folder;
    const vlt::data::Company company(folder_);
    const vlt::data::ThreadCompany binding(company);
    // The casts give the braced list one element type, which the language needs to deduce it from
    // pointers to different table classes.
    for (vlt::data::FileBase* file : {static_cast<vlt::data::FileBase*>(&INMaster), static_cast<vlt::data::FileBase*>(&INVendor),
                                      static_cast<vlt::data::FileBase*>(&INAsmbly), static_cast<vlt::data::FileBase*>(&JCCost)})
      if (file->ensureOpen() != 0) throw std::runtime_error("cannot open " + file->name());
    vlt::data::Transaction transaction(std::chrono::seconds(5), {&INMaster});
    if (transaction.begin() != 0) throw std::runtime_error("cannot start a transaction");
    for (int p = 0; p < kPlainItems; ++p) {
      // Every seventh item has a zero price, so the breakdown also meets items without one; P0001
      // gets 101 units at two decimals, or 1.01.
      insertItem(fmt::format("P{:04d}", p), "", p % 7 == 0 ? 0 : 100 + p);
      // Even items get one vendor and odd items two.
      for (int v = 0; v < 1 + p % 2; ++v) {
        INVendor.clear();
        INV.ItemID = fmt::format("P{:04d}", p);
        INV.VendorID = static_cast<std::uint32_t>(1000 + v);
        // Exactly one vendor of each item gets preference 1. For P0001 that is the second: vendor
        // 1000 gets 1 + 1 % 2 = 2 and vendor 1001 gets 1 + 2 % 2 = 1.
        INV.Preference = static_cast<std::uint8_t>(1 + (p + v) % 2);
        INV.Cost = vlt::Decimal::fromUnits(200 + p + v, 2);
        if (INVendor.insert() != 0) throw std::runtime_error("cannot add a vendor price");
      }
    }
    for (int b = 0; b < kItemBundles; ++b) {
      insertItem(fmt::format("B{:04d}", b), "B", b % 3 == 0 ? 0 : 5000);
      for (int m = 0; m < kItemMembers; ++m) {
        INAsmbly.clear();
        INA.ParentItemID = fmt::format("B{:04d}", b);
        // The first member of a bundle is the next bundle, except in every fourth one, which ends
        // the chain: B0000 holds B0001, that holds B0002, that holds B0003, and B0003 holds plain
        // items only. As 399 % 4 is 3, the last bundle never names a B0400 that does not exist.
        const bool nested = m == 0 && b % 4 != 3;
        INA.ComponentItemID = nested ? fmt::format("B{:04d}", b + 1) : fmt::format("P{:04d}", (b * 7 + m) % kPlainItems);
        INA.QuantityPer = 1.5 + m;
        INA.Unit = "EA";
        if (INAsmbly.insert() != 0) throw std::runtime_error("cannot add a bundle member");
      }
    }
    for (int line = 0; line < kItemLines; ++line) {
      JCCost.clear();
      JCC.JobID = kItemJob;
      JCC.EntryMask = fmt::format("{:06d}", line);
      JCC.RecordID = fmt::format("{:<10}{:06d}", kItemJob, line);
      // The 200 lines name the even bundles B0000 to B0398 once each. Half of them start a chain
      // of four levels, and the other half, such as B0002, enter one with two levels left.
      JCC.ItemID = fmt::format("B{:04d}", (line * 2) % kItemBundles);
      JCC.CurrentUnitBudget = vlt::Decimal(10 + line % 5);
      // Every third line has units but no budget amount.
      JCC.CurrentBudget = vlt::Decimal(line % 3 == 0 ? 0 : 2500);
      if (JCCost.insert() != 0) throw std::runtime_error("cannot add a budget line");
    }
    if (transaction.commit() != 0) throw std::runtime_error("cannot commit the items");
  }
  const fs::path& folder() const { return folder_; }

 private:
  static vlt::report::RunFolder privateFolder() {
    vlt::Result<vlt::report::RunFolder> made = vlt::report::RunFolder::create();
    if (!made) throw std::runtime_error(made.error().message);
    // Moving the result first lets the folder be moved out of it instead of copied.
    return std::move(made).value();
  }
  static void insertItem(const std::string& id, const char* type, int cents) {
    INMaster.clear();
    INM.ItemID = id;
    INM.Description = "Bench item " + id;
    INM.ItemType = type;
    INM.UnitName = "EA";
    INM.DefaultPurchasePrice = vlt::Decimal::fromUnits(cents, 2);
    if (INMaster.insert() != 0) throw std::runtime_error("cannot add an item");
  }

  vlt::report::RunFolder root_;
  fs::path folder_;
};

void BM_JobItemBreakdown(benchmark::State& state) {
  // Static, so the tables are filled once and outside the measured span, even if the library calls
  // this function again.
  static const ItemCompany company;
  const vlt::data::Company data(company.folder());
  // The binding made in the constructor of ItemCompany ended with it, so the thread needs its own
  // before the breakdown reads any table.
  const vlt::data::ThreadCompany binding(data);
  double slowest = 0;
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Fresh lists for each pass, so no rows of an earlier pass are counted in tree_rows.
    vltjc::JobItemLists lists;
    if (vltjc::buildJobItems(lists, kItemJob) != 0) throw std::runtime_error("the breakdown failed");
    slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    rows = lists.ItemTreeQ.records();
    benchmark::DoNotOptimize(lists);
  }
  state.counters["tree_rows"] = static_cast<double>(rows);
  fmt::print("item breakdown of {} lines over {} definitions: {} tree rows, slowest {:.3f} s (goal under {} s)\n",
             kItemLines, kItemBundles * kItemMembers, rows, slowest, kItemGoalSeconds);
}
BENCHMARK(BM_JobItemBreakdown)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
