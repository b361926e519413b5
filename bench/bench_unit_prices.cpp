// The labour and equipment unit-price reports over the 1,000-job demo
// company, PDF included, as `vltjc report` prints them through the
// unit-price server: the labour definition widened to every job, the
// equipment one as the demo keeps it (every job). Prints the time and the
// pages; the goal is under 5 seconds each.
#include "platform/data/tables/jc_limits.h"
#include "support/saved_report_bench.h"

namespace {

constexpr int kUnitPriceJobs = 1000;

const vltjc::bench::DemoCompany& unitPriceCompany() {
  static const vltjc::bench::DemoCompany company(kUnitPriceJobs);
  return company;
}

// The demo's labour definition takes its first jobs: every job for the benchmark.
void takeEveryJob() {
  using namespace vlt::tables;
  vlt::ui::UserSession session(vlt::ui::SessionOptions{
      .userId = "ADM", .company = unitPriceCompany().folder(), .unattended = true, .log = [](std::string_view) {}});
  std::string problem;
  session.start([&] {
    const vlt::Result<std::uint32_t> id = vltjc::bench::savedDefinitionOf("Unit Price Report", 'L');
    if (!id) {
      problem = id.error().message;
      return;
    }
    if (JCLimits.ensureOpen() != 0) return;
    JCLimits.clear();
    JCL.LimitID = id.value();
    if (JCLimits.fetch(JCLimits.KEYLIMITID) != 0) {
      problem = "the definition cannot be read";
      return;
    }
    JCL.SELECTEDJOBS = 0;
    if (JCLimits.update() != 0) problem = "the definition cannot be written";
  });
  session.wait();
  session.end();
  if (!problem.empty()) throw std::runtime_error(problem);
}

void LabourUnitPricesOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  takeEveryJob();
  vltjc::bench::timeSavedReport(state, unitPriceCompany(),
                                {.kind = "Unit Price Report", .letter = 'L', .ordinal = 1,
                                 .title = "Labor unit prices, every job", .jobs = kUnitPriceJobs, .goalSeconds = 5});
}
BENCHMARK(LabourUnitPricesOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

void EquipmentUnitPricesOverTheDemoCompany(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  vltjc::bench::timeSavedReport(state, unitPriceCompany(),
                                {.kind = "Unit Price Report", .letter = 'E', .ordinal = 1,
                                 .title = "Equipment unit prices", .jobs = kUnitPriceJobs, .goalSeconds = 5});
}
BENCHMARK(EquipmentUnitPricesOverTheDemoCompany)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
