// An analysis definition: a JCLimits row of the kind "Analysis Report" and
// the LIMLIST rows of its list-type selections.
//
// The record's fields carry the analysis meaning in their names where they
// can (JCL.SELECTEDJOBS, JCL.JobFrom); where a field's name says something
// else, the option accessors below name it after the option the form shows:
// includeInactiveJobs(JCL) is JCL.SKIP, department(JCL) is JCL.NAMEFROM.
// They return the field itself, so a form writes through them too.
//
// A range keeps its values when its choice is "All" or "List": the choice
// alone says which selection is in force. A list choice's values are LIMLIST
// rows owned by "JCLimits" and the definition's limit ID.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/data/tables/jc_limits.h"

namespace vltjc {

inline constexpr std::string_view kAnalysisReport = "Analysis Report";
// LL.TableName of the list rows of every JCLimits definition.
inline constexpr std::string_view kLimitsOwner = "JCLimits";
// 0xD7FFD7, a pale green.
inline constexpr std::int32_t kDefaultBarColor = 14155735;

// LL.LimitType of the list rows of an analysis definition.
namespace list_type {
inline constexpr std::string_view Jobs = "JobID";             // job ID in LL.StringValue
inline constexpr std::string_view Customers = "CustomerID";   // customer ID in LL.NumericValue
inline constexpr std::string_view CostCodes = "CostCode";     // cost code in LL.StringValue
inline constexpr std::string_view JobUserDefined = "JCHeaderUD";      // field 1-15, value
inline constexpr std::string_view CustomerUserDefined = "ARCustUD";  // the same for customers
inline constexpr std::string_view Equipment = "EquipmentID";        // equipment ID in LL.StringValue
inline constexpr std::string_view EquipmentUserDefined = "EQHeaderUD";  // field 1-15 of a machine, value
}  // namespace list_type

// Values of the "All", "Range", "List" choices (jobs, customers, cost codes).
inline constexpr std::uint8_t kSelectAll = 0;
inline constexpr std::uint8_t kSelectRange = 1;
inline constexpr std::uint8_t kSelectList = 2;

// The values a new definition, and one reset by "Load Defaults", takes on
// top of a cleared record: all six cost types, kind "Analysis Report", report
// format "A" in cost-code order and detail, inactive jobs included, the
// owner, the bar colour. The orientation stays 0, which prints as portrait.
void setAnalysisDefaults(vlt::tables::JCLimitsRecord& definition, std::string_view userId);
vlt::tables::JCLimitsRecord newAnalysisDefinition(std::string_view userId);

// "Select Groups:" is a text tested as the number 1.
bool groupsSelected(const vlt::tables::JCLimitsRecord& definition);
// "Print for Department": blank or "All" is every department.
bool limitsDepartment(const vlt::tables::JCLimitsRecord& definition);

// Calls `each` for the definition's list rows of one type in key order, or of
// every type when `type` is empty. A table that cannot be opened or read ends
// the walk. `each` sees the thread's LIMLIST buffer.
void forEachListRow(std::uint32_t limitId, std::string_view type,
                    const std::function<void(const vlt::tables::LIMLISTRecord&)>& each);

// ---- the options by the names the form gives them --------------------------

#define VLTJC_ANALYSIS_OPTION(Option, Field)                                                     \
  inline auto& Option(vlt::tables::JCLimitsRecord& definition) { return definition.Field; }     \
  inline const auto& Option(const vlt::tables::JCLimitsRecord& definition) { return definition.Field; }

VLTJC_ANALYSIS_OPTION(reportFormat, ANALYSISTYPE)              // the letter
VLTJC_ANALYSIS_OPTION(jobDateKind, SELECTEDJOURNALS)           // 0 none, 1-11 the kind of job date
VLTJC_ANALYSIS_OPTION(firstJobDate, JOURNALFROM)               // day numbers
VLTJC_ANALYSIS_OPTION(lastJobDate, JOURNALTO)
VLTJC_ANALYSIS_OPTION(burdenPercent, AMOUNTFROM)               // format "K"
VLTJC_ANALYSIS_OPTION(customerSelection, SELECTEDREF)          // all, range, list
VLTJC_ANALYSIS_OPTION(firstCustomer, REFFROM)
VLTJC_ANALYSIS_OPTION(lastCustomer, REFTO)
VLTJC_ANALYSIS_OPTION(jobSelection, SELECTEDJOBS)
VLTJC_ANALYSIS_OPTION(newPageForEachJob, PAGINATEJOBS)
VLTJC_ANALYSIS_OPTION(costCodeSelection, SELECTEDCOSTCODES)
VLTJC_ANALYSIS_OPTION(excludeInactiveCostCodes, TYPEINCOME)
VLTJC_ANALYSIS_OPTION(separateInsuranceAndFees, SELECTEDACCOUNTS)  // format "M"
VLTJC_ANALYSIS_OPTION(insuranceAndFeesFrom, AccountFrom)
VLTJC_ANALYSIS_OPTION(insuranceAndFeesTo, AccountTo)
VLTJC_ANALYSIS_OPTION(fieldReportsAreCurrent, FIELDREPORTSCURRENT)
VLTJC_ANALYSIS_OPTION(printOrder, PRINTORDER)                  // 'N' cost code, 'G' group code
VLTJC_ANALYSIS_OPTION(printChangeOrderDetail, CHANGEORDERDETAIL)
VLTJC_ANALYSIS_OPTION(detailLevel, DETAILSUMMARY)              // "D" detail, "S" summary
VLTJC_ANALYSIS_OPTION(activityHasOccurredSince, ACTIVITYDATE)  // 0: no activity limit
VLTJC_ANALYSIS_OPTION(projectedOverrunAmount, PROJECTEDOVERRUNAMOUNT)
VLTJC_ANALYSIS_OPTION(projectedOverrunPercent, PROJECTEDOVERRUNPERCENT)
VLTJC_ANALYSIS_OPTION(costToDateExceeds, CTDEXCEPTION)         // 0: no such exception
VLTJC_ANALYSIS_OPTION(unfinishedOnly, UNFINISHED)
VLTJC_ANALYSIS_OPTION(includeInactiveJobs, SKIP)
VLTJC_ANALYSIS_OPTION(includeClosedJobs, PRINTAMOUNTS)
VLTJC_ANALYSIS_OPTION(orientation, ORIENTATION)                // 'P', 'L'; 0 prints as portrait
VLTJC_ANALYSIS_OPTION(grandTotalsOnSeparatePage, SJOURNAL)
VLTJC_ANALYSIS_OPTION(extendedFooters, CRJOURNAL)
VLTJC_ANALYSIS_OPTION(includePayrollAmounts, PRJOURNAL)
VLTJC_ANALYSIS_OPTION(extendedHeaders, JCJOURNAL)
// 0 include, else exclude the groups.
VLTJC_ANALYSIS_OPTION(excludeGroups, GJOURNAL)
// The burden cost types of formats "K" and "L" (1 L, 2 M, 4 S, 8 E, 16 G,
// 32 B), set up in "Burden Setup"; 0 = no burden line.
VLTJC_ANALYSIS_OPTION(burdenCostTypes, BurdenCostTypes)
VLTJC_ANALYSIS_OPTION(includeCommittedCosts, ECJOURNAL)
VLTJC_ANALYSIS_OPTION(unpostedTimesheets, UDJOURNAL1)          // 0 no, 1 all, 2 non-repeating batches
VLTJC_ANALYSIS_OPTION(unpostedInvoices, UDJOURNAL2)
VLTJC_ANALYSIS_OPTION(useBudgetForProjectedCost, UDJOURNAL1TEXT)  // "1" when ticked
VLTJC_ANALYSIS_OPTION(department, NAMEFROM)
VLTJC_ANALYSIS_OPTION(userDefinedHeading, NameTo)              // format "U"
VLTJC_ANALYSIS_OPTION(includeNotes, PRINTNOTES)
VLTJC_ANALYSIS_OPTION(userDefinedColumns, JOBLIST)             // format "U"
VLTJC_ANALYSIS_OPTION(summaryByCostType, COSTTYPESUMMARY)
VLTJC_ANALYSIS_OPTION(forceSubcontracts, COMMITTEDCOSTSUMMARY)
VLTJC_ANALYSIS_OPTION(readabilityBars, COLORBARS)
VLTJC_ANALYSIS_OPTION(jobBillingType, BillingType)             // 0 all, 1-4 one billing type
VLTJC_ANALYSIS_OPTION(colorCodingByStatus, COLORCODING)

#undef VLTJC_ANALYSIS_OPTION

}  // namespace vltjc
