/*
 * Fills a JCLimits record with the listing's starting values. newChangeOrderListing() starts from
 * an empty record, sets the defaults, names "All" for both managers and then runs the same
 * completion the form runs whenever it opens a definition.
 */
#include "changeorders/co_listing_definition.h"

namespace vltjc {

using vlt::tables::JCLimitsRecord;

void setChangeOrderListingDefaults(JCLimitsRecord& definition, std::string_view userId) {
  definition.REPORT = kChangeOrderListing;
  definition.DETAILSUMMARY = "D";
  internalStatus(definition) = approvedStatus(definition) = 1;
  pendingStatus(definition) = rejectedStatus(definition) = 1;
  definition.USERID = userId;
}

JCLimitsRecord newChangeOrderListing(std::string_view userId) {
  JCLimitsRecord definition{};
  setChangeOrderListingDefaults(definition, userId);
  definition.ManagerName = "All";
  definition.SuperintendentName = "All";
  completeChangeOrderListing(definition);
  return definition;
}

void completeChangeOrderListing(JCLimitsRecord& definition) {
  // Both 0 and a blank count as unset, so either one becomes 'C'; a letter already chosen stays.
  if (definition.PRINTORDER == 0 || definition.PRINTORDER == ' ') definition.PRINTORDER = co_listing_order::ChangeOrderID;
  if (definition.ORIENTATION == 0 || definition.ORIENTATION == ' ') definition.ORIENTATION = 'P';
  if (definition.ManagerName.empty()) definition.ManagerName = "All";
  if (definition.SuperintendentName.empty()) definition.SuperintendentName = "All";
}

bool detailFormat(const JCLimitsRecord& definition) { return definition.DETAILSUMMARY == "D"; }

}  // namespace vltjc
