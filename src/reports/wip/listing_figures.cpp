/*
 * Sorts amounts into the total, month, year and prior figures and works totals and margins from
 * them. addLedgerRow and addUnposted build up one set of figures, add sums one set into another,
 * and store rounds what is held. Budget totals, margins and differences are worked from the
 * current sums at each call, so they stay right after an add. The cost and budget arrays share the
 * index that listingCostType gives.
 */
#include "reports/wip/listing_figures.h"

#include <numeric>

namespace vltjc {

using vlt::Decimal;

namespace {

// A letter's place is its index in the cost and budget arrays, and listingRowValues relies on this
// order; kLabor must stay the place of L.
constexpr std::string_view kListingTypeLetters = "LMSEGB";
constexpr std::size_t kLabor = 0;

Decimal storedListingValue(const Decimal& value) { return value.round(2).rescaled(2); }

Decimal sumOf(const std::array<Decimal, kListingCostTypes>& values) {
  return std::accumulate(values.begin(), values.end(), Decimal(0));
}

void addAll(std::array<Decimal, kListingCostTypes>& into, const std::array<Decimal, kListingCostTypes>& from) {
  for (std::size_t i = 0; i < kListingCostTypes; ++i) into[i] += from[i];
}

void storeAll(std::array<Decimal, kListingCostTypes>& values) {
  for (Decimal& v : values) v = storedListingValue(v);
}

void storePeriod(ListingPeriodFigures& p) {
  p.billed = storedListingValue(p.billed);
  p.received = storedListingValue(p.received);
  p.hours = storedListingValue(p.hours);
  storeAll(p.cost);
}

}  // namespace

// Only a single capital letter of the six matches: "M" gives 1, while "m", an empty text or "LM"
// gives no type.
std::optional<std::size_t> listingCostType(std::string_view letter) {
  if (letter.size() != 1) return std::nullopt;
  const std::size_t at = kListingTypeLetters.find(letter.front());
  if (at == std::string_view::npos) return std::nullopt;
  return at;
}

Decimal ListingPeriodFigures::total() const { return sumOf(cost); }

void ListingPeriodFigures::add(const ListingPeriodFigures& other) {
  billed += other.billed;
  received += other.received;
  hours += other.hours;
  addAll(cost, other.cost);
}

// Rounded only at the end. A cost of 80 on 100 billed gives 20.00; 120 on 100 gives -20.00.
Decimal listingMargin(const Decimal& part, const Decimal& whole) {
  if (whole.isZero()) return storedListingValue(Decimal(0));
  return storedListingValue((Decimal(1) - part / whole) * Decimal(100));
}

Decimal ListingFigures::totalBudget() const { return sumOf(budget); }
Decimal ListingFigures::estimatedPercent() const { return listingMargin(totalBudget(), contract); }
Decimal ListingFigures::actualPercent() const { return listingMargin(totalCost, billed); }

void ListingFigures::add(const ListingFigures& other) {
  contract += other.contract;
  billed += other.billed;
  received += other.received;
  hoursBudget += other.hoursBudget;
  hours += other.hours;
  totalCost += other.totalCost;
  addAll(budget, other.budget);
  addAll(cost, other.cost);
  month.add(other.month);
  year.add(other.year);
  prior.add(other.prior);
}

// Totals and margins asked for afterwards rest on the rounded amounts.
void ListingFigures::store() {
  contract = storedListingValue(contract);
  billed = storedListingValue(billed);
  received = storedListingValue(received);
  hoursBudget = storedListingValue(hoursBudget);
  hours = storedListingValue(hours);
  totalCost = storedListingValue(totalCost);
  storeAll(budget);
  storeAll(cost);
  storePeriod(month);
  storePeriod(year);
  storePeriod(prior);
}

// With yearStart 13 and current 15, period 12 goes to prior, 14 to the year, and 15 to the year
// and the month. The total is tested on its own: with totalFrom 13, period 12 still reaches prior
// but not the total.
void addLedgerRow(ListingFigures& f, const ListingPeriods& periods, const ListingLedgerRow& row) {
  const bool inTotal = row.period >= periods.totalFrom;
  const bool inPrior = row.period < periods.yearStart;
  const bool inMonth = !inPrior && row.period == periods.current;
  ListingPeriodFigures* const split = inPrior ? &f.prior : &f.year;

  if (row.incomeCode) {
    // Income rows are credits: taken off, a credit adds.
    if (row.journal == "S/J") {
      // A credit of -100 taken off raises billed by 100.
      if (inTotal) f.billed -= row.amount;
      split->billed -= row.amount;
      if (inMonth) f.month.billed -= row.amount;
    } else if (row.journal == "C/R") {
      if (inTotal) f.received -= row.amount;
      split->received -= row.amount;
      if (inMonth) f.month.received -= row.amount;
    }
  }
  const std::optional<std::size_t> type = listingCostType(row.costType);
  // A row without one of the six types adds nothing to cost, not even to the total.
  if (!type) return;
  if (inTotal) {
    f.totalCost += row.amount;
    f.cost[*type] += row.amount;
  }
  split->cost[*type] += row.amount;
  if (inMonth) f.month.cost[*type] += row.amount;
  if (*type != kLabor) return;
  if (inTotal) f.hours += row.quantity;
  split->hours += row.quantity;
  if (inMonth) f.month.hours += row.quantity;
}

void addUnposted(ListingFigures& f, ListingUnposted kind, const Decimal& amount, std::optional<std::size_t> costType,
                 const Decimal& hours) {
  switch (kind) {
    case ListingUnposted::Billed:
      f.billed += amount;
      f.year.billed += amount;
      f.month.billed += amount;
      return;
    case ListingUnposted::Received:
      f.received += amount;
      f.year.received += amount;
      f.month.received += amount;
      return;
    case ListingUnposted::Cost:
      f.totalCost += amount;
      // An untyped cost stops at the total, since the year and month hold cost by type only.
      if (!costType) return;
      f.cost[*costType] += amount;
      f.year.cost[*costType] += amount;
      f.month.cost[*costType] += amount;
      if (*costType != kLabor) return;
      f.hours += hours;
      f.year.hours += hours;
      f.month.hours += hours;
      return;
  }
}

}  // namespace vltjc
