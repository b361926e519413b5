// The short-lived definitions a universal run prints its reports through.
//
// For each report of its batch the universal run builds a definition of the
// report's own kind from the universal definition: the universal title and
// date, the report's letter, a job selection, and the family's options taken
// from the universal options or set to fixed values; every other field stays
// cleared, so such a definition never limits groups, cost codes or
// customers, and an analysis leaves out inactive and closed jobs.
//
// The job selection: when the universal definition separates its reports by
// job, "Range" with the group's job as first and last job; otherwise the
// universal choice, with its first and last job for "Range" (the run copies
// the job list of a "List" choice as rows of its own).
//
// These build the record only; the run inserts it, lets the report read it
// and deletes it. `today` is the effective date of a bonding report or the
// receivables job status when the universal definition limits no dates.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_limits.h"
#include "reportdefs/universal_codes.h"

namespace vltjc {

// A summary, analysis, bonding or detail report (the JCLimits families).
vlt::tables::JCLimitsRecord temporaryJobCostDefinition(const vlt::tables::APLimitsRecord& universal,
                                                       const UniversalCode& report, std::string_view groupJob,
                                                       std::int32_t today);

// The payables history or subcontract status.
vlt::tables::APLimitsRecord temporaryPayablesDefinition(const vlt::tables::APLimitsRecord& universal,
                                                        const UniversalCode& report, std::string_view groupJob);

// The receivables history or job status.
vlt::tables::ARLIMITSRecord temporaryReceivablesDefinition(const vlt::tables::APLimitsRecord& universal,
                                                           const UniversalCode& report, std::string_view groupJob,
                                                           std::int32_t today);

}  // namespace vltjc
