/*
 * Composes the ordered text lines that tell a reader which options a job summary was run with.
 * describeSummary is the entry point: it passes one vector through the line makers, so the order
 * of the calls is the order of the lines. The letter decides which helpers run, where they run and
 * how their lines are worded. The helpers return nothing and append to the vector they are given.
 */
#include "reports/summary/summary_description.h"

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/summary_definition.h"
#include "reports/wip/wip_description.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

void describeSummaryReceivables(const JCLimitsRecord& d, std::vector<DescriptionLine>& lines) {
  describeWipUnposted(summary::incomeFromUnpostedBillings(d), "Income Includes Unposted A/R Billings", lines);
}

void describeSummaryCosts(const JCLimitsRecord& d, std::vector<DescriptionLine>& lines) {
  describeWipUnposted(summary::costsFromUnpostedTimesheets(d), "Costs Include Unposted Timesheets", lines);
  describeWipUnposted(summary::costsFromUnpostedInvoices(d), "Costs Include Unposted A/P Invoices", lines);
}

void describeSummaryCommitted(const JCLimitsRecord& d, std::string_view line, std::vector<DescriptionLine>& lines) {
  // Either kind of range is enough to suppress the line: with committed costs included and
  // selectDates at 1, ranged is true and nothing is added.
  const bool ranged = summary::selectDates(d) != 0 || summary::selectFiscalPeriods(d) != 0;
  if (summary::includeCommittedCosts(d) != 0 && !ranged) lines.emplace_back(line);
}

// "FPs: (from)label to (to)label", the comprehensive summary's wording of a
// range of two periods; one period reads as the family's line.
void describeShortPeriods(const JCLimitsRecord& d, std::vector<DescriptionLine>& lines) {
  // The family's wording goes into a scratch list, so that it can be changed before it reaches the
  // report's lines. Just the first line is taken from it.
  std::vector<DescriptionLine> family;
  describeFiscalPeriods(d, family);
  if (family.empty()) return;
  std::string line = vlt::clip(family.front().str());
  constexpr std::string_view kLong = "Fiscal Periods from ";
  // Swaps the leading words and keeps the rest: "Fiscal Periods from (1)Jan to (3)Mar" becomes
  // "FPs: (1)Jan to (3)Mar". A line that starts otherwise passes through unchanged.
  if (line.starts_with(kLong)) line = "FPs: " + line.substr(kLong.size());
  lines.emplace_back(line);
}

}  // namespace

std::vector<DescriptionLine> describeSummary(SummaryLetter letter, const JCLimitsRecord& d,
                                             const ManagerRestriction& restriction, const std::string& estimateLine) {
  std::vector<DescriptionLine> lines;
  lines.emplace_back("Job Costing > Reports > Summary Reports");
  lines.emplace_back("Report Title: " + d.ReportTitle.str());
  describeWipJobs(d, lines);
  describeCategory(d, lines);
  // The other three letters call describeCustomers inside the switch below, so a letter calls it
  // once wherever the line belongs.
  if (letter == SummaryLetter::IncomeCost) describeCustomers(d, lines);
  describeWipDates(d, false, lines);
  if (letter == SummaryLetter::Comprehensive)
    describeShortPeriods(d, lines);
  else
    describeFiscalPeriods(d, lines);
  describeJobDates(d, lines);
  if (limitsDepartment(d)) lines.emplace_back("Department " + summary::printForDepartment(d).str());
  describeManagers(d, restriction, lines);
  switch (letter) {
    case SummaryLetter::BillingIncome:
      describeSummaryReceivables(d, lines);
      describeCustomers(d, lines);
      break;
    case SummaryLetter::IncomeCost:
      describeSummaryReceivables(d, lines);
      describeSummaryCosts(d, lines);
      describeSummaryCommitted(d, "Cost to Date includes Open Purchase Orders", lines);
      break;
    case SummaryLetter::Comprehensive:
      describeSummaryCosts(d, lines);
      describeSummaryReceivables(d, lines);
      describeSummaryCommitted(d, "Cost to Date includes Committed Costs", lines);
      describeCustomers(d, lines);
      break;
    case SummaryLetter::CostByType:
      // The value 1 skips both unposted cost lines. A date range alone keeps them, though it still
      // removes the committed line that follows.
      if (summary::selectFiscalPeriods(d) != 1) describeSummaryCosts(d, lines);
      describeSummaryCommitted(d, "Cost to Date includes Committed Costs", lines);
      describeCustomers(d, lines);
      break;
  }
  describeWipBillingType(d, lines);
  // The text is tested, not the letter, so a caller that passes an estimate line gets it under
  // whichever letter it uses.
  if (!estimateLine.empty()) lines.emplace_back(estimateLine);
  describeUserDefinedFilters(d, lines);
  if (letter != SummaryLetter::Comprehensive && letter != SummaryLetter::CostByType &&
      summary::colorCodingByStatus(d) != 0)
    lines.emplace_back(kColourCodingLine);
  return lines;
}

}  // namespace vltjc
