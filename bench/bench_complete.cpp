// The complete analysis over the 1,000-job demo company, PDF included: the
// demo's complete analysis (every job that is not closed, at detail level,
// with extended headings and footers and the summary by cost type) printed
// as `vltjc report` prints it (demo_analysis.h). Prints the time and the
// pages; the goal is under 8 seconds.
#include "demo_analysis.h"

namespace {

void CompleteOverTheDemoCompany(benchmark::State& state) {
  vlt_bench::printDemoAnalysis(state, 'A', "Complete analysis", 8);
}
BENCHMARK(CompleteOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
