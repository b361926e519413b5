/*
 * Turns a line's calculation results and budget record into the report's figures, calculated()
 * first and budget() second, and adds the resulting lines into level sums.
 */
#include "reports/analysis/paid_unpaid_figures.h"

namespace vltjc {

namespace {

vlt::Decimal paidSlot(const CalcResults& slots, int index) {
  return vlt::Decimal::fromDouble(slots[index], Money::places);
}

}  // namespace

PaidLine PaidLine::calculated(const CalcResults& slots) {
  PaidLine line;
  line.calcPercent = vlt::Decimal::fromDouble(slots[line_slot::Percent], 0);
  line.projected = paidSlot(slots, line_slot::Projected);
  line.costToDate = paidSlot(slots, line_slot::Cost);
  line.seventh = paidSlot(slots, line_slot::OverUnderToDate);
  return line;
}

void PaidLine::budget(const vlt::tables::JCCostRecord& record) {
  original = record.OriginalBudget;
  current = record.CurrentBudget;
  unpaid = record.UnpaidAmount;
  storedCost = record.CostToDate;
  // Needs costToDate from calculated(); on a fresh PaidLine the results would be wrong. A negative
  // unpaid amount raises what is paid: cost 1,000.00 with -200.00 unpaid gives 1,200.00.
  remaining = current - costToDate;
  paid = costToDate - unpaid;
  paidPercent = percentOf(paid, current);
  const vlt::Decimal balanceLeft = current - paid;
  balance = balanceLeft.sign() < 0 ? vlt::Decimal() : balanceLeft;
}

void PaidSums::add(const PaidLine& line) {
  original += line.original;
  current += line.current;
  costToDate += line.costToDate;
  remaining += line.remaining;
  paid += line.paid;
  unpaid += line.unpaid;
  balance += line.balance;
  projected += line.projected;
  storedCost += line.storedCost;
}

// Taken from the sums, not averaged: costs of 50 against 100 and 900 against 900 give 950 / 1,000,
// so 95 and not 75.
vlt::Decimal PaidSums::invoicedPercent() const { return percentOf(costToDate, projected).round(0); }

vlt::Decimal PaidSums::paidPercent() const { return percentOf(paid, current).round(2); }

}  // namespace vltjc
