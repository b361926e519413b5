/*
 * Fills worksheet definitions with their starting values. A new one is a zeroed record that takes
 * the defaults first and then "All" for blank manager names; completeFieldReport leaves names
 * already present alone, so it can also run on stored definitions.
 */
#include "fieldreports/field_report_definition.h"

namespace vltjc {

using vlt::tables::JCLimitsRecord;

void setFieldReportDefaults(JCLimitsRecord& definition, std::string_view userId) {
  definition.REPORT = kFieldReport;
  definition.TYPEL = definition.TYPEM = definition.TYPES = 1;
  definition.TYPEE = definition.TYPEG = definition.TYPEB = 1;
  definition.USEPRIORMONTHBUDGETS = 1;
  definition.PAGINATEJOBS = 1;
  definition.ACTIVITYSTATUS = "A";
  definition.USERID = userId;
}

JCLimitsRecord newFieldReport(std::string_view userId) {
  JCLimitsRecord definition{};
  setFieldReportDefaults(definition, userId);
  completeFieldReport(definition);
  return definition;
}

void completeFieldReport(JCLimitsRecord& definition) {
  if (definition.ManagerName.empty()) definition.ManagerName = "All";
  if (definition.SuperintendentName.empty()) definition.SuperintendentName = "All";
}

}  // namespace vltjc
