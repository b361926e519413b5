// The job cost detail listing over the 1,000-job demo company, PDF included,
// as `vltjc report` prints it (gathering and printing): the demo's detail
// listing widened to every job ("D": receipts, billing and profit, budgets,
// cost-code set totals, transaction notes, unposted costs, open purchase
// orders, bars; about 10,000 pages) and its summary listing of every job
// ("S"), its detail listing by employee widened to every job ("E"), and its
// daily listing widened to every day of every job ("A").
// Prints the time, the pages, pages per second and each run's peak memory;
// the goals, on one core, are 25 seconds or less and 300 MB or less for "D",
// 1.8 seconds for "S" (its 544 pages at 300 a second), 15 for "E", and 30
// seconds and 300 MB for "A".
#include "platform/data/company.h"
#include "platform/data/tables/jc_limits.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/detail_listing_definition.h"
#include "support/saved_report_bench.h"

namespace {

using namespace vlt::tables;

constexpr int kJobs = 1000;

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

void Listing(benchmark::State& state, char letter, const char* title, double goalSeconds, long goalMegabytes = 0) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, everyJobCompany(),
                                {.kind = vltjc::detail_listing::kDetailListing, .letter = letter, .title = title,
                                 .jobs = kJobs, .goalSeconds = goalSeconds, .goalMegabytes = goalMegabytes});
}

void DetailListingOfEveryJob(benchmark::State& state) { Listing(state, 'D', "Detail listing", 25, 300); }
void SummaryListingOfEveryJob(benchmark::State& state) { Listing(state, 'S', "Summary listing", 1.8); }
void EmployeeListingOfEveryJob(benchmark::State& state) { Listing(state, 'E', "Detail listing by employee", 15); }
void DailyListingOfEveryDay(benchmark::State& state) { Listing(state, 'A', "Daily job cost detail", 30, 300); }

BENCHMARK(DetailListingOfEveryJob)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(SummaryListingOfEveryJob)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(EmployeeListingOfEveryJob)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(DailyListingOfEveryDay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
