/*
 * Picks the labour or the equipment unit-price report from the definition in the JCL buffer, and
 * prints a saved definition to a PDF by loading that buffer and taking the same path.
 */
#include "reportdefs/unit_price_server.h"

#include "platform/data/tables/jc_limits.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/report_families.h"
#include "reportdefs/summary_definition.h"
#include "reports/analysis/analysis_batch.h"
#include "reports/summary/unit_price_report.h"

namespace vltjc {

void PRINTUNITPRICESERVER() {
  const std::string& type = summary::summaryType(vlt::tables::JCL).str();
  if (!type.empty() && type.front() == 'E')
    PrintJCEquipPriceReport();
  else
    PrintJCLaborPriceReport();
}

vlt::Result<std::filesystem::path> printUnitPriceToPdf(std::uint32_t limitId, const std::filesystem::path& pdf) {
  return printSavedDefinitionToPdf(limitId, kUnitPriceReport, pdf, [limitId] {
    const vlt::Result<vlt::tables::JCLimitsRecord> found = savedDefinition(limitId);
    if (!found) return;
    // The buffer decides which report runs and REPORTFILTER which row it reads, so both must be
    // set before the call.
    vlt::tables::JCL = *found;
    vlt::suite::REPORTFILTER() = std::to_string(limitId);
    PRINTUNITPRICESERVER();
  });
}

}  // namespace vltjc
