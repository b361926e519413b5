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
  static constexpr DefinitionListKind kAnalysisList{
      .kind = kAnalysisReport,
      .title = "Job Analysis Reports",
      .procedure = "BrowseJCAnalysisLimits",
      .helpTopic = "html/JC_Analysis_Reports.htm",
      .favouriteCaption = "J/C Analysis Report",
      .form = &UpdateJCAnalysisLimits,
      .print = nullptr,
      .opening = &mendAnalysisManagers,
      .printDefinition = &printAnalysisDefinition,
      .noticeIcon = vlt::ui::Icon::Exclamation,
  };
  runDefinitionList(kAnalysisList);
}

}  // namespace vltjc
