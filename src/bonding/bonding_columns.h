// The figures of the bonding report derived from a job's gathered entry, the
// mismatch marks of its line, and the group and grand totals.
//
// Amounts are held with 2 places, rounded half away from zero after each
// quotient; the excess billings of the short format in whole units. The two
// percentages are held with 4 places but never narrowed to a width: a job
// whose cost is more than ten times its estimate keeps its true percent
// complete (the print picture is what is narrow).
//
// Everything here belongs to one run: the totals and the legend marks are
// values the run owns, so two runs at once share nothing.
#pragma once

#include <cstdint>
#include <string>

#include "bonding/bonding_gather.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

// The definition's settings the figures and marks depend on.
struct BondingSettings {
  // 0 "Gross Profit to Date Matches Estimated Final Profit" (a loss is taken
  // whole), 1 "Calculate Gross Profit to Date" (a loss is taken in
  // proportion to the cost).
  std::uint8_t GJOURNAL = 0;
  std::uint8_t APJOURNAL = 0;  // billed over contract: 1 "Flag Job"
  std::uint8_t CRJOURNAL = 0;  // cost over estimate: 1 "Flag Job"
};

// A job's derived figures; the long format's letter of each in brackets.
struct BondingColumns {
  vlt::Decimal CURRENTYRSCOST;        // D = B - C
  vlt::Decimal COSTTOCOMPLETE;        // E = F - B
  vlt::Decimal ESTFINALPROFIT;        // G = A - F
  vlt::Decimal GROSSPROFIT;           // H
  vlt::Decimal PERCMPLET;             // T
  vlt::Decimal COSTPLUSPROFIT;        // K = B + H
  vlt::Decimal CURRENTYRSPROFIT;      // J = H - I
  vlt::Decimal PRIORYRSEARNINGS;      // L = C + I
  vlt::Decimal CURRENTYRSEARNINGS;    // M = K - L
  vlt::Decimal CURRENTYRSBILLINGS;    // P = N - O
  vlt::Decimal BILLINGINEXCESSSHORT;  // N - K in whole units, sign kept
  vlt::Decimal BILLINGINEXCESS;       // R = max(N - K, 0)
  vlt::Decimal COSTINEXCESS;          // Q = max(K - N, 0)
  vlt::Decimal CONTRACTBALANCE;       // S = A - N
  vlt::Decimal PERGM;                 // U
};

BondingColumns ComputeBondingColumns(const BondingJob& job, const BondingSettings& settings);

// The marks of one job line, and the legend lines that explain them: a
// legend line shows from the first mark of its kind in the run on.
struct BondingMarks {
  bool billedOverContract = false;  // "*"
  bool costOverEstimate = false;    // "~"
};

class BondingMarkLegend {
 public:
  // The marks of `job`'s line; remembers the kinds seen.
  BondingMarks FlagBondingMismatches(const BondingJob& job, const BondingSettings& settings);
  bool showsBilledOverContract() const { return billedSeen_; }
  bool showsCostOverEstimate() const { return costSeen_; }

 private:
  bool billedSeen_ = false;
  bool costSeen_ = false;
};

inline constexpr const char* kBilledOverContractMark = "*";
inline constexpr const char* kCostOverEstimateMark = "~";
inline constexpr const char* kBilledOverContractLegend = "Billed to Date Exceeds Contract Amount";
inline constexpr const char* kCostOverEstimateLegend = "Cost to Date Exceeds Latest Cost Estimate";

// The sums of a group (the jobs of one heading with one completion status)
// or of the whole report. The percentages are taken from the sums after
// every job, never from the jobs' own percentages.
struct BondingTotals {
  vlt::Decimal CONTRACTAMOUNT;
  vlt::Decimal BUDGETED;
  vlt::Decimal COSTTODATE;
  vlt::Decimal PRIORYRSCOST;
  vlt::Decimal CURRENTYRSCOST;
  vlt::Decimal COSTTOCOMPLETE;
  vlt::Decimal ESTTOTALCOST;
  vlt::Decimal ESTFINALPROFIT;
  vlt::Decimal PRIORYRSPROFIT;
  vlt::Decimal GROSSPROFIT;
  vlt::Decimal CURRENTYRSPROFIT;
  vlt::Decimal COSTPLUSPROFIT;
  vlt::Decimal PERGM;     // ESTFINALPROFIT / CONTRACTAMOUNT x 100, a loss negative
  vlt::Decimal PERCMPLET; // COSTTODATE / ESTTOTALCOST x 100
  vlt::Decimal PRIORYRSEARNINGS;
  vlt::Decimal CURRENTYRSEARNINGS;
  vlt::Decimal BILLEDTODATE;
  vlt::Decimal PRIORYRSBILLINGS;
  vlt::Decimal CURRENTYRSBILLINGS;
  vlt::Decimal BILLINGSINEXCESS;
  vlt::Decimal COSTINEXCESS;
  vlt::Decimal CONTRACTBALANCE;
  vlt::Decimal LABORCOST;
  vlt::Decimal LABOROVERHEAD;
  vlt::Decimal OTHERCOST;
  vlt::Decimal CONTRACTLESSBUDGET;
  vlt::Decimal BILLINGINEXCESSSHORT;  // whole units
  // The short format's grand line below the totals: the jobs' negative
  // excess billings (UNDERBILLINGS) and their zero or positive ones.
  vlt::Decimal UNDERBILLINGS;
  vlt::Decimal OVERBILLINGS;
};

// Adds a job to the run's group and grand totals and retakes their
// percentages.
void AddToBondingTotals(const BondingJob& job, const BondingColumns& columns, BondingTotals& group,
                        BondingTotals& grand);

// The label of a group's total line: "Completed Totals:" for status "C",
// "In Progress Totals:" for "I".
std::string bondingGroupLabel(const std::string& completionStatus);

}  // namespace vltjc
