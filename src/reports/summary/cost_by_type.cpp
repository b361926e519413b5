/*
 * Prints one line per job with its cost split over six cost types and a total, on the shared
 * summary-line report. PrintJCCostByType reads the sixth heading first, then builds the report
 * body and hands it to runListingReport. gatherOwnFigures must run before amounts, because it
 * creates the CostByTypeFigures from which amounts takes each job's split. The column order is
 * shared state in effect: the headings here, kCostByTypeColumns and the job total appended last
 * have to agree.
 */
#include "reports/summary/cost_by_type.h"

#include "calc/calc_tables.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "reportdefs/summary_definition.h"
#include "reports/listings/listing_frame.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// Seven columns stand 800 apart, so the second position runs from 1900 for "Labor" to 1900 + 800 *
// 6 = 6700 for "Job Totals", whose step ends at the width of 7500. Another column would need a
// smaller step.
SummaryLineLayout costByTypeLayout(std::string_view sixth) {
  constexpr int kFirst = 1900;
  constexpr int kStep = 800;
  std::vector<SummaryColumn> columns;
  const std::string_view headings[] = {"Labor", "Materials", "Subcontracts", "Equipment", "General", sixth, "Job Totals"};
  for (int i = 0; i < 7; ++i) columns.push_back({headings[i], kFirst + kStep * i + 100, kFirst + kStep * i});
  return {.procedure = "PrintJCCostByType",
          .title = "Job Cost Summary by Cost Type",
          .letter = SummaryLetter::CostByType,
          .width = 7500,
          .dateX = 6656,
          .nameWidth = 1250,
          .ruleFrom = kFirst,
          .ruleTo = 7500,
          .grandCaption = true,
          .footer = {.columns = {0, 2448, 4948}, .columnWidth = 2400, .row = 156, .pageX = 3240, .messageX = 4187,
                     .messageWidth = 3313},
          .columns = std::move(columns)};
}

// The company's name for cost type "B", blank when the company has none.
std::string costByTypeSixthCaption() {
  // Without the settings table the report still runs, with a blank sixth heading.
  if (Systems.ensureOpen() != 0) return {};
  readCompanySettings();
  return vlt::clip(SYS.UDCostType.str());
}

}  // namespace

// Bases are built in the order the class lists them, so CostByTypeCaption already holds the text
// when the layout takes a view of sixth. With the bases the other way round the view would be of a
// string not yet built.
CostByTypeSummary::CostByTypeSummary(std::string sixthCaption)
    : CostByTypeCaption{std::move(sixthCaption)}, SummaryLineReport(costByTypeLayout(sixth)) {}

std::optional<SummaryDescriptionOptions> CostByTypeSummary::gatherOwnFigures(const JCLimitsRecord& definition) {
  // Billings are no figure of this summary: a hidden "Income from Unposted
  // A/R Billings" kept from another type must not have its batches read.
  JCLimitsRecord withoutBillings = definition;
  // Only the copy is changed; the caller's definition keeps its setting.
  summary::incomeFromUnpostedBillings(withoutBillings) = 0;
  std::optional<SummaryDescriptionOptions> options = SummaryLineReport::gatherOwnFigures(withoutBillings);
  // Built from the full definition, since CostByTypeFigures takes no billings from it. A second
  // gathering replaces the earlier figures.
  figures_.emplace(definition);
  return options;
}

bool CostByTypeSummary::takesJob(const JCHeaderRecord& job, const JCLimitsRecord& definition) const {
  // Any one of these lets the job through: it is not closed, no fiscal range applies, or closed
  // jobs are wanted.
  if (job.Closed != 1 || summary::selectFiscalPeriods(definition) != 1 || summary::printClosedJobs(definition) == 1)
    return true;
  const std::int64_t last = definition.FPTO.value().toInt64();
  // With a last period of 12, a job closed in period 13 is taken and one closed in period 12 is
  // not.
  return last != 0 && job.ClosedPeriod > last;
}

// Gives seven amounts, which cells passes on unchanged. The total is the job's own figure, not the
// sum of the six before it, and differs from that sum when a budget line has another cost type.
SummaryAmounts CostByTypeSummary::amounts(const JCHeaderRecord& job, const SummaryGathering&) const {
  const CostByType cost = figures_->job(vlt::clip(job.JobID.str()));
  SummaryAmounts out(cost.types.begin(), cost.types.end());
  out.push_back(cost.job);
  return out;
}

void PrintJCCostByType() {
  CostByTypeSummary body(costByTypeSixthCaption());
  runListingReport(body);
}

}  // namespace vltjc
