/*
 * Describes the list of analysis definitions as one constant set of texts and function pointers
 * and passes it to the shared list runner, which reaches the form and the printing through those
 * pointers.
 */
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_definition_windows.h"
#include "reportdefs/analysis_print_handoff.h"
#include "reportdefs/definition_list.h"

namespace vltjc {

void BrowseJCAnalysisLimits() {
  static constexpr DefinitionListKind kAnalysisList{
      .kind = kAnalysisReport,
      .title = "Job Analysis Reports",
      .procedure = "BrowseJCAnalysisLimits",
      .helpTopic = "html/JC_Analysis_Reports.htm",
      .favouriteCaption = "J/C Analysis Report",
      .form = &UpdateJCAnalysisLimits,
      .print = nullptr,
      .printDefinition = &printAnalysisDefinition,
      .noticeIcon = vlt::ui::Icon::Exclamation,
  };
  runDefinitionList(kAnalysisList);
}

}  // namespace vltjc
