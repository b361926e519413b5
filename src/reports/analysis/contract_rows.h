// The export rows of the analysis reports' contract figures.
//
// contractRows: a contract block (contract_block.h) in twelve columns: the
// column headings "Estimate", "Actual", "Projected" in columns 5, 8 and 11,
// then five rows of the left column's label and value in columns 1 and 2
// and the grid's three label/value pairs in columns 4/5, 7/8 and 10/11.
//
// extendedHeadingRows: the extended job heading in seven rows of fourteen
// columns and an empty row: "Job #:" and "Job Name:" with their values and
// the address lines in columns 0 and 1, the heading's six caption/value
// pairs in columns 7 and 8, the job's contract figures (original, change
// orders, revised, billed, unbilled as stored, received, unpaid) in columns
// 12 and 13.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/analysis/analysis_report.h"
#include "reports/analysis/contract_block.h"

namespace vltjc {

void contractRows(const ContractBlock& block, std::string_view originalLabel, std::string_view revisedLabel,
                  std::vector<std::string>& rows);

void extendedHeadingRows(const AnalysisState& state, std::vector<std::string>& rows);

}  // namespace vltjc
