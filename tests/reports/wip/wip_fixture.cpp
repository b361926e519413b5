/*
 * Builds a small company for the work-in-progress tests, runs reports against it and takes the
 * printed pages apart. The constructor inserts the settings, departments, employees and five jobs.
 * A test then stores a definition with saved() and hands it to one of the printing methods, which
 * pass on only its LimitID, so it must be saved first. Printing runs inside a driver session, and
 * the PDF is turned into text after that session has ended. The text helpers then find lines and
 * amounts in the result.
 */
#include "wip_fixture.h"

#include <regex>
#include <sstream>
#include <stdexcept>

#include "frame/report_batch.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page_file.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/program.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/summary_definition.h"
#include "reportdefs/summary_server.h"
#include "reports/wip/wip_by_manager.h"
#include "support/builders.h"
#include "support/driver.h"

namespace vltjc::test {

namespace fs = std::filesystem;
using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;

namespace {

// `manager` sets exactly one of two flags: project manager when true, superintendent when false.
void wipEmployee(std::uint16_t id, const char* first, const char* last, bool manager) {
  vlt::test::aRow(PREmp)
      .with(&PREmpRecord::EMPLOYEEID, id)
      .with(&PREmpRecord::FirstName, std::string(first))
      .with(&PREmpRecord::LastName, std::string(last))
      .with(&PREmpRecord::FULLNAME, std::string(first) + " " + last)
      .with(&PREmpRecord::PROJECTMANAGER, static_cast<std::uint8_t>(manager ? 1 : 0))
      .with(&PREmpRecord::SUPERINTENDENT, static_cast<std::uint8_t>(manager ? 0 : 1))
      .insert();
}

// Contract and billings go on the job itself, while cost and budget go on a single budget line. A
// manager of 0 writes no JCManager row, which gives a job without a manager.
void wipJob(const char* id, const char* department, std::uint32_t manager, const Decimal& cost, const Decimal& budget,
            const Decimal& contract, const Decimal& billed, std::uint8_t active, std::uint8_t closed,
            std::int32_t entered) {
  vlt::test::aJob(id)
      .named(std::string("Job ") + id)
      .withContract(contract)
      .withBilled(billed)
      .with(&JCHeaderRecord::DepartmentID, std::string(department))
      .with(&JCHeaderRecord::Active, active)
      .with(&JCHeaderRecord::Closed, closed)
      .with(&JCHeaderRecord::CreationDate, entered)
      .with(&JCHeaderRecord::CustomerID, 1u)
      .insert();
  vlt::test::aBudgetLine(id, "100", "L").withBudget(budget).withCostToDate(cost).insert();
  if (manager != 0)
    vlt::test::aRow(JCManager)
        .with(&JCManagerRecord::JobID, std::string(id))
        .with(&JCManagerRecord::EmployeeID, manager)
        .with(&JCManagerRecord::Type, std::string("Project Manager"))
        .insert();
}

// The test's part of the report: the export rows as they are made.
class RecordingWip final : public WipByManager {
 public:
  // Keeps a reference, so the caller's vector must outlive this object.
  explicit RecordingWip(std::vector<std::string>& rows) : rows_(rows) {}
  bool print(vlt::report::Report& report, const JCLimitsRecord& definition, std::vector<std::string>& rows,
             const std::function<bool()>& goOn) override {
    const bool done = WipByManager::print(report, definition, rows, goOn);
    // Copied after the base class has printed and whatever it returned, so the rows made before an
    // early stop are kept too.
    rows_ = rows;
    return done;
  }

 private:
  std::vector<std::string>& rows_;
};

}  // namespace

std::int32_t wipDay(int month, int day) { return vlt::date(month, day, 2026); }

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> numbers(const std::string& text) {
  // The first form takes thousands grouped by a comma or a blank, the second takes ungrouped
  // digits; without it 1950.00 would be found as 950.00. A decimal point is required, so whole
  // numbers such as the 10 in (10%) are passed over. -1,234.50 comes out as -1234.50.
  static const std::regex number(R"(-?[0-9]{1,3}(?:[ ,][0-9]{3})*\.[0-9]+|-?[0-9]+\.[0-9]+)");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
    std::string n = it->str();
    std::erase(n, ' ');
    std::erase(n, ',');
    out.push_back(vlt::Decimal::parse(n).value().toString());
  }
  return out;
}

// Gives the first match. Without one it records a failure but lets the test go on, and the page
// size it returns is not a valid index.
std::size_t lineAt(const std::vector<std::string>& page, const std::string& needle) {
  for (std::size_t i = 0; i < page.size(); ++i)
    if (page[i].find(needle) != std::string::npos) return i;
  ADD_FAILURE() << "no line with " << needle;
  return page.size();
}

