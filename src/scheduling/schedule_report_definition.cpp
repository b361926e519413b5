/*
 * Builds and resets the JCLimits record that describes a critical path report. Both public
 * functions end in setCriticalPathDefaults, so a new definition and a reloaded one get the same
 * values.
 */
#include "scheduling/schedule_report_definition.h"

#include <string>

namespace vltjc {

using vlt::tables::JCLimitsRecord;

namespace {

void setCriticalPathDefaults(JCLimitsRecord& definition, std::string_view userId, std::int32_t today) {
  definition.USERID = userId;
  definition.REPORT = kCriticalPathReport;
  definition.MODIFYDATE = today;
  definition.ANALYSISTYPE = schedule_chart_type::Network;
  definition.PAGINATEJOBS = kLetterPaper;
  definition.ORIENTATION = 'L';
}

}  // namespace

JCLimitsRecord newCriticalPathDefinition(std::string_view userId, std::int32_t today) {
  JCLimitsRecord definition{};
  setCriticalPathDefaults(definition, userId, today);
  return definition;
}

void loadCriticalPathDefaults(JCLimitsRecord& definition, std::string_view userId, std::int32_t today) {
  // Title and ID are copied out before the record is replaced, and the defaults go on last because
  // clearing would wipe them.
  const std::string title = definition.ReportTitle.str();
  const auto id = definition.LimitID;
  definition = JCLimitsRecord{};
  definition.ReportTitle = title;
  definition.LimitID = id;
  setCriticalPathDefaults(definition, userId, today);
}

}  // namespace vltjc
