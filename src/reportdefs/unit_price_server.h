// The unit-price server: runs the unit-price definition ("Unit Price
// Report") that stands in the calling thread's JCLimits buffer by its letter
// (JCL.SUMMARYTYPE): "E" the equipment unit-price report, any other letter
// (blank, "L") the labour one.
//
// The caller has fetched the definition and put its limit ID as text in
// REPORTFILTER; the report reads the definition again by it and names its
// own PDF. The server leaves PDFFILENAME, EMAILME and the PDF request as they
// are. A report that is not built yet prints nothing and says so in a
// message box rather than in silence.
#pragma once

#include <string_view>

namespace vltjc {

inline constexpr std::string_view kUnitPriceReport = "Unit Price Report";

using UnitPriceReport = void (*)();

// The report a letter runs; nullptr while that report is not built.
UnitPriceReport unitPriceReport(char letter);

void PRINTUNITPRICESERVER();

}  // namespace vltjc
