#include "reportdefs/analysis_definition.h"

namespace vltjc {

using vlt::tables::JCLimitsRecord;

void setAnalysisDefaults(JCLimitsRecord& definition, std::string_view userId) {
  definition.TYPEL = definition.TYPEM = definition.TYPES = 1;
  definition.TYPEE = definition.TYPEG = definition.TYPEB = 1;
  definition.REPORT = kAnalysisReport;
  definition.KindFlag = 'A';
  definition.PRINTORDER = 'N';
  definition.ANALYSISTYPE = 'A';
  definition.DETAILSUMMARY = "D";
  definition.SKIP = 1;
  definition.USERID = userId;
  definition.BarColor = kDefaultBarColor;
}

JCLimitsRecord newAnalysisDefinition(std::string_view userId) {
  JCLimitsRecord definition{};
  setAnalysisDefaults(definition, userId);
  return definition;
}

bool groupsSelected(const JCLimitsRecord& definition) { return definition.SELECTEDGROUPS == "1"; }

bool limitsDepartment(const JCLimitsRecord& definition) {
  return !definition.NAMEFROM.empty() && definition.NAMEFROM != "All";
}

}  // namespace vltjc
