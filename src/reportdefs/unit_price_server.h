// The unit-price server: runs the unit-price definition ("Unit Price
// Report") that stands in the calling thread's JCLimits buffer by its letter
// (JCL.SUMMARYTYPE): "E" the equipment unit-price report, any other letter
// (blank, "L") the labour one.
//
// The caller has fetched the definition and put its limit ID as text in
// REPORTFILTER; the report reads the definition again by it and names its
// own PDF. The server leaves PDFFILENAME, EMAILME and the PDF request as they
// are.
//
// A UnitPriceReportOverride puts another procedure behind the labour or the
// equipment report for its lifetime (a test's stand-in) and restores the
// report when it ends. Overrides are process-wide: make them before the
// sessions that use them start printing.
//
// printUnitPriceToPdf runs a saved "Unit Price Report" definition of either
// type as the host's batch, into `pdf` (reportdefs/report_families.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/runtime/result.h"
#include "reportdefs/unit_price_definition.h"

namespace vltjc {

void PRINTUNITPRICESERVER();

enum class UnitPriceReport { Labor, Equipment };

class UnitPriceReportOverride {
 public:
  UnitPriceReportOverride(UnitPriceReport report, std::function<void()> standIn);
  ~UnitPriceReportOverride();
  UnitPriceReportOverride(const UnitPriceReportOverride&) = delete;
  UnitPriceReportOverride& operator=(const UnitPriceReportOverride&) = delete;

 private:
  UnitPriceReport report_;
  std::function<void()> previous_;
};

vlt::Result<std::filesystem::path> printUnitPriceToPdf(std::uint32_t limitId, const std::filesystem::path& pdf);

}  // namespace vltjc
