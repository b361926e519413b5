// The bonding figures over the 1,000-job demo company: the gather of every
// job on the report, cut off at the end of the second fiscal year with the
// ledger read in one engine call (goal: under 2 seconds), and the prior-year
// reset of every job from the ledger (goal: under 10 seconds).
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

}  // namespace
