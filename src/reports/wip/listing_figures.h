// The figures of the work-in-progress listings, for a job, a classification
// and the whole run: contract, billed and received beside the budget and the
// cost of each of the six cost types (labour with its hours), and, when the
// listing shows them, the same amounts of the current month, of the year to
// date and of the periods before the year ("Prior").
//
// Every amount is stored with 2 places, rounded half away from zero. The
// margins are worked from a level's own sums, never summed or averaged:
//   estimated margin = (1 - total budget / contract) x 100,
//   actual margin    = (1 - total cost / billed) x 100,
// each 0 when its divisor is 0 (no contract or no billing is no margin at
// all, not a whole one); the difference is billed less total cost.
//
// The total cost is kept apart from the six types: a budget line of another
// type letter still counts in it (the stored cost to date is the job's), so
// the type columns need not add up to it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/runtime/decimal.h"

namespace vltjc {

inline constexpr std::size_t kListingCostTypes = 6;
// L labour, M material, S subcontract, E equipment, G general, B burden.
std::optional<std::size_t> listingCostType(std::string_view letter);

struct ListingPeriodFigures {
  vlt::Decimal billed;
  vlt::Decimal received;
  std::array<vlt::Decimal, kListingCostTypes> cost{};
  vlt::Decimal hours;

  // The six types (hours aside).
  vlt::Decimal total() const;
  vlt::Decimal difference() const { return billed - total(); }
  void add(const ListingPeriodFigures& other);
};

struct ListingFigures {
  vlt::Decimal contract;
  vlt::Decimal billed;
  vlt::Decimal received;
  std::array<vlt::Decimal, kListingCostTypes> budget{};
  vlt::Decimal hoursBudget;
  std::array<vlt::Decimal, kListingCostTypes> cost{};
  vlt::Decimal hours;
  vlt::Decimal totalCost;
  ListingPeriodFigures month;
  ListingPeriodFigures year;
  ListingPeriodFigures prior;

  vlt::Decimal totalBudget() const;
  vlt::Decimal estimatedPercent() const;
  vlt::Decimal actualPercent() const;
  vlt::Decimal difference() const { return billed - totalCost; }
  void add(const ListingFigures& other);
  // Every amount to its stored 2 places.
  void store();
};

// (1 - part / whole) x 100 with 2 places; 0 when whole is 0.
vlt::Decimal listingMargin(const vlt::Decimal& part, const vlt::Decimal& whole);

// The periods a ledger row's amount is split by: `current` counts as the
// month, `yearStart` is the first period of the year to date (below it lies
// "Prior"), and a row reaches the totals from period `totalFrom` on.
struct ListingPeriods {
  std::int64_t current = 0;
  std::int64_t yearStart = 0;
  std::int64_t totalFrom = 1;
};

// Where one counted ledger row goes. `amount` and `quantity` are signed (a
// credit negated). A row of the income code takes its amount off the billed
// ("S/J") or received ("C/R") figures; a row of one of the six types adds to
// that type's cost and the total cost, labour also to the hours.
struct ListingLedgerRow {
  std::int64_t period = 0;
  vlt::Decimal amount{};
  vlt::Decimal quantity{};
  std::string_view costType{};
  std::string_view journal{};
  bool incomeCode = false;
};
void addLedgerRow(ListingFigures& figures, const ListingPeriods& periods, const ListingLedgerRow& row);

// An amount not yet posted: it belongs to the current month, so it joins the
// total, the year and the month, never "Prior".
enum class ListingUnposted { Billed, Received, Cost };
void addUnposted(ListingFigures& figures, ListingUnposted kind, const vlt::Decimal& amount,
                 std::optional<std::size_t> costType = std::nullopt, const vlt::Decimal& hours = {});

}  // namespace vltjc
