// The bonding figures over the 1,000-job demo company: the gather of every
// job on the report, cut off at the end of the second fiscal year with the
// ledger read in one engine call (goal: under 2 seconds), the prior-year
// reset of every job from the ledger (goal: under 10 seconds), and each of
// the demo's four financial status schedules printed to a PDF as `vltjc
// report` prints it (goal: under 5 seconds each).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>

#include "support/saved_report_bench.h"
#include "bonding/bonding_definition.h"
#include "bonding/bonding_gather.h"
#include "bonding/prior_year.h"
#include "platform/data/company.h"

namespace {

constexpr int kJobs = 1000;

const vltjc::bench::DemoCompany& demoCompany() {
  static const vltjc::bench::DemoCompany company(kJobs);
  return company;
}

template <class Work>
void timed(benchmark::State& state, const char* what, double goalSeconds, Work work) {
  const vlt::data::Company company(demoCompany().folder());
  const vlt::data::ThreadCompany binding(company);
  double total = 0;
  std::size_t counted = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    counted = work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    state.SetIterationTime(took.count());
    total += took.count();
  }
  const double seconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["seconds"] = seconds;
  fmt::print("{} over {} jobs: {} jobs in {:.2f} s (goal: under {:.0f} s)\n", what, kJobs, counted, seconds,
             goalSeconds);
}

void BondingGatherOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  timed(state, "Bonding gather", 2, [] {
    vlt::tables::JCLimitsRecord definition = vltjc::newBondingDefinition("ADM");
    definition.SELECTEDFP = 1;
    definition.FPFROM = vlt::Decimal(1);
    definition.FPTO = vlt::Decimal(24);
    return vltjc::GatherBondingJobs(definition, 0, vltjc::ManagerTitles{}).jobs.size();
  });
}
BENCHMARK(BondingGatherOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

void PriorYearResetOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  timed(state, "Prior-year reset", 10, [&state]() -> std::size_t {
    const vlt::Result<vltjc::PriorYearReset> reset = vltjc::resetPriorYears(12);
    if (!reset) {
      state.SkipWithError(reset.error().message.c_str());
      return 0;
    }
    return kJobs;
  });
}
BENCHMARK(PriorYearResetOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

void BondingScheduleToPdf(benchmark::State& state, char format, const char* title) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, demoCompany(),
                                {.kind = vltjc::kBondingReport, .letter = format, .title = title, .jobs = kJobs,
                                 .goalSeconds = 5});
}
BENCHMARK_CAPTURE(BondingScheduleToPdf, Short, 'S', "Financial status schedule, short")
    ->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BondingScheduleToPdf, LongLetter, 'L', "Financial status schedule, long letter")
    ->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BondingScheduleToPdf, LongLegal, '1', "Financial status schedule, long legal")
    ->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BondingScheduleToPdf, ShortModified, 'C', "Financial status schedule, short modified")
    ->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
