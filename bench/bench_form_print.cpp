// A designed report form printed to a PDF over the 1,000-job demo company:
// the starter "Job Cost Detail" form (PrintJCDetailDW: ledger lines with
// their budget line, job and customer) filtered to one job, over the whole
// demo ledger (about 630,000 lines), as `vltjc form` prints it. The filter
// on the ledger's job goes to the store, so the run reads the job's lines
// only. Prints the time, the pages and the ledger's lines; the goal is under
// 5 seconds.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <string>

#include "platform/data/company.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_job.h"
#include "platform/kits/report_builder/layout_file.h"
#include "platform/ui/session.h"
#include "reports/forms/form_members.h"
#include "reports/forms/form_print.h"
#include "support/saved_report_bench.h"

namespace {

using namespace vlt::tables;

constexpr int kJobs = 1000;
constexpr double kGoalSeconds = 5;

const vltjc::bench::DemoCompany& demoCompany() {
  static const vltjc::bench::DemoCompany company(kJobs);
  return company;
}

// The starter detail form, its filter narrowed to the demo's first job.
std::filesystem::path oneJobForm(const vltjc::bench::DemoCompany& company, std::int64_t& ledgerLines) {
  const vlt::data::ThreadCompany binding{vlt::data::Company(company.folder())};
  if (JCHeader.open() != 0 || JCHeader.setFileOrder() != 0 || JCHeader.next() != 0)
    throw std::runtime_error("the demo's jobs could not be read");
  const std::string job = vlt::clip(JCH.JobID.str());
  (void)JCHeader.close();
  if (GLTrans.open() != 0) throw std::runtime_error("the demo's ledger could not be opened");
  ledgerLines = GLTrans.records();
  (void)GLTrans.close();
  vlt::Result<vlt::report_builder::LayoutFile> opened =
      vlt::report_builder::LayoutFile::open(company.folder() / "Forms" / "job_cost_detail.form");
  if (!opened) throw std::runtime_error(opened.error().message);
  vlt::report_builder::LayoutFile file = std::move(opened).value();
  file.layout().filter = "GLT:JobID = '" + job + "' AND JCC:RecordID <> ''";
  const std::filesystem::path saved = company.file("one_job_detail.form");
  if (auto written = file.saveAs(saved, true); !written) throw std::runtime_error(written.error().message);
  return saved;
}

void DetailFormOfOneJob(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  const vltjc::bench::DemoCompany& company = demoCompany();
  std::int64_t ledgerLines = 0;
  const std::filesystem::path form = oneJobForm(company, ledgerLines);
  const std::filesystem::path pdf = company.file("form.pdf");
  double total = 0;
  int response = 0;
  for (auto _ : state) {
    vlt::ui::UserSession session(vlt::ui::SessionOptions{
        .userId = "ADM", .company = company.folder(), .unattended = true, .log = [](std::string_view) {}});
    const auto started = std::chrono::steady_clock::now();
    session.start([&] { response = vlt::forms::printReportForm(*vlt::forms::formMember("PrintJCDetailDW"), form, pdf); });
    session.wait();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    session.end();
    state.SetIterationTime(took.count());
    total += took.count();
    if (response != 1) state.SkipWithError("the form printed nothing");
  }
  const double seconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  const int pages = vltjc::bench::pdfPages(pdf);
  state.counters["pages"] = pages;
  state.counters["seconds"] = seconds;
  fmt::print("Job cost detail form of one job over {} ledger lines: {} pages in {:.2f} s (goal: under {:.0f} s)\n",
             ledgerLines, pages, seconds, kGoalSeconds);
}

BENCHMARK(DetailFormOfOneJob)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
