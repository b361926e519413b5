/*
 * Supplies the shared definition list with what is particular to unit-price reports: the report
 * kind, the captions, the help topic, and the procedures that edit and print a definition.
 */
#include "reportdefs/definition_list.h"
#include "reportdefs/unit_price_definition.h"
#include "reportdefs/unit_price_server.h"
#include "reports/summary/unit_price_windows.h"

namespace vltjc {

void BrowseJCUnitLimits() {
  // Static storage keeps the description valid beyond this call, whatever reference to it the list
  // keeps while it runs.
  static constexpr DefinitionListKind kUnitPriceList{kUnitPriceReport,
                                                     "Unit Price Report",
                                                     "BrowseJCUnitLimits",
                                                     "html/JC_Unit_Price.htm#jc_upr_unit_price_report_screen",
                                                     "J/C Unit Price Report",
                                                     &UpdateJCUnitLimits,
                                                     &PRINTUNITPRICESERVER};
  runDefinitionList(kUnitPriceList);
}

}  // namespace vltjc
