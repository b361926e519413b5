/*
 * Turns contract figures into text cells and appends them, a row at a time, to the caller's rows.
 * Both functions fill the parts of a row from parallel tables indexed by the row number, so the
 * order of a table's entries is the order of the rows. Nothing already in the caller's rows is
 * changed, and the only figures worked out on the way are those the grid cells' own value
 * functions return.
 */
#include "reports/analysis/contract_rows.h"

#include <utility>

#include "reports/analysis/export_cells.h"

namespace vltjc {

void contractRows(const ContractBlock& b, std::string_view originalLabel, std::string_view revisedLabel,
                  std::vector<std::string>& rows) {
  std::vector<std::string> cells(12);
  for (std::size_t c = 0; c < kContractColumns.size(); ++c) cells[5 + 3 * c] = kContractColumns[c];
  rows.push_back(exportRow(cells));
  const std::pair<std::string_view, std::string> left[] = {{originalLabel, exportAmount(b.original)},
                                                           {b.changeOrderCaption, exportAmount(b.changeOrderTotal)},
                                                           {revisedLabel, exportAmount(b.contract)},
                                                           {"Actual Billed to Date:", exportAmount(b.billed)},
                                                           {"Unbilled Balance:", exportAmount(b.profit.unbilled)}};
  // The grid's rows drive the loop and also index the five entries of left, so a sixth grid row
  // would read past its end.
  for (std::size_t r = 0; r < kContractGrid.size(); ++r) {
    // Fresh cells keep the headings and the previous row's texts out of this one.
    cells.assign(12, {});
    cells[1] = exportText(left[r].first);
    cells[2] = left[r].second;
    for (std::size_t c = 0; c < kContractGrid[r].size(); ++c) {
      const ContractCell& cell = kContractGrid[r][c];
      cells[4 + 3 * c] = cell.label;
      cells[5 + 3 * c] = cell.percent ? exportProfitPercent(cell.value(b)) : exportAmount(cell.value(b));
    }
    rows.push_back(exportRow(cells));
  }
}

void extendedHeadingRows(const AnalysisState& state, std::vector<std::string>& rows) {
  const JobContract& c = state.contract;
  const std::pair<std::string, std::string> contract[] = {
      {"Original Contract: ", exportAmount(c.original)},
      {exportText(state.changeOrderCaption), exportAmount(c.changeOrderTotal)},
      {"Revised Contract:", exportAmount(c.current)},
      {"Billed to Date:", exportAmount(c.billed)},
      {"Unbilled Balance:", exportAmount(c.headingUnbilled)},
      {"Received to Date:", exportAmount(c.received)},
      {"Unpaid Balance:", exportAmount(c.unpaid)}};
  for (std::size_t i = 0; i < 7; ++i) {
    std::vector<std::string> cells(14);
    if (i == 0) cells[0] = "Job #:", cells[1] = exportText(state.job.JobID.str());
    if (i == 1) cells[0] = "Job Name:", cells[1] = exportText(state.job.JobName.str());
    if (i >= 2 && i <= 4) cells[1] = exportText(state.heading.address[i - 2]);
    // Rows beyond the heading's pairs leave columns 7 and 8 blank but still carry a contract
    // figure.
    if (i < kHeadingPairs) {
      cells[7] = exportText(state.heading.pairs[i].caption);
      cells[8] = exportText(state.heading.pairs[i].value);
    }
    cells[12] = contract[i].first;
    cells[13] = contract[i].second;
    rows.push_back(exportRow(cells));
  }
  rows.emplace_back();
}

}  // namespace vltjc
