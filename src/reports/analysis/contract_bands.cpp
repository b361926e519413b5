/*
 * Lays out the contract figures as report controls: the grid of a contract block, the job band
 * that wraps it, and the extended job heading. Fixed captions are placed directly, while amounts
 * and changing texts are given as functions that read the block or the state when called. Those
 * objects are held by reference, so they must outlive the bands.
 */
#include "reports/analysis/contract_bands.h"

#include <string>
#include <utility>

#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"

namespace vltjc {

// The functions keep a reference to the block and the bare pointers of the two labels, so the
// label strings must live as long as the block does. Row 0 holds the column headings, rows 1 to 5
// the figures, rows 6 and 7 the retention.
void addContractGrid(vlt::report::Band& band, int top, const ContractBlock& b, const vlt::report::Font& font,
                     const char* originalLabel, const char* revisedLabel, std::string_view retainedPicture,
                     bool projectedColumn) {
  using namespace layout;
  using namespace layout::page;
  constexpr Column kLeftLabel{0, 1150}, kLeftValue{1150, 900};
  constexpr Column kLabels[] = {{2150, 800}, {3900, 800}, {5650, 800}};
  constexpr Column kValues[] = {{2950, 850}, {4700, 850}, {6450, 1050}};
  const Font strong = bold(font);
  // The projected column is the last, so counting one column less drops it and leaves the
  // positions of the other two unchanged.
  const std::size_t columns = projectedColumn ? kContractColumns.size() : kContractColumns.size() - 1;
  // Each heading is centred over its label and value together: the first runs from 2150 to 3800.
  for (std::size_t c = 0; c < columns; ++c)
    band.add(caption(std::string("heading") + kContractColumns[c],
                     {kLabels[c].x, top, kValues[c].end() - kLabels[c].x, kRow}, kContractColumns[c], Align::Center)
                 .withFont(strong));
  auto row = [&](std::size_t r) { return top + static_cast<int>(r) * kRow; };
  struct Left {
    const char* name;
    Text label;
    Number value;
  };
  // Paired by index with the rows of kContractGrid, so both need the same number of entries in the
  // order they are to print. The names differ from the grid's ("billed" here, "billedActual"
  // there), which keeps the controls of one band apart.
  const Left left[] = {
      {"original", [originalLabel] { return std::string(originalLabel); }, [&b] { return b.original.value(); }},
      {"changeOrders", [&b] { return b.changeOrderCaption; }, [&b] { return b.changeOrderTotal.value(); }},
      {"revised", [revisedLabel] { return std::string(revisedLabel); }, [&b] { return b.contract.value(); }},
      {"billed", [] { return std::string("Actual Billed to Date:"); }, [&b] { return b.billed.value(); }},
      {"unbilled", [] { return std::string("Unbilled Balance:"); }, [&b] { return b.profit.unbilled.value(); }}};
  for (std::size_t r = 0; r < kContractGrid.size(); ++r) {
    // Row 0 belongs to the headings, so entry 0 goes on row 1.
    const int y = row(r + 1);
    band.add(text(std::string(left[r].name) + "Label", at(kLeftLabel, y), left[r].label));
    band.add(amount(left[r].name, kLeftValue, y, left[r].value, "n-14_.2"));
    for (std::size_t c = 0; c < columns; ++c) {
      const ContractCell& cell = kContractGrid[r][c];
      band.add(caption(std::string(cell.name) + "Label", at(kLabels[c], y), cell.label));
      // The function pointer is copied into the closure, which therefore depends on the block
      // alone and not on the loop's cell.
      band.add(amount(
          cell.name, kValues[c], y, [&b, value = cell.value] { return value(b).value(); },
          cell.percent ? "n-10_.2~%~" : "n-13_.2"));
    }
  }
  band.add(caption("retainedLabel", at(kLeftLabel, row(6)), "Total Amount Retained:"));
  band.add(amount(
      "retained", kLeftValue, row(6), [&b] { return b.retained.value(); }, retainedPicture));
  band.add(caption("outstandingLabel", at(kLeftLabel, row(7)), "Retention Outstanding:"));
  band.add(amount(
      "outstanding", kLeftValue, row(7), [&b] { return b.retentionRemaining.value(); }, retainedPicture));
}

void addJobContractBand(vlt::report::Report& report, const ContractBlock& block, const char* originalLabel,
                        std::string_view retainedPicture, bool projectedColumn) {
  // Eight rows, 0 to 7, plus 60 below them; a row added to the grid needs this height raised too.
  vlt::report::Band band(std::string(bandName(AnalysisBand::JobTotalsExtended)), 8 * layout::kRow + 60);
  addContractGrid(band, 0, block, report.setup().font, originalLabel, "Revised Contract:", retainedPicture,
                  projectedColumn);
  report.addBand(std::move(band));
}

// One heading serves every job, since its functions read whatever job the state holds when they
// are called.
void addExtendedHeading(vlt::report::Band& heading, const AnalysisState& state, const vlt::report::Font& font) {
  using namespace layout;
  using namespace layout::page;
  const Font strong = bold(font);
  heading.add(caption("jobIdLabel", {0, 0, 600, kRow}, "Job #:").withFont(strong));
  heading.add(text("jobId", {620, 0, 1700, kRow}, [&state] { return state.job.JobID.str(); }).withFont(strong));
  heading.add(caption("jobNameLabel", {0, kRow, 600, kRow}, "Job Name:").withFont(strong));
  heading.add(text("jobName", {620, kRow, 1700, kRow}, [&state] { return state.job.JobName.str(); }).withFont(strong));
  // The job's number and name take rows 0 and 1, so the address lines fall on rows 2 to 4. The
  // index is captured by value because the loop variable is gone by the time the function is
  // called.
  for (int i = 0; i < 3; ++i)
    heading.add(text("address" + std::to_string(i + 1), {620, (2 + i) * kRow, 1700, kRow},
                     [&state, i] { return state.heading.address[i]; }));
  for (int i = 0; i < static_cast<int>(kHeadingPairs); ++i) {
    heading.add(text("caption" + std::to_string(i + 1), {2400, i * kRow, 1000, kRow},
                     [&state, i] { return state.heading.pairs[i].caption; }));
    heading.add(text("value" + std::to_string(i + 1), {3420, i * kRow, 1600, kRow},
                     [&state, i] { return state.heading.pairs[i].value; }));
  }
  const Column label{5100, 1250};
  const Column value{6350, 1150};
  // The labels are functions too, because the change order caption comes from the state while the
  // others are fixed. The unbilled figure is the contract's headingUnbilled, not the profit figure
  // that the grid prints.
  const std::pair<Text, Number> contract[] = {
      {[] { return std::string("Original Contract:"); }, [&state] { return state.contract.original.value(); }},
      {[&state] { return state.changeOrderCaption; }, [&state] { return state.contract.changeOrderTotal.value(); }},
      {[] { return std::string("Revised Contract:"); }, [&state] { return state.contract.current.value(); }},
      {[] { return std::string("Billed to Date:"); }, [&state] { return state.contract.billed.value(); }},
      {[] { return std::string("Unbilled Balance:"); }, [&state] { return state.contract.headingUnbilled.value(); }},
      {[] { return std::string("Received to Date:"); }, [&state] { return state.contract.received.value(); }},
      {[] { return std::string("Unpaid Balance:"); }, [&state] { return state.contract.unpaid.value(); }}};
  // The bound must equal the number of entries in the array above; the controls are numbered from
  // 1, "contractLabel1" to "contractLabel7".
  for (int i = 0; i < 7; ++i) {
    heading.add(text("contractLabel" + std::to_string(i + 1), at(label, i * kRow), contract[i].first));
    heading.add(amount("contract" + std::to_string(i + 1), value, i * kRow, contract[i].second, "n-16_.2"));
  }
}

}  // namespace vltjc
