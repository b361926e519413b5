// The windows of the listing and summary definitions.
//
// The lists of saved formats, each the definitions list (definition_list.h)
// of its kind: BrowseJobListLimits ("Job Listing"), BrowseJCCodeListLimits
// ("Code Dictionary Listing", also opened from the cost-code dictionary's
// "&Print Cost Code Listing"), BrowseJobTotalsByClassLimits ("Job Totals by
// Classification"), BrowseEquipmentUsageByJobLimits ("Equipment Usage by
// Job") and BrowseJCSummaryLimits ("Job Summary Reports"). Close answers
// "completed", or "cancelled" when the list was opened to select. The
// equipment list prints a definition stored without a number as it is; the
// others number it first.
//
// Print of a summary definition fetches the definition whole, sets
// FIELDRPTPASSER from "Field Reports are Current" (1 only when that option is
// 1) and hands it to the summary server with its limit ID in REPORTFILTER; a
// definition deleted since the list was filled gives warning 35 ("JCLimits")
// and prints nothing.
//
// The forms and reports a list opens are found by name (jobs/procedures.h)
// where they are not the listings' own.
#pragma once

#include <cstdint>

#include "platform/runtime/result.h"

namespace vltjc {

void BrowseJobListLimits();
void BrowseJCCodeListLimits();
void BrowseJobTotalsByClassLimits();
void BrowseEquipmentUsageByJobLimits();
void BrowseJCSummaryLimits();

// Print of the summary list, by the definition's limit ID.
vlt::Result<void> printSummaryDefinition(std::uint32_t limitId);

}  // namespace vltjc
