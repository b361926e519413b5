#include "reportdefs/unit_price_server.h"

#include <mutex>
#include <utility>

#include "platform/data/tables/jc_limits.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/report_families.h"
#include "reportdefs/summary_definition.h"
#include "reports/analysis/analysis_batch.h"
#include "reports/summary/unit_price_report.h"

namespace vltjc {

namespace {

struct UnitPriceReports {
  std::mutex lock;
  std::function<void()> labor = PrintJCLaborPriceReport;
  std::function<void()> equipment = PrintJCEquipPriceReport;
  std::function<void()>& of(UnitPriceReport report) { return report == UnitPriceReport::Equipment ? equipment : labor; }
};

UnitPriceReports& unitPriceReports() {
  static UnitPriceReports instance;
  return instance;
}

std::function<void()> unitPriceReport(UnitPriceReport report) {
  UnitPriceReports& reports = unitPriceReports();
  const std::lock_guard guard(reports.lock);
  return reports.of(report);
}

}  // namespace

void PRINTUNITPRICESERVER() {
  const std::string& type = summary::summaryType(vlt::tables::JCL).str();
  const bool equipment = !type.empty() && type.front() == 'E';
  unitPriceReport(equipment ? UnitPriceReport::Equipment : UnitPriceReport::Labor)();
}

UnitPriceReportOverride::UnitPriceReportOverride(UnitPriceReport report, std::function<void()> standIn)
    : report_(report) {
  UnitPriceReports& reports = unitPriceReports();
  const std::lock_guard guard(reports.lock);
  previous_ = std::exchange(reports.of(report), std::move(standIn));
}

UnitPriceReportOverride::~UnitPriceReportOverride() {
  UnitPriceReports& reports = unitPriceReports();
  const std::lock_guard guard(reports.lock);
  reports.of(report_) = std::move(previous_);
}

vlt::Result<std::filesystem::path> printUnitPriceToPdf(std::uint32_t limitId, const std::filesystem::path& pdf) {
  return printSavedDefinitionToPdf(limitId, kUnitPriceReport, pdf, [limitId] {
    const vlt::Result<vlt::tables::JCLimitsRecord> found = savedDefinition(limitId);
    if (!found) return;
    vlt::tables::JCL = *found;
    vlt::suite::REPORTFILTER() = std::to_string(limitId);
    PRINTUNITPRICESERVER();
  });
}

}  // namespace vltjc
