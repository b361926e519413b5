// The job listing over the 1,000-job demo company, PDF included, printed as
// `vltjc report` prints it: the demo's profile definition (every section)
// copied to run over all jobs, and its name list. Prints the times and the
// pages; the goal for every section of every job is under 10 seconds.
#include "platform/data/tables/jc_limits.h"
#include "support/saved_report_bench.h"

namespace {

constexpr int kJobs = 1000;

// The demo's profiles of the first jobs, saved again for every job: the
// second job listing of letter "J".
void saveProfilesOfEveryJob(const vltjc::bench::DemoCompany& company) {
  vlt::ui::UserSession session(vlt::ui::SessionOptions{
      .userId = "ADM", .company = company.folder(), .unattended = true, .log = [](std::string_view) {}});
  std::string problem;
  session.start([&] {
    using namespace vlt::tables;
    const vlt::Result<std::uint32_t> first = vltjc::bench::savedDefinitionOf("Job Listing", 'J');
    if (!first) {
      problem = first.error().message;
      return;
    }
    if (JCLimits.ensureOpen() != 0) {
      problem = "cannot open JCLimits";
      return;
    }
    JCLimits.clear();
    JCL.LimitID = first.value();
    if (JCLimits.fetch(JCLimits.KEYLIMITID) != 0) {
      problem = "cannot read the profiles' definition";
      return;
    }
    JCL.LimitID = 0;
    JCL.SELECTEDJOBS = 0;
    JCL.ReportTitle = "Job Profiles - All Jobs";
    if (JCLimits.insert() != 0) problem = "cannot save the profiles of every job";
  });
  session.wait();
  session.end();
  if (!problem.empty()) throw std::runtime_error(problem);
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
                                 .title = "Job listing, every section", .jobs = kJobs, .goalSeconds = 10});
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
