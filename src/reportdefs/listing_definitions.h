// The saved definitions of the four listings: the job listing ("Job
// Listing"), the cost-code and craft-code listing ("Code Listing"), job
// contract totals by classification ("Job Totals By Class") and equipment
// usage by job ("Equipment Usage by Job"), each a JCLimits row of its kind.
//
// The record's fields carry the analysis names, and the same field means
// different things in different kinds (SKIP is "Skip Printing of Inactive
// Jobs" in a job listing and "Include Inactive Jobs" in a totals
// definition). The accessors below name each kind's fields after the labels
// of its definition form; they return the field itself, so a form writes
// through them too. A kind's defaults are those of a new definition and of
// "Load Defaults", set on a cleared record.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/data/tables/jc_limits.h"
#include "reports/listings/code_listing.h"
#include "reports/listings/job_totals_by_class.h"

namespace vltjc {

#define VLTJC_LISTING_OPTION(Option, Field)                                                  \
  inline auto& Option(vlt::tables::JCLimitsRecord& definition) { return definition.Field; } \
  inline const auto& Option(const vlt::tables::JCLimitsRecord& definition) { return definition.Field; }

namespace job_listing {

inline constexpr std::string_view kKind = "Job Listing";

VLTJC_LISTING_OPTION(jobSelection, SELECTEDJOBS)            // "All" 0, "Range" 1, "List" 2
VLTJC_LISTING_OPTION(customerSelection, SELECTEDREF)        // "All" 0, "Range" 1, "List" 2
VLTJC_LISTING_OPTION(customerFrom, REFFROM)
VLTJC_LISTING_OPTION(customerTo, REFTO)
VLTJC_LISTING_OPTION(category, COMPLETEINPROCESS)           // blank all, "C", "R", "I", "N", "G"
VLTJC_LISTING_OPTION(billingType, BillingType)              // 0 all, 1 auto, 2 draw, 3 unit price, 4 T&M
VLTJC_LISTING_OPTION(newPageForEachNewJob, PAGINATEJOBS)
VLTJC_LISTING_OPTION(skipPrintingOfInactiveJobs, SKIP)
VLTJC_LISTING_OPTION(printOnlyJobsTaggedForClosing, JCJOURNAL)
VLTJC_LISTING_OPTION(skipPrintingOfClosedJobs, UNFINISHED)
VLTJC_LISTING_OPTION(printOrder, ORIENTATION)               // 'C' by job ID, 'D' by job name
VLTJC_LISTING_OPTION(sortCostCodes, SELECTEDAMOUNTS)        // 1 by code, 0 by description
VLTJC_LISTING_OPTION(orientation, JOBLIST)                  // first character 'P' or 'L'
VLTJC_LISTING_OPTION(addressAndPhoneNumber, TYPEL)
VLTJC_LISTING_OPTION(budget, SUPPRESSJOBNAME)
VLTJC_LISTING_OPTION(jobSiteInformation, TYPEM)
VLTJC_LISTING_OPTION(customerInformation, CRJOURNAL)
VLTJC_LISTING_OPTION(certificationInformation, TYPEG)
VLTJC_LISTING_OPTION(architectInformation, TYPES)
VLTJC_LISTING_OPTION(financingInformation, TYPEE)
VLTJC_LISTING_OPTION(notes, TYPEB)
VLTJC_LISTING_OPTION(userDefined, TYPEINCOME)
VLTJC_LISTING_OPTION(billingPhases, SJOURNAL)
VLTJC_LISTING_OPTION(warnOfUnassignedCostCodes, PRJOURNAL)
VLTJC_LISTING_OPTION(billingInformation, ECJOURNAL)
VLTJC_LISTING_OPTION(jobDateKind, SELECTEDJOURNALS)         // 0 none, 1-11 the kind of job date
VLTJC_LISTING_OPTION(jobDateFrom, JOURNALFROM)              // day numbers
VLTJC_LISTING_OPTION(jobDateTo, JOURNALTO)

void setDefaults(vlt::tables::JCLimitsRecord& definition, std::string_view userId);

}  // namespace job_listing

namespace code_listing {

inline constexpr std::string_view kKind = kCodeListing;

VLTJC_LISTING_OPTION(jobCostCodes, TYPEE)
VLTJC_LISTING_OPTION(workersCompCraftCodes, TYPEL)
VLTJC_LISTING_OPTION(generalLiabilityCraftCodes, TYPES)
VLTJC_LISTING_OPTION(certifiedPayrollCraftCodes, TYPEM)
VLTJC_LISTING_OPTION(listFormat, DETAILSUMMARY)             // "S" short, "D" comprehensive
VLTJC_LISTING_OPTION(sortOrder, PRINTORDER)                 // 'N' by code, 'G' by description
VLTJC_LISTING_OPTION(orientation, ORIENTATION)              // 'P', 'L'
VLTJC_LISTING_OPTION(selectCostCodes, SELECTEDCOSTCODES)
VLTJC_LISTING_OPTION(costCodeFrom, CostCodeFrom)
VLTJC_LISTING_OPTION(costCodeTo, CostCodeTo)
VLTJC_LISTING_OPTION(selectLiabilityCodes, SELECTEDACCOUNTS)
VLTJC_LISTING_OPTION(liabilityCodeFrom, AccountFrom)        // 8 characters used
VLTJC_LISTING_OPTION(liabilityCodeTo, AccountTo)
VLTJC_LISTING_OPTION(selectWorkersCompCodes, SELECTEDJOBS)
VLTJC_LISTING_OPTION(workersCompCodeFrom, JobFrom)          // 8 characters used
VLTJC_LISTING_OPTION(workersCompCodeTo, JobTo)
VLTJC_LISTING_OPTION(selectCertifiedCraftCodes, SELECTEDEQUIPMENT)
VLTJC_LISTING_OPTION(certifiedCraftCodeFrom, EQFROM)        // 8 characters used
VLTJC_LISTING_OPTION(certifiedCraftCodeTo, EQTO)

void setDefaults(vlt::tables::JCLimitsRecord& definition, std::string_view userId);

}  // namespace code_listing

namespace totals_by_class {

inline constexpr std::string_view kKind = kJobTotalsByClass;

VLTJC_LISTING_OPTION(fiscalYearEnding, DATETO)
VLTJC_LISTING_OPTION(includeInactiveJobs, SKIP)
VLTJC_LISTING_OPTION(includeClosedJobs, UNFINISHED)

void setDefaults(vlt::tables::JCLimitsRecord& definition, std::string_view userId);

}  // namespace totals_by_class

namespace equipment_usage {

inline constexpr std::string_view kKind = "Equipment Usage by Job";
// The readability bars' pale green (#d7ffd7), red in the low byte.
inline constexpr std::int32_t kDefaultBarColor = 14155735;

VLTJC_LISTING_OPTION(jobSelection, SELECTEDJOBS)            // "All Jobs" 0, "Range" 1, "List" 2
VLTJC_LISTING_OPTION(printClosedJobs, PRINTNOTES)
VLTJC_LISTING_OPTION(printInactiveJobs, UNFINISHED)
VLTJC_LISTING_OPTION(costCodeSelection, SELECTEDCOSTCODES)  // "All Cost Codes" 0, "Range" 1, "List" 2
VLTJC_LISTING_OPTION(equipmentSelection, SELECTEDEQUIPMENT) // "All Equipment" 0, "Range" 1, "List" 2
VLTJC_LISTING_OPTION(equipmentFrom, EQFROM)
VLTJC_LISTING_OPTION(equipmentTo, EQTO)
VLTJC_LISTING_OPTION(selectDates, SELECTEDDATES)
VLTJC_LISTING_OPTION(selectFiscalPeriods, SELECTEDFP)
VLTJC_LISTING_OPTION(readabilityBars, COLORBARS)
VLTJC_LISTING_OPTION(barColor, BarColor)
VLTJC_LISTING_OPTION(reportFormat, DETAILSUMMARY)           // "C" by cost code, "E" by equipment, "D" neither chosen
VLTJC_LISTING_OPTION(detailLevel, BONDINGFORMAT)            // "S" summary, "D" detail, blank neither chosen
VLTJC_LISTING_OPTION(orientation, ORIENTATION)              // 'P', 'L'

void setDefaults(vlt::tables::JCLimitsRecord& definition, std::string_view userId);

}  // namespace equipment_usage

#undef VLTJC_LISTING_OPTION

}  // namespace vltjc
