// The Cost vs Budget analysis over the 1,000-job demo company, PDF included:
// the demo's first Cost vs Budget definition (every job that is not closed,
// at detail level) printed as `vltjc report` prints it (demo_analysis.h).
// Prints the time and the pages; the goal is under 20 seconds.
#include "demo_analysis.h"

namespace {

void CostVsBudgetOverTheDemoCompany(benchmark::State& state) {
  vlt_bench::printDemoAnalysis(state, 'B', "Cost vs Budget", 20);
}
BENCHMARK(CostVsBudgetOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
