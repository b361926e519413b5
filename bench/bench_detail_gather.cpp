// The detail listing's two gatherers (the key loop and the view) over the
// 1,000-job demo company with every source on: every cost type and income, receipts, unposted time sheets and
// invoices of all batches, open purchase orders and the labour split. One
// run fills the work queues from an empty start through the totals pass.
// Prints the time, the rows gathered and the peak memory of the process (run
// one benchmark at a time, --benchmark_filter, for each one's own peak); the
// goal is under 15 seconds each.
#include <sys/resource.h>

#include "platform/data/company.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "reports/detail/detail_definition.h"
#include "reports/detail/detail_gatherer.h"
#include "support/saved_report_bench.h"

namespace {

using namespace vlt::tables;
using namespace vltjc::detail_listing;

constexpr int kJobs = 1000;
constexpr double kGoalSeconds = 15;

JCLimitsRecord everySource() {
  JCLimitsRecord d{};
  d.REPORT = std::string(kDetailListing);
  d.DETAILSUMMARY = "D";
  d.TYPEL = d.TYPEM = d.TYPES = d.TYPEE = d.TYPEG = d.TYPEB = d.TYPEINCOME = 1;
  d.PRINTNOTES = d.UNFINISHED = 1;
  d.SUPPRESSJOBNAME = 1;
  d.SELECTMANAGER = d.SELECTSUPERVISOR = 1;
  d.ACTIVITYSTATUS = "1";
  d.CRJOURNAL = 1;
  return d;
}

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// One gatherer over the demo company: `gather` fills the listing.
void GathererOverTheDemoCompany(benchmark::State& state, const char* name,
                                void (*gather)(DetailGatherer& gatherer)) {
  static const vltjc::bench::DemoCompany company(kJobs);
  const vlt::data::ThreadCompany binding{vlt::data::Company(company.folder())};
  if (!openDetailTables()) throw std::runtime_error("the tables of the detail listing could not be opened");
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) Systems.clear();
  const int codeLength = SYS.CostCodeLength;
  std::size_t rows = 0;
  double seconds = 0;
  for (auto _ : state) {
    DetailListing listing;
    const auto began = std::chrono::steady_clock::now();
    DetailGatherer gatherer(everySource(), {}, 0, codeLength, listing);
    gatherer.buildCodeQueue();
    gather(gatherer);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    state.SetIterationTime(took.count());
    seconds += took.count();
    rows = listing.JQ.records() + listing.CCQ.records() + listing.GLQ.records() + listing.CRJQ.records() +
           listing.CRCCQ.records() + listing.CRGLQ.records();
  }
  seconds /= static_cast<double>(state.iterations());
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["seconds"] = seconds;
  state.counters["peak_MB"] = static_cast<double>(peakKilobytes()) / 1024.0;
  fmt::print("Detail listing gathered by the {} over {} jobs: {} rows in {:.1f} s, peak memory {:.0f} MB (goal: under {:.0f} s)\n",
             name, kJobs, rows, seconds, static_cast<double>(peakKilobytes()) / 1024.0, kGoalSeconds);
}

void KeyLoopGathererOverTheDemoCompany(benchmark::State& state) {
  GathererOverTheDemoCompany(state, "key loop", [](DetailGatherer& gatherer) {
    gatherer.gatherAll();
    gatherer.totals();
  });
}
BENCHMARK(KeyLoopGathererOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

// The view's run: the filter built and the ledger read in one pass, then the
// income and receipts pass, the sources and the job finishing.
void ViewGathererOverTheDemoCompany(benchmark::State& state) {
  GathererOverTheDemoCompany(state, "view", [](DetailGatherer& gatherer) {
    (void)gatherer.openView();
    while (!gatherer.readView([] { return false; })) {
    }
    gatherer.finishView();
  });
}
BENCHMARK(ViewGathererOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
