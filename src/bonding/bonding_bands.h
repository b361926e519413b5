// The bands of the financial status (bonding) report, laid out for the
// definition's format on a landscape page: letter paper, or legal paper for
// the long legal format. Positions in thousandths of an inch.
//
// Page header "HEADER": the company, the format's title, "Effective as of:"
// with the effective date, the run's date and time, the column letters, the
// two heading lines and a rule; the letter long format carries both parts'
// headings, Part 2's hidden (controls "p0." and "p1."; showBondingPart
// switches them). Page footer "FOOTER": the limit lines 1 to 12 in three
// columns of four, "Page:" and the number, the company's footer message.
//
// Per format (band names of the print loop): the detail line (the marks,
// the job number and name in the controls "jobId" and "jobName", the
// columns), the group and grand total lines, the rule, the legend (its mark
// lines "legendBilled" and "legendCost" hidden until a mark is seen); shared:
// "SORTHEADER", "DETAILCUSTOMER", "UNDEROVERSHORT", "SPACE", "PAGEBREAK".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "bonding/bonding_columns.h"
#include "bonding/bonding_formats.h"
#include "bonding/bonding_gather.h"
#include "platform/report/report.h"

namespace vltjc {

// What the bands show; the print loop sets it before each band.
struct BondingPrintState {
  std::string companyName;
  std::int32_t effectiveDate = 0;
  std::int32_t runDate = 0;
  std::int32_t runTime = 0;
  std::string footerMessage;
  std::array<std::string, 12> limits;
  // "Print Report Limits": off leaves the page footer its page line alone
  // and the detail area 6300 tall.
  bool limitsPrinted = true;

  const BondingJob* job = nullptr;
  BondingColumns columns;
  BondingMarks marks;
  BondingTotals group;
  BondingTotals grand;
  std::string groupLabel;
  std::string customer;
  std::string heading;
};

// The names of a format's own bands.
struct BondingBandNames {
  const char* detail;
  const char* group;
  const char* grand;
  const char* rule;
  const char* legend;
};
BondingBandNames bondingBandNames(BondingFormat format);

// The page of a format code: landscape, legal paper for "1", letter otherwise.
vlt::report::ReportSetup bondingPageSetup(std::string_view formatCode);

void addBondingBands(vlt::report::Report& report, const BondingPrintState& state, std::string_view formatCode);

// Shows the page heading of the letter long format's part (0 or 1).
void showBondingPart(vlt::report::Report& report, int part);

}  // namespace vltjc
