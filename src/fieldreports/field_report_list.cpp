#include "fieldreports/field_report_definition.h"
#include "fieldreports/field_report_windows.h"
#include "fieldreports/worksheet_report.h"
#include "reportdefs/definition_list.h"

namespace vltjc {

void BrowseFieldReportLimits() {
  static constexpr DefinitionListKind kFieldReportList{kFieldReport,
                                                       "Field Report Worksheet Printing",
                                                       "BrowseFieldReportLimits",
                                                       "html/JC_Field_Report_Worksheet.htm",
                                                       kFieldReportCaption,
                                                       &UpdateFieldReportLimits,
                                                       &PrintFieldReports};
  runDefinitionList(kFieldReportList);
}

}  // namespace vltjc
