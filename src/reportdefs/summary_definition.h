// A summary definition: a JCLimits row of the kind "Summary Report", which the
// summary server runs by its summary type letter.
//
// The record's fields carry the analysis names; the accessors below name them
// after the labels of the summary definition form, so a report reads
// summary::printActiveJobs(JCL) where the row holds USEPRIORMONTHBUDGETS. They
// return the field itself, so a form writes through them too. The list rows of
// a summary definition are those of an analysis definition (job IDs,
// customers, user-defined filters: analysis_definition.h).
#pragma once

#include <string_view>

#include "platform/data/tables/jc_limits.h"

namespace vltjc {

inline constexpr std::string_view kSummaryReport = "Summary Report";

namespace summary {

#define VLTJC_SUMMARY_OPTION(Option, Field)                                                     \
  inline auto& Option(vlt::tables::JCLimitsRecord& definition) { return definition.Field; }    \
  inline const auto& Option(const vlt::tables::JCLimitsRecord& definition) { return definition.Field; }

VLTJC_SUMMARY_OPTION(summaryType, SUMMARYTYPE)              // "Summary Type": the report's letter
VLTJC_SUMMARY_OPTION(jobSelection, SELECTEDJOBS)            // "All Jobs" 0, "Range of Jobs" 1, "List of Jobs" 2
VLTJC_SUMMARY_OPTION(printActiveJobs, USEPRIORMONTHBUDGETS)
VLTJC_SUMMARY_OPTION(printInactiveJobs, SKIP)
VLTJC_SUMMARY_OPTION(printClosedJobs, PRINTAMOUNTS)
VLTJC_SUMMARY_OPTION(bondingReportJobsOnly, BONDINGFORMAT)  // "1": only jobs marked for the bonding report
VLTJC_SUMMARY_OPTION(customerSelection, SELECTEDREF)        // "All" 0, "Range" 1, "List" 2
VLTJC_SUMMARY_OPTION(jobDateKind, SELECTEDJOURNALS)         // 0 none, 1-11 the kind of job date
VLTJC_SUMMARY_OPTION(printForDepartment, NAMEFROM)          // blank or "All": every department
VLTJC_SUMMARY_OPTION(superintendentName, SuperintendentName)
VLTJC_SUMMARY_OPTION(selectDates, SELECTEDDATES)            // 1: ledger rows by transaction date
VLTJC_SUMMARY_OPTION(selectFiscalPeriods, SELECTEDFP)       // 1: ledger rows by fiscal period
VLTJC_SUMMARY_OPTION(includeCommittedCosts, ECJOURNAL)
VLTJC_SUMMARY_OPTION(monthAndYearFigures, GJOURNAL)  // "Include MTD && YTD" 1; with "YTD Based on Fiscal Year" 2
VLTJC_SUMMARY_OPTION(groupByClassification, PRINTNOTES)
VLTJC_SUMMARY_OPTION(includeChangeOrders, CRJOURNAL)
VLTJC_SUMMARY_OPTION(includeNotes, SJOURNAL)
VLTJC_SUMMARY_OPTION(orientation, ORIENTATION)            // 'P', 'L'
VLTJC_SUMMARY_OPTION(customWipListing, CUSTOMWIPLISTING)  // 1: "Work in Progress" prints the custom listing
VLTJC_SUMMARY_OPTION(costsFromUnpostedTimesheets, UDJOURNAL1)   // 0 no, 1 all batches, 2 non-repeating
VLTJC_SUMMARY_OPTION(costsFromUnpostedInvoices, UDJOURNAL2)     // the same for payables invoices
VLTJC_SUMMARY_OPTION(incomeFromUnpostedBillings, TYPEINCOME)    // the same for receivables billings
VLTJC_SUMMARY_OPTION(readabilityBars, COLORBARS)
VLTJC_SUMMARY_OPTION(barColor, BarColor)
VLTJC_SUMMARY_OPTION(colorCodingByStatus, COLORCODING)
VLTJC_SUMMARY_OPTION(sortByJobName, APJOURNAL)              // blended: "Sort by Job ID" 0, "Sort by Job Name" 1
VLTJC_SUMMARY_OPTION(overheadPercentages, NameTo)           // open jobs: twelve three-digit percents
VLTJC_SUMMARY_OPTION(fieldReportsAreCurrent, FIELDREPORTSCURRENT)
VLTJC_SUMMARY_OPTION(includePaidOutAmount, PRJOURNAL)       // "Comprehensive" only
VLTJC_SUMMARY_OPTION(estimatedTotalCost, TYPEE)  // "Comprehensive": "Calculate" 0, "User-Supplied" 1, "Use Total Budget" 2

#undef VLTJC_SUMMARY_OPTION

// A new summary definition (and Load Defaults): letter "A", active and
// inactive jobs, portrait, the default bar colour, owned by `userId`;
// everything else cleared.
void setSummaryDefaults(vlt::tables::JCLimitsRecord& definition, std::string_view userId);

}  // namespace summary

}  // namespace vltjc