WipCompany::WipCompany()
    : company_(vlt::tables::allTables()),
      driver_(vlt::ui::SessionOptions{
          .userId = "ABC", .company = company_.folder(), .unattended = true, .log = [this](std::string_view line) {
            log_.emplace_back(line);
          }}) {
  vlt::test::companySettings().with(&SystemsRecord::UseDepartments, static_cast<std::uint8_t>(1)).insert();
  vlt::test::aRow(GLDep)
      .with(&GLDepRecord::DepartmentID, std::string("10"))
      .with(&GLDepRecord::Description, std::string("Civil"))
      .insert();
  vlt::test::aRow(GLDep)
      .with(&GLDepRecord::DepartmentID, std::string("20"))
      .with(&GLDepRecord::Description, std::string("Buildings"))
      .insert();
  wipEmployee(9, "Pat", "Manager", true);
  wipEmployee(12, "Ann", "Able", true);
  wipEmployee(14, "Zed", "Young", false);
  // The amounts repeat cases worked by hand in the figures test: W1 is under-billed (60 % of
  // 150,000 earns 90,000 against 80,000 billed), W2 over-billed, W3 over budget, W4 without a
  // budget and W5 at a third. W3 is also closed, W4 is inactive and has no manager, and W5 has no
  // department.
  wipJob("W1", "10", 9, 60000_d, 100000_d, 150000_d, 80000_d, 1, 0, wipDay(2, 1));
  wipJob("W2", "10", 12, 25000_d, 100000_d, 120000_d, 50000_d, 1, 0, wipDay(1, 5));
  wipJob("W3", "20", 9, 120000_d, 100000_d, 150000_d, 140000_d, 1, 1, wipDay(1, 5));
  wipJob("W4", "20", 0, 5000_d, 0_d, 100000_d, 7000_d, 0, 0, wipDay(1, 5));
  wipJob("W5", "", 14, 1000_d, 3000_d, 300000_d, 0_d, 1, 0, wipDay(1, 5));
}

// The defaults are set before `change` runs, so a test overrides just what it needs.
JCLimitsRecord WipCompany::saved(const std::function<void(JCLimitsRecord&)>& change) {
  JCLimitsRecord d{};
  d.REPORT = std::string(kSummaryReport);
  d.ReportTitle = "Test";
  summary::summaryType(d) = "G";
  d.BarColor = kDefaultBarColor;
  if (change) change(d);
  vlt::test::ensureOpen(JCLimits);
  JCLimits.record = d;
  if (JCLimits.insert() != 0) throw std::runtime_error("the test could not save its definition");
  // The table's own record is returned rather than d, since callers pass on the LimitID it holds
  // after the insert.
  return JCLimits.record;
}

// A list row belongs to a definition through the table name and LimitID together; `type` tells
// which of the definition's lists it is in.
void WipCompany::addListRow(std::uint32_t limitId, const std::string& type, const std::string& text,
                            std::int32_t number) {
  vlt::test::aRow(LIMLIST)
      .with(&LIMLISTRecord::TableName, std::string("JCLimits"))
      .with(&LIMLISTRecord::LimitID, static_cast<std::int32_t>(limitId))
      .with(&LIMLISTRecord::LimitType, type)
      .with(&LIMLISTRecord::StringValue, text)
      .with(&LIMLISTRecord::NumericValue, number)
      .insert();
}

// Returns only when the work has ended, so work may capture the caller's locals by reference.
void WipCompany::inSession(const std::function<void()>& work) {
  vlt::testing::must(driver_.start(work));
  vlt::testing::must(driver_.wait());
}

namespace {

std::string wipPdfText(const fs::path& pdf) {
  // -layout keeps the columns of a printed row on one text line, which the line-based checks rely
  // on, and the final "-" sends the text to standard output.
  const vlt::Result<vlt::ProgramRun> ran = vlt::runProgram({"pdftotext", "-layout", pdf.string(), "-"});
  if (!ran || ran->exitCode != 0) throw std::runtime_error("pdftotext failed");
  return ran->output;
}

}  // namespace

WipPrint WipCompany::printThroughServer(const JCLimitsRecord& definition) {
  WipPrint out;
  const fs::path pdf = company_.folder() / "summary-test.pdf";
  std::error_code ignored;
  // Removes the PDF of an earlier print so that its text cannot be taken for this one's. The error
  // code keeps a failed removal from throwing.
  fs::remove(pdf, ignored);
  inSession([&] {
    const vlt::Result<fs::path> made = printSummaryToPdf(definition.LimitID, pdf);
    if (!made) out.error = made.error().message;
    out.made = made.ok();
  });
  if (out.made) out.text = wipPdfText(pdf);
  return out;
}

WipPrint WipCompany::print(const JCLimitsRecord& definition) {
  return print(definition, [](std::vector<std::string>& rows) {
    RecordingWip body(rows);
    runWipReport(body);
  });
}

// Goes through the batch runner instead of the summary server, with `run` choosing the report and
// filling the rows. The server path leaves the rows empty.
WipPrint WipCompany::print(const JCLimitsRecord& definition,
                           const std::function<void(std::vector<std::string>& rows)>& run) {
  WipPrint out;
  const fs::path pdf = company_.folder() / "wip-test.pdf";
  std::error_code ignored;
  fs::remove(pdf, ignored);
  inSession([&] {
    vlt::Result<bool> made = runBatchToPdf(BatchKind::Host, pdf, [&] {
      // The report receives its definition through this global, as the LimitID in text form, so it
      // is set before run() starts.
      vlt::suite::REPORTFILTER() = std::to_string(definition.LimitID);
      run(out.rows);
    });
    if (!made) out.error = made.error().message;
    // The batch can succeed and still report false. In that case made is false, error stays empty
    // and no text is read.
    out.made = made.ok() && made.value();
  });
  if (out.made) out.text = wipPdfText(pdf);
  return out;
}

}  // namespace vltjc::test
