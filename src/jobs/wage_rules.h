// The arithmetic of a prevailing wage rate.
//
// A typed regular rate sets overtime to 1.5 times and premium to twice it.
// A typed overtime or premium rate above 0.01 and below 1.00 is a tenth of a
// multiplier of the regular rate: 0.15 with a regular rate of 20 is 30 (20 ×
// 0.15 × 10); 0.01 and less, and 1.00 and more, are rates as typed.
// The target wage plus fringe for overtime and premium hours is the target
// for regular hours less the regular rate plus the overtime or premium rate,
// to the cent.
#pragma once

#include "platform/runtime/decimal.h"

namespace vltjc {

struct HourlyRates {
  double overtime = 0;
  double premium = 0;
};
HourlyRates ratesFromRegular(double regular);

double rateFromTyped(double typed, double regular);

struct TargetRates {
  vlt::Decimal overtime;
  vlt::Decimal premium;
};
TargetRates targetRates(const vlt::Decimal& target, double regular, double overtime, double premium);

}  // namespace vltjc
