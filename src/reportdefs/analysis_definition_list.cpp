#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_definition_windows.h"
#include "reportdefs/analysis_print_handoff.h"
#include "reportdefs/definition_list.h"
#include "reportdefs/manager_name_repair.h"

namespace vltjc {

namespace {

vlt::Result<void> mendAnalysisManagers() {
  const vlt::Result<int> mended = repairAnalysisManagerNames();
  if (!mended) return mended.error();
  return {};
}

}  // namespace

void BrowseJCAnalysisLimits() {
  static constexpr DefinitionListKind kAnalysisList{kAnalysisReport,
                                                    "Job Analysis Reports",
                                                    "BrowseJCAnalysisLimits",
                                                    "html/JC_Analysis_Reports.htm",
                                                    "J/C Analysis Report",
                                                    &UpdateJCAnalysisLimits,
                                                    nullptr,
                                                    &mendAnalysisManagers,
                                                    &printAnalysisDefinition};
  runDefinitionList(kAnalysisList);
}

}  // namespace vltjc
