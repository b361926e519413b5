// The unit-price reports' report structure: a landscape letter page in
// Arial Narrow 8, the page header (company, title, run date and time, three
// rows of column headings), the bands "JobHeader" (the job in bold over a
// rule), "Detail" (a row's "Estimated:" and "Actual:" lines) and "PageBreak",
// and the page footer with description lines 1 to 12, the page number and
// the footer message.
//
// Every field reads the UnitPriceState the bands were made with: the print
// (unit_price_print.h) sets the job or the row and prints the band.
#pragma once

#include <cstdint>
#include <string>

#include "platform/report/report.h"
#include "reportdefs/analysis_module.h"
#include "reports/summary/unit_price_rows.h"

namespace vltjc {

struct UnitPriceState {
  const UnitPriceKindText* kind = nullptr;
  std::string companyName;
  std::int32_t runDate = 0;
  std::int32_t runTime = 0;
  LimitDescriptionLines description{};
  std::string footerMessage;

  UnitPriceJob job;
  UnitPriceRow row;
  UnitPriceValues values;
  std::string unitName;  // as printed: "None" for a row without a material line
};

vlt::report::ReportSetup unitPriceSetup(const UnitPriceKindText& kind);
void addUnitPriceBands(vlt::report::Report& report, const UnitPriceState& state);

}  // namespace vltjc
