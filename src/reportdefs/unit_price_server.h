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
// printUnitPriceToPdf runs a saved "Unit Price Report" definition of either
// type as the host's batch, into `pdf` (reportdefs/report_families.h).
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/runtime/result.h"
#include "reportdefs/unit_price_definition.h"

namespace vltjc {

void PRINTUNITPRICESERVER();

vlt::Result<std::filesystem::path> printUnitPriceToPdf(std::uint32_t limitId, const std::filesystem::path& pdf);

}  // namespace vltjc
