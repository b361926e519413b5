/*
 * Fills a temporary company with a few jobs, saves report definitions in it and prints one into
 * pages and export rows. The fixture's constructor opens an unattended session on the company's
 * folder and then inserts the data; a test may add rows, saves a definition with savedAnalysis()
 * or its short forms, and passes the returned record to print(). There the report's own walk runs
 * inside the session, and the body rows are cut out of the pages after the session has ended.
 * Tables such as JCLimits are global record buffers, so a record has to be copied out before the
 * next use of its table.
 */
#include "analysis_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "calc/calc.h"
#include "platform/data/tables/all.h"
#include "platform/report/page_file.h"
#include "platform/report/report.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_walk.h"
#include "reports/analysis/cost_vs_budget.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/page_rows.h"

namespace vltjc::testing {

namespace {

using namespace vlt::test;
using namespace vlt::tables;
using vlt::operator""_d;

// Where the report's page body runs: below the page header (top margin 400,
// header 850) and above the page footer (780, bottom margin 400).
constexpr int kBodyTop = 1250;
// Measured from the bottom edge, unlike kBodyTop: 780 + 400 = 1180. print() subtracts it from the
// height of each page, so pages of either orientation are cut correctly.
constexpr int kBelowBody = 1180;

// Stands in for the user at the progress display: it can cancel the run at a chosen job and lets a
// test act between jobs.
class Progress final : public WalkProgress {
 public:
  Progress(int jobsBeforeCancel, std::function<void(int)> beforeJob)
      : left_(jobsBeforeCancel), beforeJob_(std::move(beforeJob)) {}
  bool goOn() override {
    // The callback runs before the cancel decision, so it is also called for the job at which the
    // run stops. The job index advances just when a callback is set, which is the one place it is
    // used.
    if (beforeJob_) beforeJob_(jobs_++);
    // The count is compared before it is lowered: starting from 2 the answers are true, true,
    // false. Starting from -1 it moves away from zero, so the run is not cancelled.
    return left_-- != 0;
  }
  void show(int) override {}

 private:
  int left_;
  int jobs_ = 0;
  std::function<void(int)> beforeJob_;
};

BudgetLineBuilder line(const char* job, const char* code, const char* type, const char* group, vlt::Decimal budget,
                       vlt::Decimal cost, vlt::Decimal atCompletion) {
  return aBudgetLine(job, code, type, group)
      .withBudget(budget)
      .withCostToDate(cost)
      .withReportedCostAtCompletion(atCompletion)
      .with(&JCCostRecord::Description, std::string("Work ") + code + type)
      .with(&JCCostRecord::ControlAccount, std::string("5100"));
}

void companyData() {
  companySettings()
      .method(2)
      .with(&SystemsRecord::CostCodeLength, 3)
      .with(&SystemsRecord::SeriesDigits1, vlt::Decimal(2))
      .with(&SystemsRecord::SeriesDigits2, vlt::Decimal(1))
      .insert();
  // The dictionary covers 120 and 130 only. Code 121 is left out on purpose of the subtotals: its
  // caption falls back to "121 Series Subtotal:".
  aRow(JCCode)
      .with(&JCCodeRecord::CostCode, std::string("120"))
      .with(&JCCodeRecord::Description, std::string("Earthwork and Excavation"))
      .insert();
  aRow(JCCode)
      .with(&JCCodeRecord::CostCode, std::string("130"))
      .with(&JCCodeRecord::Description, std::string("Concrete"))
      .insert();
  aRow(APVendor)
      .with(&APVendorRecord::VendorID, 7u)
      .with(&APVendorRecord::VendorName, std::string("Ace Subcontracting"))
      .insert();
  aRow(PREmp)
      .with(&PREmpRecord::EMPLOYEEID, std::uint16_t{9})
      .with(&PREmpRecord::FULLNAME, std::string("Pat Manager"))
      .with(&PREmpRecord::PROJECTMANAGER, std::uint8_t{1})
      .insert();

  aJob("J1")
      .named("Alpha Tower")
      .withContract(100000_d)
      .withBilled(50000_d)
      .withReceived(30000_d)
      .withRetained(5000_d)
      .withRetentionReleased(1000_d)
      .with(&JCHeaderRecord::Active, std::uint8_t{1})
      .insert();
  line("J1", "120", "L", "A", 25000_d, 15000_d, 30000_d).insert();
  line("J1", "121", "M", "B", 40000_d, 10000_d, 40000_d).insert();
  line("J1", "130", "S", "A", 15000_d, 20000_d, 20000_d).with(&JCCostRecord::VendorNo, 7u).insert();
  aRow(JCManager)
      .with(&JCManagerRecord::JobID, std::string("J1"))
      .with(&JCManagerRecord::EmployeeID, 9u)
      .with(&JCManagerRecord::Type, std::string("Project Manager"))
      .insert();

  aJob("J2")
      .named("Beta Plaza")
      .withContract(50000_d)
      .withBilled(10000_d)
      .with(&JCHeaderRecord::Active, std::uint8_t{1})
      .insert();
  line("J2", "200", "L", "", 10000_d, 2000_d, 10000_d).insert();

  aJob("J3").named("Gamma Closed").with(&JCHeaderRecord::Closed, std::uint8_t{1}).insert();
  line("J3", "300", "E", "", 1000_d, 1000_d, 1000_d).insert();
}

}  // namespace

std::vector<std::string> Printed::body() const {
  std::vector<std::string> all;
  for (const auto& page : bodies) all.insert(all.end(), page.begin(), page.end());
  return all;
}

// The lists are filled first and the inputs then point at this object's own members. A copy would
// still point at the original's lists, which is why copying is deleted.
RunInputs::RunInputs(const JCLimitsRecord& definition, const PrintOptions& options) {
  for (const std::string& job : options.jobList) jobs.append(JobListEntry{job});
  for (const std::string& group : options.groups) groups.append(GroupEntry{group});
  inputs.definition = definition;
  inputs.jobs = &jobs;
  inputs.groups = &groups;
  inputs.forcedManager = options.forcedManager;
}

std::vector<std::string> rowsStarting(const Printed& printed, std::string_view first) {
  std::vector<std::string> found;
  for (const std::string& row : printed.rows)
    if (row.starts_with(first)) found.push_back(row);
  return found;
}

// Asks for at most n rows and clamps at the end: with 10 rows, a match at index 8 and n = 5, two
// rows come back.
std::vector<std::string> rowsAfter(const Printed& printed, std::string_view first, std::size_t n) {
  const auto at = std::find_if(printed.rows.begin(), printed.rows.end(),
                               [first](const std::string& row) { return row.starts_with(first); });
  if (at == printed.rows.end()) return {};
  return {at, at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n, printed.rows.end() - at))};
}

