/*
 * Opens the list of saved field report definitions by handing runDefinitionList one constant
 * record that ties the kind to its wording, its form and its report; the list's behaviour itself
 * stays in that shared routine.
 */
#include "fieldreports/field_report_definition.h"
#include "fieldreports/field_report_windows.h"
#include "fieldreports/worksheet_report.h"
#include "reportdefs/definition_list.h"

namespace vltjc {

void BrowseFieldReportLimits() {
  static constexpr DefinitionListKind kFieldReportList{
      .kind = kFieldReport,
      .title = "Field Report Worksheet Printing",
      .procedure = "BrowseFieldReportLimits",
      .helpTopic = "html/JC_Field_Report_Worksheet.htm",
      .favouriteCaption = kFieldReportCaption,
      .form = &UpdateFieldReportLimits,
      .print = &PrintFieldReports,
      .noticeIcon = vlt::ui::Icon::Exclamation,
  };
  runDefinitionList(kFieldReportList);
}

}  // namespace vltjc
