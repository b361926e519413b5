/*
 * Turns the calculation's floating-point results into fixed decimals and adds them up.
 * PositionLine::calculated comes first and budget second, because the remaining budget and the
 * actual unit cost are worked out from the cost and units of the first step. The sums then take in
 * the finished line.
 */
#include "reports/analysis/job_position_figures.h"

namespace vltjc {

namespace {

constexpr std::array<std::string_view, 6> kTypeCaptions{"Labor:",     "Material:", "Subcontract:",
                                                        "Equipment:", "General:",  "Burden:"};

vlt::Decimal positionSlot(const CalcResults& slots, int index, int places) {
  return vlt::Decimal::fromDouble(slots[index], places);
}

}  // namespace

PositionLine PositionLine::calculated(const CalcResults& slots) {
  PositionLine line;
  line.projected = positionSlot(slots, line_slot::Projected, Money::places);
  line.costToDate = positionSlot(slots, line_slot::Cost, Money::places);
  line.unitsToDate = positionSlot(slots, line_slot::Units, Units::places);
  line.overrun = positionSlot(slots, line_slot::OverUnder, Money::places);
  line.variance = positionSlot(slots, line_slot::OverUnderToDate, Money::places);
  // The variance is cost less earned, so taking it off the cost gives earned back: 1200 less 200
  // is 1000.
  line.earned = line.costToDate - line.variance;
  return line;
}

void PositionLine::budget(const vlt::tables::JCCostRecord& record) {
  current = record.CurrentBudget;
  remaining = current - costToDate;
  // A budget of 1000 over 30 units gives 33.33.
  unitEstimate = (current.value() / record.CurrentUnitBudget.value()).round(Money::places);
  unitActual = (costToDate.value() / unitsToDate.value()).round(Money::places);
}

void PositionAmounts::add(const PositionLine& line) {
  current += line.current;
  earned += line.earned;
  costToDate += line.costToDate;
  variance += line.variance;
  overrun += line.overrun;
  remaining += line.remaining;
}

bool PositionAmounts::zero() const {
  // Tests each amount by itself, so 50 in one and -50 in another do not count as zero.
  for (const Money* amount : {&current, &earned, &costToDate, &variance, &overrun, &remaining})
    if (amount->value().sign() != 0) return false;
  return true;
}

void PositionSums::add(const PositionLine& line) {
  amounts.add(line);
  projected += line.projected;
}

void PositionSums::addHours(const vlt::Decimal& estimated, const vlt::Decimal& toDate) {
  estimatedHours += estimated;
  hoursToDate += toDate;
}

// An index past the last caption throws std::out_of_range.
std::string_view positionTypeCaption(std::size_t index) { return kTypeCaptions.at(index); }

std::optional<std::size_t> positionTypeIndex(std::string_view costType) {
  // Rejects an empty type before front(), which needs at least one character. "S" gives index 2.
  if (costType.size() != 1) return std::nullopt;
  const std::size_t at = kPositionCostTypes.find(costType.front());
  if (at == std::string_view::npos) return std::nullopt;
  return at;
}

void addToTypeSet(PositionTypeSets& sets, std::size_t index, const PositionLine& line) {
  PositionAmounts& set = sets.at(index);
  set.add(line);
  // Replaces the remaining amount that add() has just summed.
  set.remaining = set.current - set.costToDate;
}

}  // namespace vltjc
