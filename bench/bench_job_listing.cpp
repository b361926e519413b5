// The job listing over the 1,000-job demo company, PDF included, printed as
// `vltjc report` prints it: the demo's profile definition (every section)
// copied to run over all jobs, and its name list. Prints the times and the
// pages; the goal for every section of every job is 5 seconds or less on one
// core, for the name list 10 seconds or less.
#include "platform/data/tables/jc_limits.h"
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

// The demo's profiles of the first jobs, saved again for every job: the
// second job listing of letter "J".
void saveProfilesOfEveryJob(const vltjc::bench::DemoCompany& company) {
  vltjc::bench::changeSavedDefinition(company, "Job Listing", 'J', vltjc::bench::KeepAs::NewDefinition,
                                      [](vlt::tables::JCLimitsRecord& definition) {
                                        definition.SELECTEDJOBS = 0;
                                        definition.ReportTitle = "Job Profiles - All Jobs";
                                      });
}

// Made once for both benchmarks, with the profiles of every job saved.
const vltjc::bench::DemoCompany& sharedCompany() {
  static const vltjc::bench::DemoCompany company(kJobs);
  static const bool saved = (saveProfilesOfEveryJob(company), true);
  (void)saved;
  return company;
}

void JobProfilesOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, sharedCompany(),
                                {.kind = "Job Listing", .letter = 'J', .ordinal = 2,
                                 .title = "Job listing, every section", .jobs = kJobs, .goalSeconds = 5});
}
BENCHMARK(JobProfilesOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

void JobNamesOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, sharedCompany(),
                                {.kind = "Job Listing", .letter = 'N', .ordinal = 1,
                                 .title = "Job listing, names three across", .jobs = kJobs, .goalSeconds = 10});
}
BENCHMARK(JobNamesOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