JCLimitsRecord costVsBudget(const std::function<void(JCLimitsRecord&)>& change) {
  return savedAnalysis('B', change);
}

JCLimitsRecord complete(const std::function<void(JCLimitsRecord&)>& change) { return savedAnalysis('A', change); }

JCLimitsRecord savedAnalysis(char letter, const std::function<void(JCLimitsRecord&)>& change) {
  JCLimitsRecord d = newAnalysisDefinition("ABC");
  d.ANALYSISTYPE = letter;
  d.ReportTitle = "Test";
  // Runs after the letter and title are set, so the caller's change can override both.
  if (change) change(d);
  ensureOpen(JCLimits);
  JCLimits.record = d;
  if (JCLimits.insert() != 0) throw std::runtime_error("the test could not save its definition");
  // Returns the table's record after the insert and not the local d, because callers go on to use
  // the LimitID of the saved row.
  return JCLimits.record;
}

void addChangeOrder(const char* job, const char* entryMask, const char* id, const char* status, vlt::Decimal amount,
                    std::int32_t dated) {
  // The order is inserted first because its detail has to carry the COID that the insert returns.
  // The amount serves both as the approved amount and as the detail's budget revision.
  const std::uint32_t coid = aRow(Access_JCCOH)
                                 .with(&JCCOHRecord::JobID, std::string(job))
                                 .with(&JCCOHRecord::ChangeOrderID, std::string(id))
                                 .with(&JCCOHRecord::Description, std::string("Order ") + id)
                                 .with(&JCCOHRecord::Status, std::string(status))
                                 .with(&JCCOHRecord::ApprovedAmt, amount)
                                 .with(&JCCOHRecord::OriginationDate, dated)
                                 .insert()
                                 .COID;
  aRow(Access_JCCOD)
      .with(&JCCODRecord::JobID, std::string(job))
      .with(&JCCODRecord::CostCode, std::string(entryMask))
      .with(&JCCODRecord::ChangeOrderID, std::string(id))
      .with(&JCCODRecord::COID, coid)
      .with(&JCCODRecord::BudgetRevisionAmt, amount)
      .insert();
}

// Relies on the order of the members: log_ is declared before driver_, whose log callback appends
// to it, and company_ comes before driver_ because the session opens in its folder.
AnalysisTest::AnalysisTest()
    : company_(vlt::tables::allTables()),
      driver_(vlt::ui::SessionOptions{
          .userId = "ABC", .company = company_.folder(), .unattended = true, .log = [this](std::string_view line) {
            log_.emplace_back(line);
          }}) {
  companyData();
}

Printed AnalysisTest::print(const JCLimitsRecord& definition, const PrintOptions& options) {
  Printed out;
  vlt::testing::must(driver_.start([&] {
    vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
    if (!folder) throw std::runtime_error(folder.error().message);
    const RunInputs given(definition, options);
    std::unique_ptr<AnalysisReportBody> body = options.body();
    AnalysisState state;
    // The test's hook runs before the report is built, so whatever it puts in the module is there
    // when the walk starts.
    if (options.module) options.module(out.module);
    // The state points into out, which outlives the callback because print() waits for the session
    // before returning.
    state.module = &out.module;
    state.companyName = "Test Company";
    vlt::report::Report report(body->setup(), folder->path());
    addCommonBands(report, state);
    body->addBands(report, state);
    Progress progress(options.jobsBeforeCancel, options.beforeJob);
    // A named object, so that it stays alive through the whole of printDefinition and not just for
    // one statement.
    const CalcRun calculation;
    out.completed = printDefinition(report, state, *body, given.inputs, out.rows, progress);
    // The pages have to be taken here, while the report and its run folder still exist; both are
    // destroyed when the callback ends.
    out.pages = vltjc::testing::finishedPages(report);
  }));
  vlt::testing::must(driver_.wait());
  for (const vlt::report::Page& page : out.pages)
    out.bodies.push_back(pageRows(page, kBodyTop, page.size.height - kBelowBody));
  return out;
}

}  // namespace vltjc::testing
