/*
 * Turns gathered unit-price rows into printed bands and tab-separated export rows in a single
 * pass. The bands read the shared UnitPriceState, so the job, row, values and unit name are put
 * there before a band is printed, and exportLine reads the same state. Rows must arrive grouped in
 * the order of the job list, because one iterator moves through them for all jobs. The
 * definition's description lines and the export's headings are built separately, ahead of that
 * pass.
 */
#include "reports/summary/unit_price_print.h"

#include <fmt/format.h>

#include "reportdefs/limit_description.h"
#include "reports/analysis/export_cells.h"
#include "reports/wip/wip_description.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::Decimal;

namespace {

// Builds 13 cells, five of text and eight of figures, to stand under the 13 columns of
// addUnitPriceHeadingRows. The actual line leaves the first four blank because the estimated line
// above it has named the row. A column added here needs its place in all three heading rows.
std::vector<std::string> exportLine(const UnitPriceState& s, bool estimated) {
  const UnitPriceRow& r = s.row;
  const UnitPriceValues& v = s.values;
  std::vector<std::string> cells;
  if (estimated)
    cells = {exportText(r.costCode), exportText(r.groupCode), exportText(r.description), exportText(s.unitName),
             "Estimated:"};
  else
    cells = {"", "", "", "", "Actual:"};
  const auto add = [&cells](const Decimal& value, std::string_view picture) {
    cells.push_back(exportNumber(value, picture));
  };
  add(estimated ? r.estHours : r.actHours, "n-16.1");
  add(estimated ? r.estMaterialQuantity : r.actMaterialQuantity, "n-16.1");
  // This column does not compare budget with actual: the estimated line carries the percent
  // complete of the hours, the actual line that of the material. The heading's "L/M" or "E/M"
  // refers to this pair.
  add(estimated ? v.estPercent : v.actPercent, "n-5~%~");
  add(estimated ? v.estProductivity : v.actProductivity, "n-16.3");
  add(estimated ? v.estAverageCost : v.actAverageCost, "n-16.3");
  add(estimated ? v.estHoursUnitPrice : v.actHoursUnitPrice, "n-18.5");
  add(estimated ? v.estMaterialUnitPrice : v.actMaterialUnitPrice, "n-18.5");
  add(estimated ? v.estAssemblyUnitPrice : v.actAssemblyUnitPrice, "n-18.5");
  return cells;
}

}  // namespace

std::vector<DescriptionLine> describeUnitPrices(const JCLimitsRecord& d, const ManagerRestriction& restriction) {
  std::vector<DescriptionLine> lines;
  lines.emplace_back("Job Costing > Reports > Unit Price Reports");
  lines.emplace_back("Report Title: " + d.ReportTitle.str());
  describeWipJobs(d, lines);
  describeCostCodes(d, lines);
  describeFiscalPeriods(d, lines);
  if (sortsByGroup(d)) lines.emplace_back("Report Sorted by Group Code");
  if (d.SELECTEDDATES == 1)
    lines.emplace_back("Dates from: " + descriptionDate(d.DATEFROM) + " TO " + descriptionDate(d.DATETO));
  describeManagers(d, restriction, lines);
  describeJobDates(d, lines);
  describeCategory(d, lines);
  describeWipBillingType(d, lines);
  return lines;
}

// Needs the state's kind and company name to be set already, since kind is dereferenced without a
// test.
void addUnitPriceHeadingRows(const UnitPriceState& s, std::vector<std::string>& rows) {
  const UnitPriceKindText& kind = *s.kind;
  rows.push_back(exportText(s.companyName));
  rows.emplace_back(kind.title);
  rows.emplace_back();
  // The tabs place each word over its column: "Quantity" is cell 6, over the hours, and "Unit
  // Price" is cell 12, the middle of the three price columns.
  rows.push_back("\t\t\tMaterial\t\tQuantity\t\t%\tProductivity\tAverage\t\tUnit Price");
  rows.push_back(fmt::format("Cost Code\tGroup\tDescription\tUnits\t\t{0}\tMaterial\tComplete\tAnalysis\t{1}\t{0}\t"
                             "Material\tAssembly",
                             kind.hours, kind.average));
  rows.push_back(fmt::format("\t\t\t\t\t(Hour)\t(unit)\t{}\t(Hrs/Unit)\t($/Hr)\t($/Unit)\t($/Unit)\t($/Unit)", kind.ratio));
}

bool printUnitPrices(vlt::report::Report& report, UnitPriceState& s, const UnitPriceGathering& gathering,
                     const JCLimitsRecord& definition, std::vector<std::string>& rows,
                     const std::function<bool()>& goOn) {
  // Declared outside the job loop, so each job takes up where the one before stopped. A row whose
  // job is not the current one ends the inner loop, and a row out of job order would hold back
  // those behind it.
  auto row = gathering.rows.begin();
  for (std::size_t j = 0; j < gathering.jobs.size(); ++j) {
    // Bands and export rows of earlier jobs stay in place when the run is cancelled here.
    if (!goOn()) return false;
    s.job = gathering.jobs[j];
    bool headed = false;
    for (; row != gathering.rows.end() && row->jobId == s.job.id; ++row) {
      if (!printsRow(*row)) continue;
      s.row = *row;
      s.values = unitPriceValues(*row);
      s.unitName = row->unitName.empty() ? "None" : row->unitName;
      // Heading a job only once a row has passed printsRow keeps jobs without printing rows from
      // leaving a bare heading.
      if (!headed) {
        report.print("JobHeader");
        rows.push_back(exportText(s.job.id) + "    " + exportText(s.job.name));
        headed = true;
      }
      report.print("Detail");
      rows.push_back(exportRow(exportLine(s, true)));
      rows.push_back(exportRow(exportLine(s, false)));
      rows.emplace_back();
    }
    // Goes by position in the job list: with three jobs, breaks follow the first and the second.
    if (definition.PAGINATEJOBS == 1 && j + 1 < gathering.jobs.size()) report.print("PageBreak");
  }
  return true;
}

}  // namespace vltjc
