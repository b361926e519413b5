// The four formats of the bonding report: their titles, their lettered
// columns (two heading lines, the figure shown, how it prints) and their
// legends, and the figure each column takes from a job or from a total.
//
// Format codes (the definition's BONDINGFORMAT): "S" short, "L" long on
// letter paper in two parts (Part I A-J, Part 2 K-U), "1" long on legal
// paper (A-U on one line), "C" short modified. Any other code prints as the
// short format, the definition's default.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bonding/bonding_columns.h"
#include "bonding/bonding_gather.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

enum class BondingFormat { Short, LongLetterPart1, LongLetterPart2, LongLegal, ShortModified };

// The formats a definition's code prints, in print order: the letter-paper
// long format is its two parts.
std::vector<BondingFormat> bondingFormatsOf(std::string_view code);

// The figure a column shows.
enum class BondingValue {
  Contract, Budgeted, CostToDate, PriorYearsCost, CurrentYearCost, CostToComplete, EstTotalCost,
  EstFinalProfit, GrossMarginPercent, GrossProfit, PriorYearsProfit, CurrentYearProfit, CostPlusProfit,
  PriorYearsEarnings, CurrentYearEarnings, Billed, PriorYearsBillings, CurrentYearBillings, CostInExcess,
  BillingsInExcess, BillingsInExcessShort, ContractBalance, PercentComplete, LaborCost, LaborOverhead,
  OtherCost, ContractLessBudget, CompletionDate,
};

// How a column prints its figure.
enum class BondingPicture {
  Amount2,        // 2 places, blank when zero on a job line
  Whole,          // whole units, blank when zero on a job line
  Percent1,       // 1 place, zero printed
  MarginWhole,    // the short format's "(%)": three digits, no places
  PercentWhole,   // whole number followed by "%", blank when zero
  Date,           // month/day/two-digit year, blank when zero
};

struct BondingColumn {
  std::string letter;  // empty for the unlettered columns
  std::string top;
  std::string bottom;
  BondingValue value;
  BondingPicture picture;
  bool onTotalLines = true;  // the short modified percent complete is not
};

struct BondingLegendLine {
  std::string letter;
  std::string text;
};

struct BondingFormatLayout {
  std::string title;
  std::vector<BondingColumn> columns;
  std::vector<BondingLegendLine> legend;
  bool marks;  // the "*" and "~" marks and their legend lines
};

const BondingFormatLayout& bondingLayout(BondingFormat format);

// A column's figure on a job's line, and on a group's or the grand total
// line (nullopt where the total line leaves the column empty).
vlt::Decimal bondingJobValue(BondingValue value, const BondingJob& job, const BondingColumns& columns);
std::optional<vlt::Decimal> bondingTotalValue(BondingValue value, const BondingTotals& totals);

}  // namespace vltjc
