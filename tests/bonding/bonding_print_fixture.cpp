/*
 * Builds known job figures and runs them through the print phase of the bonding report without
 * gathering anything from the tables. The constructor stores job headers beside the figures, and a
 * definition chooses the format and the marks. Printing then fills the state, sets up the report
 * and its bands, writes the headings of the export list and the export file, and prints. The
 * finished pages come back as page objects and as text rows, so tests can check either layout or
 * wording.
 */
#include "bonding_print_fixture.h"

#include <stdexcept>

#include "bonding/bonding_definition.h"
#include "bonding/bonding_export_list.h"
#include "bonding/bonding_print.h"
#include "platform/data/tables/all.h"
#include "platform/report/page_file.h"
#include "platform/report/report.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "support/builders.h"
#include "support/page_rows.h"

namespace vltjc::testing {

using vlt::Decimal;

namespace {

Decimal amount(double value) { return Decimal::fromDouble(value, 2); }

}  // namespace

// The estimate also serves as the budget, so contract less budget follows from it: J2 gives 9,500
// - 10,000 = -500.
BondingJob handJob(const char* id, const char* name, const char* status, double contract, double cost,
                   double estimate, double billed) {
  BondingJob job;
  job.SORTID = "Job";
  job.COMPLETIONSTATUS = status;
  job.JOBID = id;
  job.JOBNAME = name;
  job.CONTRACTAMOUNT = amount(contract);
  job.TOTALCOSTTODATE = amount(cost);
  job.ESTTOTALCOST = amount(estimate);
  job.TOTALBILLEDTODATE = amount(billed);
  job.TOTALBUDGETED = amount(estimate);
  job.CONTRACTLESSBUDGET = amount(contract - estimate);
  // A half and two quarters add up to the cost again: 40,000 splits into 20,000, 10,000 and
  // 10,000, the amounts J1's line shows in format C.
  job.LABORCOST = amount(cost / 2);
  job.LABOROVERHEAD = amount(cost / 4);
  job.OTHERCOST = amount(cost / 4);
  job.COMPLETIONDATE = vlt::date(6, 30, 2026);
  return job;
}

// The completed job J3 stands third on purpose for the group order: the tests expect it printed
// first, so the order on paper cannot come from this vector.
BondingFigures handFigures() {
  BondingFigures figures;
  figures.jobs.push_back(handJob("J1", "Alpha", "I", 100000, 40000, 80000, 45000));
  figures.jobs.back().CUSTOMER1 = "Acme Paving";
  figures.jobs.push_back(handJob("J2", "Beta", "I", 9500, 2500, 10000, 3000));
  figures.jobs.push_back(handJob("J3", "Gamma", "C", 5000, 1200, 0, 700));
  figures.jobs.push_back(handJob("J4", "=1+1", "I", 1000, 900, 800, 1200));
  // Matches the SORTID that handJob gives each job; a test that changes the SORTIDs has to replace
  // the headings too.
  figures.headings.insert("Job");
  return figures;
}

// Joins the pages in print order and drops the page borders, so a check on a particular page has
// to use rows.
std::vector<std::string> BondingPrint::allRows() const {
  std::vector<std::string> all;
  for (const auto& page : rows) all.insert(all.end(), page.begin(), page.end());
  return all;
}

// The header flags drive colour coding: J2 is inactive and prints green, J3 is active but closed
// and prints red, J1 stays black. J4 has no header row here.
BondingPrintTest::BondingPrintTest() : company_(vlt::tables::allTables()) {
  vlt::test::aJob("J2").with(&vlt::tables::JCHeaderRecord::Active, std::uint8_t{0}).insert();
  vlt::test::aJob("J3")
      .with(&vlt::tables::JCHeaderRecord::Active, std::uint8_t{1})
      .with(&vlt::tables::JCHeaderRecord::Closed, std::uint8_t{1})
      .insert();
  vlt::test::aJob("J1").with(&vlt::tables::JCHeaderRecord::Active, std::uint8_t{1}).insert();
}

vlt::tables::JCLimitsRecord BondingPrintTest::definition(const char* format) {
  vlt::tables::JCLimitsRecord d = newBondingDefinition("ADM");
  d.BONDINGFORMAT = format;
  d.EFFECTIVEDATE = vlt::date(12, 31, 2026);
  // These two switch on the marks for overbilled jobs and for cost above the estimate; the marks
  // test silences them with 0 and 2.
  d.APJOURNAL = 1;
  d.CRJOURNAL = 1;
  return d;
}

// Failures throw because googletest's ASSERT macros cannot be used in a function that returns a
// value.
BondingPrint BondingPrintTest::print(const vlt::tables::JCLimitsRecord& d, BondingFigures figures, bool exportFile) {
  BondingPrint out;
  // Declared before the report that works in its path, so it is destroyed after it.
  vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
  if (!folder) throw std::runtime_error(folder.error().message);
  const std::string code = vlt::clip(d.BONDINGFORMAT.str());
  BondingPrintState state;
  state.companyName = "Test Company";
  state.effectiveDate = d.EFFECTIVEDATE;
  // A fixed run date keeps the output the same on whatever day the tests run.
  state.runDate = vlt::date(1, 5, 2027);
  state.limits[0] = "Job Costing > Reports > Financial Status / Bonding Reports";
  state.limitsPrinted = d.JCJOURNAL != 0;
  vlt::report::Report report(bondingPageSetup(code), folder->path());
  addBondingBands(report, state, code);
  const BondingSettings settings{d.GJOURNAL, d.APJOURNAL, d.CRJOURNAL};
  BondingExportList list(out.lines, out.formulas, bondingSheetOf(code), settings);
  list.addHeadingLines(state.companyName, d.EFFECTIVEDATE);
  BondingExportFile file(bondingSheetOf(code));
  file.addHeadingRows(state.companyName, state.runDate, 0, d.EFFECTIVEDATE);
  BondingPrintTargets targets;
  targets.list = &list;
  // Without a file the target is null and fileText stays empty.
  targets.file = exportFile ? &file : nullptr;
  if (!printBondingReport(report, state, d, figures, targets)) throw std::runtime_error("the print was stopped");
  out.pages = vltjc::testing::finishedPages(report);
  for (const vlt::report::Page& page : out.pages) out.rows.push_back(vltjc::testing::pageRows(page));
  if (exportFile) out.fileText = file.text();
  return out;
}

}  // namespace vltjc::testing
