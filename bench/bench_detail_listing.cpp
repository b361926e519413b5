// The job cost detail listing over the 1,000-job demo company, PDF included,
// as `vltjc report` prints it (gathering and printing): the demo's detail
// listing widened to every job ("D": receipts, billing and profit, budgets,
// cost-code set totals, transaction notes, unposted costs, open purchase
// orders, bars; about 10,000 pages) and its summary listing of every job
// ("S"), its detail listing by employee widened to every job ("E"), and its
// daily listing widened to every day of every job ("A").
// Prints the time, the pages, pages per second and the process's peak
// memory (run one benchmark at a time, --benchmark_filter, for each one's
// own peak); the goals are under 120 seconds for "D", 10 for "S", 60 for
// "E" and 180 for "A".
#include <sys/resource.h>

#include "platform/data/company.h"
#include "platform/data/tables/jc_limits.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/detail_listing_definition.h"
#include "support/saved_report_bench.h"

namespace {

using namespace vlt::tables;

constexpr int kJobs = 1000;

long peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// The demo company with its detail listing and its listing by employee
// taking every job, and its daily listing every day.
const vltjc::bench::DemoCompany& everyJobCompany() {
  static const vltjc::bench::DemoCompany company = [] {
    vltjc::bench::DemoCompany made(kJobs);
    const vlt::data::ThreadCompany binding{vlt::data::Company(made.folder())};
    if (JCLimits.open() != 0) throw std::runtime_error("the demo's definitions could not be opened");
    JCLimits.clear();
    if (JCLimits.set(JCLimits.KEYLIMITID) != 0) throw std::runtime_error("the demo's definitions could not be read");
    while (JCLimits.next() == 0) {
      if (JCL.REPORT.str() != vltjc::detail_listing::kDetailListing) continue;
      const std::string letter = JCL.DETAILSUMMARY.str();
      if (letter != "D" && letter != "E" && letter != "A") continue;
      JCL.SELECTEDJOBS = vltjc::kSelectAll;
      JCL.SELECTEDDATES = 0;
      if (JCLimits.update() != 0) throw std::runtime_error("the demo's detail listing could not be widened");
    }
    if (JCLimits.close() != 0) throw std::runtime_error("the demo's definitions could not be closed");
    return made;
  }();
  return company;
}

void Listing(benchmark::State& state, char letter, const char* title, double goal) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, everyJobCompany(),
                                {.kind = vltjc::detail_listing::kDetailListing, .letter = letter, .title = title,
                                 .jobs = kJobs, .goalSeconds = goal});
  const double pagesPerSecond = state.counters["pages"] / std::max(0.001, static_cast<double>(state.counters["seconds"]));
  state.counters["pages_per_second"] = pagesPerSecond;
  state.counters["peak_mb"] = static_cast<double>(peakMegabytes());
  fmt::print("{}: {:.0f} pages per second, peak memory {} MB\n", title, pagesPerSecond, peakMegabytes());
}

void DetailListingOfEveryJob(benchmark::State& state) { Listing(state, 'D', "Detail listing", 120); }
void SummaryListingOfEveryJob(benchmark::State& state) { Listing(state, 'S', "Summary listing", 10); }
void EmployeeListingOfEveryJob(benchmark::State& state) { Listing(state, 'E', "Detail listing by employee", 60); }
void DailyListingOfEveryDay(benchmark::State& state) { Listing(state, 'A', "Daily job cost detail", 180); }

BENCHMARK(DetailListingOfEveryJob)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(SummaryListingOfEveryJob)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(EmployeeListingOfEveryJob)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(DailyListingOfEveryDay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
