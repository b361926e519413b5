/*
 * Gives a JCLimits record the starting values of a summary definition; fields not named here keep
 * what they held, so start from a cleared record.
 */
#include "reportdefs/summary_definition.h"

#include "reportdefs/analysis_definition.h"

namespace vltjc::summary {

void setSummaryDefaults(vlt::tables::JCLimitsRecord& definition, std::string_view userId) {
  definition.REPORT = kSummaryReport;
  definition.KindFlag = 'A';
  summaryType(definition) = "A";
  printInactiveJobs(definition) = 1;
  printActiveJobs(definition) = 1;
  definition.USERID = userId;
  orientation(definition) = 'P';
  barColor(definition) = kDefaultBarColor;
}

}  // namespace vltjc::summary
