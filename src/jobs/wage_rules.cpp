/*
 * Works out hourly rates and targets from its arguments alone.
 */
#include "jobs/wage_rules.h"

namespace vltjc {

HourlyRates ratesFromRegular(double regular) { return {regular * 1.5, regular * 2.0}; }

double rateFromTyped(double typed, double regular) {
  if (typed > 0.01 && typed < 1.00) return regular * typed * 10;
  return typed;
}

TargetRates targetRates(const vlt::Decimal& target, double regular, double overtime, double premium) {
  // Target 35 with regular 20 leaves 15, so overtime 30 gives 45 and premium 40 gives 55.
  const double base = target.toDouble() - regular;
  return {vlt::Decimal::fromDouble(base + overtime, 2), vlt::Decimal::fromDouble(base + premium, 2)};
}

}  // namespace vltjc
