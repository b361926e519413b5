// The windows of the unit-price definitions ("Unit Price Report"):
//
// BrowseJCUnitLimits, "Unit Price Report": the definitions list
// (reportdefs/definition_list.h) of the kind, its favourites captioned "J/C
// Unit Price Report", printing through the unit-price server
// (reportdefs/unit_price_server.h) with the highlighted definition read
// again by its limit ID.
//
// UpdateJCUnitLimits: the definition form, on GLOBALREQUEST 1, 2, 3 or 6.
#pragma once

namespace vltjc {

void BrowseJCUnitLimits();
void UpdateJCUnitLimits();

}  // namespace vltjc
