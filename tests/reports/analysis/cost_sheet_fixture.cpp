/*
 * Prints a job cost sheet for a test through the test driver and returns what came out as a
 * Printed value. The work handed to start() opens the tables, has the sheet add its bands to a
 * report and print them, and collects the finished pages and the export rows. Once wait() has
 * returned, the body rows are cut out of the collected pages, so the caller gets text it can
 * compare.
 */
#include "cost_sheet_fixture.h"

#include <stdexcept>

#include "calc/calc_tables.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/report/page_file.h"
#include "platform/report/report.h"
#include "support/driver.h"
#include "support/page_rows.h"

namespace vltjc::testing {

namespace {

class SheetTestProgress final : public WalkProgress {
 public:
  explicit SheetTestProgress(int jobsBeforeCancel) : left_(jobsBeforeCancel) {}
  // Counts down by one per call: with 1 the first call says go on and the second stops the run. A
  // negative start is already past zero, so such a run is not cancelled.
  bool goOn() override { return left_-- != 0; }
  void show(int percent) override { shown.push_back(percent); }
  std::vector<int> shown;

 private:
  int left_;
};

}  // namespace

Printed CostSheetTest::printSheet(const std::function<std::unique_ptr<CostSheetBody>()>& body, const SheetPage& page,
                                  const vlt::tables::JCLimitsRecord& definition, const PrintOptions& options) {
  Printed out;
  vlt::testing::must(driver_.start([&] {
    vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
    if (!folder) throw std::runtime_error(folder.error().message);
    const RunInputs given(definition, options);
    std::unique_ptr<CostSheetBody> sheet = body();
    // The tables the frame opens for a sheet.
    std::vector<vlt::data::FileBase*> files = sheet->tables();
    files.push_back(&vlt::tables::JCCost);
    for (vlt::data::FileBase* file : calcTables()) files.push_back(file);
    for (vlt::data::FileBase* file : files)
      if (file->ensureOpen() != 0) throw std::runtime_error("the test could not open a table");
    AnalysisState state;
    state.module = &out.module;
    state.companyName = "Test Company";
    vlt::report::Report report(sheet->setup(), folder->path());
    sheet->addBands(report, state);
    state.definition = &given.inputs.definition;
    SheetTestProgress progress(options.jobsBeforeCancel);
    out.completed = sheet->print(report, state, given.inputs, out.rows, progress);
    out.pages = vltjc::testing::finishedPages(report);
  }));
  // The work above fills out by reference, so nothing may read it before this wait.
  vlt::testing::must(driver_.wait());
  for (const vlt::report::Page& printed : out.pages)
    out.bodies.push_back(pageRows(printed, page.bodyTop, printed.size.height - page.belowBody));
  return out;
}

}  // namespace vltjc::testing
