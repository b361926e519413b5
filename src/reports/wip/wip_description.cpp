/*
 * Turns a summary definition into the sentences printed as its description.
 * describeSummaryDefinition builds the list from top to bottom, and the helpers append to the same
 * vector or leave it alone, so the order of the calls is the order on the page. The options move a
 * few lines for particular reports and drop those about amounts a run did not gather.
 */
#include "reports/wip/wip_description.h"

#include <array>
#include <string>

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/summary_definition.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

void describeWipJobs(const JCLimitsRecord& d, std::vector<DescriptionLine>& lines) {
  if (d.SELECTEDJOBS == kSelectRange)
    lines.emplace_back("Jobs: " + clip(d.JobFrom.str()) + " TO " + clip(d.JobTo.str()));
  // A selection that is neither range nor list adds nothing. A list with no rows still gives the
  // bare "Jobs:".
  if (d.SELECTEDJOBS != kSelectList) return;
  std::string line = "Jobs:";
  forEachListRow(d.LimitID, list_type::Jobs, [&line](const LIMLISTRecord& row) { line += " " + row.StringValue.str(); });
  lines.emplace_back(line);
}

void describeWipDates(const JCLimitsRecord& d, bool asOf, std::vector<DescriptionLine>& lines) {
  if (summary::selectDates(d) != 1) return;
  // A missing from date alone is not enough: with asOf false and DATEFROM 0 the line keeps its
  // "Dates: " and " TO " form.
  if (asOf && d.DATEFROM == 0)
    lines.emplace_back("Date: As Of " + descriptionDate(d.DATETO));
  else
    lines.emplace_back("Dates: " + descriptionDate(d.DATEFROM) + " TO " + descriptionDate(d.DATETO));
}

// Option 2 adds the ending, as in "Costs Include Unposted Timesheets from non-repeating batches";
// values other than 1 and 2, 0 among them, give no line.
void describeWipUnposted(std::uint8_t option, std::string_view all, std::vector<DescriptionLine>& lines) {
  if (option == 1) lines.emplace_back(all);
  if (option == 2) lines.emplace_back(std::string(all) + " from non-repeating batches");
}

void describeWipBillingType(const JCLimitsRecord& d, std::vector<DescriptionLine>& lines) {
  // The blank at index 0 lets the billing type index the table directly, so 2 gives "Draw Request
  // Jobs Only". The range test must stay ahead of the lookup, since 5 would be past the end.
  static constexpr std::array<std::string_view, 5> kTypes{"", "Auto Job Billing Jobs Only", "Draw Request Jobs Only",
                                                          "Unit Price Billing Jobs Only", "T&M Billing Jobs Only"};
  if (d.BillingType >= 1 && d.BillingType <= 4) lines.emplace_back(kTypes[d.BillingType]);
}

std::vector<DescriptionLine> describeSummaryDefinition(const JCLimitsRecord& d, const ManagerRestriction& restriction,
                                                       const SummaryDescriptionOptions& options) {
  std::vector<DescriptionLine> lines;
  lines.emplace_back("Job Costing > Reports > Summary Reports");
  lines.emplace_back("Report Title: " + d.ReportTitle.str());
  describeWipJobs(d, lines);
  describeCategory(d, lines);
  describeWipDates(d, options.datesAsOf, lines);
  if (options.jobDatesBeforePeriods) describeJobDates(d, lines);
  describeFiscalPeriods(d, lines);
  if (!options.jobDatesBeforePeriods) describeJobDates(d, lines);
  if (limitsDepartment(d)) lines.emplace_back("Department " + summary::printForDepartment(d).str());
  describeManagers(d, restriction, lines);
  if (options.unpostedGathered) {
    describeWipUnposted(summary::costsFromUnpostedTimesheets(d), "Costs Include Unposted Timesheets", lines);
    describeWipUnposted(summary::costsFromUnpostedInvoices(d), "Costs Include Unposted A/P Invoices", lines);
    if (options.unpostedBillings)
      describeWipUnposted(summary::incomeFromUnpostedBillings(d), "Income Includes Unposted A/R Billings", lines);
  }
  if (options.committedGathered && summary::includeCommittedCosts(d) != 0)
    lines.emplace_back("Cost to Date includes Committed Costs");
  describeCustomers(d, lines);
  if (options.userDefinedBeforeBillingType) describeUserDefinedFilters(d, lines);
  describeWipBillingType(d, lines);
  if (!options.reportLine.empty()) lines.emplace_back(options.reportLine);
  const bool colourCoding = summary::colorCodingByStatus(d) == 1;
  // Once the filters have gone out ahead of the billing type, both places for this line come to
  // the same position.
  if (colourCoding && options.colourCodingBeforeUserDefined) lines.emplace_back(kColourCodingLine);
  if (!options.userDefinedBeforeBillingType) describeUserDefinedFilters(d, lines);
  if (colourCoding && !options.colourCodingBeforeUserDefined) lines.emplace_back(kColourCodingLine);
  return lines;
}

}  // namespace vltjc
