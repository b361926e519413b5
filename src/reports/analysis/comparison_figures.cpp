/*
 * Turns calculation slots into a comparison line and adds lines up into a level's sums. A line is
 * made by calculated(), completed by budget() and only then passed to add(); the percents are
 * worked out on demand from the sums, not summed from the lines.
 */
#include "reports/analysis/comparison_figures.h"

namespace vltjc {

ComparisonLine ComparisonLine::calculated(const CalcResults& slots) {
  ComparisonLine line;
  line.figures = CompleteLine::calculated(slots);
  return line;
}

// Must follow calculated(), which starts a new line without growth or total. With original 100,
// current 120 and variance 5, growth is 20 and the total 25.
void ComparisonLine::budget(const vlt::tables::JCCostRecord& record) {
  figures.budget(record);
  growth = figures.current - figures.original;
  totalOverUnder = figures.variance + growth;
}

void ComparisonSums::add(const ComparisonLine& line) {
  amounts.add(line.figures);
  growth += line.growth;
  totalOverUnder += line.totalOverUnder;
}

vlt::Decimal ComparisonSums::percent() const {
  return keep(kComparisonLevelPercent, percentOf(amounts.costToDate, amounts.projected));
}

vlt::Decimal ComparisonSums::groupCodePercent() const {
  const vlt::Decimal cost = amounts.costToDate.value();
  const vlt::Decimal budget = amounts.current.value();
  const vlt::Decimal hundred(100);
  // A zero budget is settled first so that nothing is divided by it. Otherwise the percent is
  // rounded before the cut: cost 150 on budget 100 gives 150, shown as 100.
  if (budget == vlt::Decimal()) return cost > vlt::Decimal() ? hundred : vlt::Decimal();
  const vlt::Decimal percent = keep(kCompleteCalcPercent, percentOf(cost, budget));
  return percent > hundred ? hundred : percent;
}

}  // namespace vltjc
