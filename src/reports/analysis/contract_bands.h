// The contract parts of the analysis reports' bands, the same in every
// report of the family (positions as band_layout.h).
//
// addContractGrid: a contract block (contract_block.h) from `top` down: the
// column headings, five rows of the left column and the grid, then "Total
// Amount Retained:" and "Retention Outstanding:" (retention amounts in
// `retainedPicture`); eight rows in all. Without `projectedColumn` the
// grid's third column (its projected figures) is left off the page.
//
// addExtendedHeading: the extended job heading's fields over seven rows:
// "Job #:", "Job Name:" and the address lines at the left, the six
// caption/value pairs in the middle, the job's contract figures at the
// right. The report adds its own column headings below them.
#pragma once

#include <string_view>

#include "platform/report/report.h"
#include "reports/analysis/analysis_report.h"
#include "reports/analysis/contract_block.h"

namespace vltjc {

void addContractGrid(vlt::report::Band& band, int top, const ContractBlock& block, const vlt::report::Font& font,
                     const char* originalLabel, const char* revisedLabel, std::string_view retainedPicture,
                     bool projectedColumn = true);

// Adds the JOBTOTALSEXTENDED band: the job's contract block on eight rows
// (addContractGrid from its top), the original contract captioned
// `originalLabel`, the revised one "Revised Contract:".
void addJobContractBand(vlt::report::Report& report, const ContractBlock& block, const char* originalLabel,
                        std::string_view retainedPicture, bool projectedColumn = true);

void addExtendedHeading(vlt::report::Band& band, const AnalysisState& state, const vlt::report::Font& font);

}  // namespace vltjc
