// A detail listing definition: a JCLimits row of the kind "Job Detail
// Listing" and the LIMLIST rows of its list-type selections.
//
// The option accessors below name a field after the label the form shows
// for it in this kind (includeReceipts(JCL) is JCL.SUPPRESSJOBNAME). They
// return the field itself, so a form writes through them too.
//
// Every limit counts only under its switch; the readers below say when a
// dependent field is in force so that no caller tests the raw fields.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/data/tables/jc_limits.h"

namespace vltjc::detail_listing {

inline constexpr std::string_view kDetailListing = "Job Detail Listing";

// The values a new definition, and one reset by "Load Defaults", takes on top
// of a cleared record: the kind, all six cost types and income, billing and
// profit, transaction amounts, format "D", the six standard journal boxes,
// dates by transaction date, the owner and the bar colour. Orientation,
// manager and superintendent stay blank until the form stores them (blank
// orientation prints portrait, a blank name with number 0 restricts nothing).
void setDetailListingDefaults(vlt::tables::JCLimitsRecord& definition, std::string_view userId);
vlt::tables::JCLimitsRecord newDetailListingDefinition(std::string_view userId);

// ---- rules between fields ----------------------------------------------------

// Group codes filter lines only when "Select Groups:" is "1" and the list is
// not blank; the include/exclude choice counts only then.
bool detailGroupsInForce(const vlt::tables::JCLimitsRecord& definition);
// The job-date range counts only for a job-date kind 1 to 11.
bool jobDateLimitInForce(const vlt::tables::JCLimitsRecord& definition);
// The journal-ID boxes count only when "Selected Journal IDs:" is checked.
bool journalIdsInForce(const vlt::tables::JCLimitsRecord& definition);
// The by-employee formats ("E", "e") take labour lines only, whatever the
// cost-type and income boxes hold, and alone read "New Page for Each
// Employee".
bool detailByEmployee(const vlt::tables::JCLimitsRecord& definition);
bool newPageForEachEmployeeInForce(const vlt::tables::JCLimitsRecord& definition);
// The daily format ("A" and every letter the gatherer does not print) does
// not use "Detail Sorting".
bool detailSortingInForce(const vlt::tables::JCLimitsRecord& definition);
// The letters the detail gatherer prints: "D", "L", "S", "E", "e" (compared
// in upper case); every other letter is the daily listing's.
bool printedByDetailGatherer(const vlt::tables::JCLimitsRecord& definition);

// ---- definitions saved before the by-employee letters existed ----------------
// Such a definition carries 1 in PAGINATEJOBS to mean a listing by employee.

// The form opening such a definition shows "Detail by Employee": "E", flag
// cleared; true when it changed anything (the next save stores both).
bool convertLegacyOnOpen(vlt::tables::JCLimitsRecord& definition);
// The list and the form, before saving for printing: "E" whenever the flag
// is not 0 (the flag itself is left for the listing to clear). True when it
// changed the letter, so the caller has something to save.
bool convertLegacyBeforePrint(vlt::tables::JCLimitsRecord& definition);
// The listing reading such a definition keeps its level of detail: "S"
// becomes "e" (summary by employee), any other letter "E"; the flag is
// cleared. True when it changed anything (the caller saves the row).
bool convertLegacyForListing(vlt::tables::JCLimitsRecord& definition);

// ---- the options by the names the form gives them --------------------------

#define VLTJC_DETAIL_OPTION(Option, Field)                                                      \
  inline auto& Option(vlt::tables::JCLimitsRecord& definition) { return definition.Field; }     \
  inline const auto& Option(const vlt::tables::JCLimitsRecord& definition) { return definition.Field; }

VLTJC_DETAIL_OPTION(printClosedJobs, PRINTNOTES)
VLTJC_DETAIL_OPTION(printInactiveJobs, UNFINISHED)
VLTJC_DETAIL_OPTION(income, TYPEINCOME)
VLTJC_DETAIL_OPTION(categoryToInclude, COMPLETEINPROCESS)          // blank: all categories
VLTJC_DETAIL_OPTION(selectGroups, SELECTEDGROUPS)                  // "1" when checked
VLTJC_DETAIL_OPTION(excludeSelectedGroups, CHANGEORDERDETAIL)      // 0 include, 1 exclude
VLTJC_DETAIL_OPTION(detailJobDates, SELECTEDAMOUNTS)                     // 0 none, 1-11 the kind
VLTJC_DETAIL_OPTION(firstDetailJobDate, AMOUNTFROM)                      // day numbers
VLTJC_DETAIL_OPTION(lastDetailJobDate, AMOUNTTO)
VLTJC_DETAIL_OPTION(detailReportFormat, DETAILSUMMARY)             // D L S E e A
VLTJC_DETAIL_OPTION(detailOrientation, ORIENTATION)                // 'P', 'L'; 0 prints portrait
VLTJC_DETAIL_OPTION(printBudgetInfo, SELECTEDEQUIPMENT)
VLTJC_DETAIL_OPTION(includeReceipts, SUPPRESSJOBNAME)
VLTJC_DETAIL_OPTION(includeOpenPurchaseOrders, ACTIVITYSTATUS)     // "1" checked, "0" not
VLTJC_DETAIL_OPTION(wrapLongDescriptionLines, FIELDREPORTSCURRENT)
VLTJC_DETAIL_OPTION(newPageForEachEmployee, PROJECTEDOVERRUNPERCENT)  // 0/1
VLTJC_DETAIL_OPTION(printTotalsForCostCodeSets, CTDEXCEPTION)         // 0/1
VLTJC_DETAIL_OPTION(printBillingAndProfit, SKIP)
VLTJC_DETAIL_OPTION(printTransactionAmounts, PRINTAMOUNTS)
VLTJC_DETAIL_OPTION(printFullNameInDescription, PRINTORDER)        // '1' when checked
VLTJC_DETAIL_OPTION(printCodesWithNoTransactions, USEPRIORMONTHBUDGETS)
VLTJC_DETAIL_OPTION(detailReadabilityBars, COLORBARS)
VLTJC_DETAIL_OPTION(detailBarColor, BarColor)                      // below 1: none
VLTJC_DETAIL_OPTION(detailColorCoding, COLORCODING)
VLTJC_DETAIL_OPTION(separateOvertimeAndPremiumTime, CRJOURNAL)
VLTJC_DETAIL_OPTION(hideQuantityTotals, COMMITTEDCOSTSUMMARY)
VLTJC_DETAIL_OPTION(detailSorting, BONDINGFORMAT)                  // N 1 2 3 4, or blank
VLTJC_DETAIL_OPTION(costsFromUnpostedTimesheets, SELECTMANAGER)    // 0 no, 1 all, 2 non-repeating
VLTJC_DETAIL_OPTION(costsFromUnpostedInvoices, SELECTSUPERVISOR)
VLTJC_DETAIL_OPTION(printForDepartment, NAMEFROM)                  // blank or "All": every one
VLTJC_DETAIL_OPTION(limitDatesBy, BONDINGSORT)                     // "T" transaction, "P" posting
VLTJC_DETAIL_OPTION(printTransactionNotes, PRINTTRANSACTIONNOTES)

#undef VLTJC_DETAIL_OPTION

}  // namespace vltjc::detail_listing
