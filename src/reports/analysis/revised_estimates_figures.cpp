/*
 * Turns the raw slots of a calculated budget line into decimals of fixed places, adds line amounts
 * into the sums of a level, and works out percents and the burden. A level's percent comes from
 * the cost and budget passed in, not from the percents of its lines. The burden types start as a
 * bit mask, which burdenTypes turns into letters and burdenDescription into a sentence. No state
 * is kept between calls.
 */
#include "reports/analysis/revised_estimates_figures.h"

#include <array>

#include "platform/runtime/picture.h"

namespace vltjc {

namespace {

// A letter's position is its bit number in the mask, so reordering this string would change what a
// given mask means.
constexpr std::string_view kBurdenTypeOrder = "LMSEGB";

vlt::Decimal revisedSlot(const CalcResults& slots, int index, int places) {
  return vlt::Decimal::fromDouble(slots[index], places);
}

std::string burdenTypeWord(char type, std::string_view burdenName) {
  switch (type) {
    case 'L': return "Labor";
    case 'M': return "Material";
    case 'S': return "Subcontract";
    case 'E': return "Equipment";
    case 'G': return "General";
    default: return std::string(burdenName);
  }
}

}  // namespace

RevisedLine RevisedLine::calculated(const CalcResults& slots) {
  RevisedLine line;
  line.percent = revisedSlot(slots, line_slot::Percent, 3);
  line.projected = revisedSlot(slots, line_slot::Projected, Money::places);
  line.costToDate = revisedSlot(slots, line_slot::Cost, Money::places);
  line.unitsToDate = revisedSlot(slots, line_slot::Units, 1);
  line.result5 = revisedSlot(slots, line_slot::OverUnder, Money::places);
  line.result6 = revisedSlot(slots, line_slot::OverUnderToDate, Money::places);
  return line;
}

void RevisedSums::add(const RevisedAmounts& line) {
  budget += line.budget;
  cost += line.cost;
  projected += line.projected;
}

void RevisedSums::addHours(const vlt::Decimal& estimated, const vlt::Decimal& toDate) {
  estimatedHours += estimated;
  hoursToDate += toDate;
}

vlt::Decimal levelPercent(const vlt::Decimal& cost, const vlt::Decimal& budget) {
  const vlt::Decimal hundred(100);
  if (budget.sign() == 0) return cost.sign() > 0 ? hundred : vlt::Decimal();
  // Rounding comes before the cap, and there is no lower bound: a cost of -50 on a budget of 200
  // gives -25.
  const vlt::Decimal percent = percentOf(cost, budget).round(0);
  return percent > hundred ? hundred : percent;
}

vlt::Decimal RevisedTypeRow::percent() const { return percentOf(actualCost, estimatedCost).round(0); }

std::string_view revisedTypeName(char type) {
  switch (type) {
    case 'L': return "LABOR";
    case 'M': return "MATERIAL";
    case 'S': return "SUBCONTRACT";
    case 'E': return "EQUIPMENT";
    case 'G': return "GENERAL";
    case 'B': return "BURDEN";
    default: return {};
  }
}

std::string burdenTypes(std::uint8_t mask) {
  std::string types;
  // Mask 5 has bits 0 and 2 set and gives "LS".
  for (std::size_t bit = 0; bit < kBurdenTypeOrder.size(); ++bit)
    if ((mask >> bit) & 1U) types += kBurdenTypeOrder[bit];
  return types;
}

std::string burdenDescription(const vlt::Decimal& percent, std::string_view types, std::string_view burdenName) {
  const vlt::Result<std::string> shown = vlt::formatNumber(percent, "n5.1");
  std::string text = "Cost of Doing Business (" + (shown ? shown.value() : std::string("#####")) + "%) applied to";
  if (types == kBurdenTypeOrder) return text + " all cost types.";
  // For "LMS" the first pass adds a comma, the second " and", the last nothing. Testing i + 2
  // instead of size() - 2 keeps the unsigned arithmetic from wrapping when there is a single type.
  for (std::size_t i = 0; i < types.size(); ++i) {
    text += " " + burdenTypeWord(types[i], burdenName);
    if (i + 2 < types.size()) text += ",";
    if (i + 2 == types.size()) text += " and";
  }
  return text + " cost types.";
}

Money burdenOf(const vlt::Decimal& cost, const vlt::Decimal& percent) { return cost * percent / vlt::Decimal(100); }

}  // namespace vltjc
