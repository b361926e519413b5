// A unit-price definition: a JCLimits row of the kind "Unit Price Report",
// which the unit-price server runs by its report type (JCL.SUMMARYTYPE):
// "L" the labour report, "E" the equipment one.
//
// newUnitPriceDefinition gives a new definition as its form starts one: the
// user as owner, the labour report, a new page for each job, every project
// manager and superintendent ("All"). setUnitPriceDefaults sets those values
// on a cleared record (Load Defaults keeps its limit ID and title).
#pragma once

#include <string_view>

#include "platform/data/tables/jc_limits.h"

namespace vltjc {

inline constexpr std::string_view kUnitPriceReport = "Unit Price Report";

vlt::tables::JCLimitsRecord newUnitPriceDefinition(std::string_view userId);
void setUnitPriceDefaults(vlt::tables::JCLimitsRecord& definition, std::string_view userId);

}  // namespace vltjc
