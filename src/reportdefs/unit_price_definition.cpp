/*
 * Fills the fields that make a JCLimits record a unit-price definition, by one routine for a new
 * record and for one being reset, so both get the same values.
 */
#include "reportdefs/unit_price_definition.h"

#include "reportdefs/summary_definition.h"

namespace vltjc {

vlt::tables::JCLimitsRecord newUnitPriceDefinition(std::string_view userId) {
  vlt::tables::JCLimitsRecord definition{};
  setUnitPriceDefaults(definition, userId);
  return definition;
}

void setUnitPriceDefaults(vlt::tables::JCLimitsRecord& definition, std::string_view userId) {
  definition.USERID = userId;
  definition.REPORT = kUnitPriceReport;
  summary::summaryType(definition) = "L";
  definition.PAGINATEJOBS = 1;
  definition.ManagerName = "All";
  definition.SuperintendentName = "All";
}

}  // namespace vltjc
