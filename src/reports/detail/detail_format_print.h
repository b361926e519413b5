// Printing a saved detail listing format from its list or its form.
//
// The listing runs by the format letter, in upper case: "D", "L", "S" and
// "E" (so "e" too) go to the gatherer PRINTJCDETAILBUILD, which hands them to
// their printer; every other letter to the daily listing PrintJCDetailByDay.
// Both read the definition whose limit ID REPORTFILTER holds.
//
// Before a print the format is saved with a legacy by-employee flag turned
// into "E" - unless it is locked by another of the company's users: such a
// format is never written, and the listing prints it as stored.
#pragma once

#include <cstdint>

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/result.h"

namespace vltjc::detail_listing {

// Runs the listing of the definition's letter (REPORTFILTER already set).
void runDetailListing(const vlt::tables::JCLimitsRecord& definition);

// The list's Print of the stored format `limitId`, for the signed-on user.
// An error (nothing printed) when the format cannot be read or saved.
vlt::Result<void> printDetailFormat(std::uint32_t limitId);

}  // namespace vltjc::detail_listing
