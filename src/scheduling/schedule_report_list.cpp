/*
 * Opens the list of saved critical path reports by describing it to the shared definition list,
 * which gets its row kind, texts, edit form and print routine from one constant.
 */
#include "reportdefs/definition_list.h"
#include "scheduling/network_diagram_report.h"
#include "scheduling/schedule_report_definition.h"
#include "scheduling/schedule_report_windows.h"

namespace vltjc {

void BrowseCPSLimits() {
  // Static storage keeps the description valid after this function returns.
  static constexpr DefinitionListKind kScheduleReportList{
      .kind = kCriticalPathReport,
      .title = "Critical Path Scheduling Reports",
      .procedure = "BrowseCPSLimits",
      .helpTopic = "html/JC_Critical_Path.htm#jc_cp_print_reports_button",
      .favouriteCaption = kCriticalPathCaption,
      .form = &UpdateCPSLimits,
      .print = &PrintNetworkDiagram,
      .duplicates = false,
      .noticeIcon = vlt::ui::Icon::Exclamation,
  };
  runDefinitionList(kScheduleReportList);
}

}  // namespace vltjc
