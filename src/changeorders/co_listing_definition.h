// A change-order listing definition: a JCLimits row of the kind "Change
// Order Listing" and the LIMLIST rows of its job and customer lists and its
// user-defined criteria.
//
// Where a field's name says something else in this kind, the accessors below
// name it after the option the definition form shows: includeInactive(JCL)
// is JCL.PRINTAMOUNTS, byBillingPhase(JCL) is JCL.SUPPRESSJOBNAME. They
// return the field itself, so the form writes through them too. The job,
// customer and date ranges, the manager choices, the format ("D"/"S"), the
// new-page option, the orientation, the title, the owner and the lock keep
// their own field names.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/data/tables/jc_limits.h"

namespace vltjc {

inline constexpr std::string_view kChangeOrderListing = "Change Order Listing";
// The favourite's caption of this kind.
inline constexpr std::string_view kChangeOrderListingCaption = "J/C Change Order Listing";

// The sort orders (JCL.PRINTORDER).
namespace co_listing_order {
inline constexpr std::uint8_t ChangeOrderID = 'C';
inline constexpr std::uint8_t OriginationDate = 'O';
inline constexpr std::uint8_t Description = 'D';
inline constexpr std::uint8_t Status = 'S';
}  // namespace co_listing_order

#define VLTJC_CO_LISTING_OPTION(Option, Field)                                                 \
  inline auto& Option(vlt::tables::JCLimitsRecord& definition) { return definition.Field; }   \
  inline const auto& Option(const vlt::tables::JCLimitsRecord& definition) { return definition.Field; }

VLTJC_CO_LISTING_OPTION(includeInactive, PRINTAMOUNTS)        // "Include Inactive Jobs"
VLTJC_CO_LISTING_OPTION(includeClosed, PRINTNOTES)            // "Include Closed Jobs"
VLTJC_CO_LISTING_OPTION(internalStatus, TYPEL)                // "Status": the four boxes
VLTJC_CO_LISTING_OPTION(approvedStatus, TYPEM)
VLTJC_CO_LISTING_OPTION(pendingStatus, TYPES)
VLTJC_CO_LISTING_OPTION(rejectedStatus, TYPEE)
VLTJC_CO_LISTING_OPTION(byBillingPhase, SUPPRESSJOBNAME)      // "Sort && Subtotal by Billing Phase"
VLTJC_CO_LISTING_OPTION(includeChangeOrderDescription, APJOURNAL)// "Include Change Order Description"
VLTJC_CO_LISTING_OPTION(includeChangeOrderNotes, SJOURNAL)   // "Include Change Order Notes"
VLTJC_CO_LISTING_OPTION(includeCostDetailDescription, CRJOURNAL)  // "Include Cost Detail Description"

#undef VLTJC_CO_LISTING_OPTION

// The values a new definition, and one reset by "Load Defaults", takes on top
// of a cleared record: the kind, the detail format, the four statuses and the
// owner. The form adds "All" for both managers, and change-order ID order and
// portrait whenever it opens a definition without them.
void setChangeOrderListingDefaults(vlt::tables::JCLimitsRecord& definition, std::string_view userId);
vlt::tables::JCLimitsRecord newChangeOrderListing(std::string_view userId);

// A definition as the form opens it: blank sort order and orientation become
// change-order ID order and portrait, blank manager names "All".
void completeChangeOrderListing(vlt::tables::JCLimitsRecord& definition);

// The detail format ("D"); anything else prints the summary.
bool detailFormat(const vlt::tables::JCLimitsRecord& definition);

}  // namespace vltjc
