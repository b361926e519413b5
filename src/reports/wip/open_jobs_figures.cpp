/*
 * Maps a cost code to one of twelve cost columns and derives overhead, total and net from the
 * gathered amounts. The caller adds up the cost columns and sets the invoice amount first, then
 * calls close once per set of figures.
 */
#include "reports/wip/open_jobs_figures.h"

#include <algorithm>

#include "platform/runtime/text.h"

namespace vltjc {

using vlt::Decimal;

namespace {

// The position in this list is the column index, so the order matters: "700MO7001" is fifth and
// feeds column 4.
constexpr std::array<std::string_view, 6> kOpenJobsFixedLabour{"800MO8000", "800MO8001", "800MO8002",
                                                               "700MO7000", "700MO7001", "700MO7002"};
constexpr std::array<std::string_view, 11> kOpenJobsDirectCosts{
    "E-5111000", "G-5241000", "M-5095000", "O-5051000", "O-5061000", "O-5091000",
    "O-5151000", "O-5161000", "O-5311000", "O-5250000", "M-5141000"};

// Field labour: a first character before "5", "00" after it, the sixth
// character the first again, and "000", "001" or "002" as characters 7 to 9
// (straight time, overtime, double time).
std::optional<std::size_t> openJobsFieldLabour(std::string_view code) {
  // Padding to ten characters lets the fixed positions below be read even when the code is short
  // or empty.
  std::string padded(code.substr(0, std::min<std::size_t>(code.size(), 10)));
  padded.resize(10, ' ');
  // For example, "400MO4001" passes: "4" is before "5", "00" follows and the sixth character is
  // "4" again. Its portion "001" then gives 6 + 1 = 7, field overtime.
  if (!(padded[0] < '5') || padded.substr(1, 2) != "00" || padded[5] != padded[0]) return std::nullopt;
  const std::string_view portion = std::string_view(padded).substr(6, 3);
  for (std::size_t i = 0; i < 3; ++i)
    if (portion == std::array<std::string_view, 3>{"000", "001", "002"}[i]) return 6 + i;
  return std::nullopt;
}

Decimal storedOpenJobs(const Decimal& value) { return value.round(2).rescaled(2); }

}  // namespace

std::optional<std::size_t> openJobsColumn(std::string_view costCode) {
  const std::string code = vlt::clip(costCode);
  for (std::size_t i = 0; i < kOpenJobsFixedLabour.size(); ++i)
    if (code == kOpenJobsFixedLabour[i]) return i;
  if (const std::optional<std::size_t> field = openJobsFieldLabour(costCode)) return field;
  if (code == "M-5011000") return 9;
  if (std::find(kOpenJobsDirectCosts.begin(), kOpenJobsDirectCosts.end(), code) != kOpenJobsDirectCosts.end())
    return 10;
  if (code == "S-5031000") return 11;
  return std::nullopt;
}

// With 200 at 15% and 100 at 10%, overhead is 30 + 10 = 40 and the total 340; an invoice of 500
// leaves a net of 160.
void OpenJobsFigures::close(const OverheadPercentages& percentages) {
  Decimal overhead(0);
  Decimal costs(0);
  for (std::size_t n = 0; n < kOverheadColumns; ++n) {
    overhead += amounts[n] * Decimal(percentages[n]) / Decimal(100);
    costs += amounts[n];
  }
  amounts[kOpenJobsOverhead] = storedOpenJobs(overhead);
  // Adds the overhead as already rounded, so the total agrees with the overhead figure that is
  // printed.
  amounts[kOpenJobsTotal] = storedOpenJobs(costs + amounts[kOpenJobsOverhead]);
  amounts[kOpenJobsNet] = storedOpenJobs(amounts[kOpenJobsInvoice] - amounts[kOpenJobsTotal]);
}

}  // namespace vltjc
