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
// The forms of the four listings' definitions, each on the definition-form
// base (limits_form_base.h) with its kind's fields, defaults and rules:
//   - UpdateJobListLimits: jobs by ID or, in "By Job Name" print order, by
//     the names of the range's jobs (the definition keeps their IDs; a name
//     no job has opens the job list); customers; managers; "Category" and
//     "Billing Type"; the parts of a job it prints, with "&Select All",
//     "&Deselect All" and "&Budget Only"; "Sort Cost Codes" only with
//     "Budget"; the job dates;
//   - UpdateJCCodeListLimits: the four dictionaries, each included or not,
//     its codes limited to a range or not (a dictionary left out offers no
//     range, and one left out of a stored definition limits none of its
//     codes); each end of a range described beside it (blank for a code the
//     dictionary lacks); craft codes are their first 8 characters;
//   - UpdateJobTotalsByClassLimits: the fiscal year's end and whether
//     inactive and closed jobs are included;
//   - UpdateEquipmentUsageByJobLimits: jobs, cost codes and equipment each
//     "All", "Range" or "List" (the range and the list button shown by the
//     choice), transaction dates and fiscal periods, managers, readability
//     bars, report format, detail level and orientation. Equipment IDs are
//     taken as typed.
// OK dates the definition. Save and Print runs the kind's report; the job
// listing's and the equipment usage's, and the two lists' prints, are
// found by name (jobs/procedures.h).
#pragma once

#include <cstdint>

#include "platform/runtime/result.h"

namespace vltjc {

void BrowseJobListLimits();
void BrowseJCCodeListLimits();
void BrowseJobTotalsByClassLimits();
void BrowseEquipmentUsageByJobLimits();
void BrowseJCSummaryLimits();

void UpdateJobListLimits();
void UpdateJCCodeListLimits();
void UpdateJobTotalsByClassLimits();
void UpdateEquipmentUsageByJobLimits();

// Print of the summary list, by the definition's limit ID.
vlt::Result<void> printSummaryDefinition(std::uint32_t limitId);

}  // namespace vltjc
