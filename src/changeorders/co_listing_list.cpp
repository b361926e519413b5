/*
 * Shows the saved change-order listing definitions through the shared definition list, which gets
 * one constant record: the report kind, the captions and window names, the help page, and the
 * procedures to call for editing and printing a definition.
 */
#include "changeorders/co_listing_definition.h"
#include "changeorders/co_listing_report.h"
#include "changeorders/co_listing_windows.h"
#include "reportdefs/definition_list.h"

namespace vltjc {

void BrowseChangeOrderListLimits() {
  static constexpr DefinitionListKind kListingList{kChangeOrderListing,
                                                   "Change Order Listing",
                                                   "BrowseChangeOrderListLimits",
                                                   "html/JC_Change_Order_Listing.htm",
                                                   kChangeOrderListingCaption,
                                                   &UpdateChangeOrderListLimits,
                                                   &PrintChangeOrderListing};
  runDefinitionList(kListingList);
}

}  // namespace vltjc
