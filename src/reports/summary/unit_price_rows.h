// The figures of the unit-price reports: per job, cost code and group, the
// hours of the labour line (cost type "L"; "E" in the equipment report) set
// beside the quantity of the material line ("M") of the same code and group,
// budgeted and reached so far.
//
// gatherUnitPrices reads the budget lines of the jobs a definition selects
// (reports/analysis/job_selection.h, the unit-price rules: job range or
// list with the category, managers, job date, billing type) and its cost
// codes (all, a range or a list). A line of type S, G, B, blank or of the
// other report's hours type is passed over. Its actual cost and units are
// its stored to-date figures, or, under a transaction-date or fiscal-period
// range, its posted job-cost ledger rows within the range (billing rows and
// other subsidiaries' rows apart; a credit takes away). A job with a line
// that passes is listed, whether or not a row of it prints.
//
// A row's description is its first line's (the walk runs by code, type and
// group, so the hours line's when there is one). A percent complete above
// what four integer digits hold is kept, then capped at 100.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

enum class UnitPriceKind { Labour, Equipment };

// What tells the two reports apart.
struct UnitPriceKindText {
  char hoursType;              // the budget line whose hours are set beside the material's quantity
  std::string_view title;      // "Labor Unit Price Report"
  std::string_view procedure;  // "PrintJCLaborPriceReport"
  std::string_view hours;      // "Labor", "Equipment": the quantity and unit-price headings
  std::string_view average;    // "Labor Cost", "Equipment Cost"
  std::string_view ratio;      // "L/M", "E/M"
  std::string_view percentPicture;  // "n-4b" (0 blank), "n-4" (0 printed)
};
const UnitPriceKindText& unitPriceKindText(UnitPriceKind kind);

// A budget line's percent complete, 4 places, at most 100. Every quotient
// with a divisor of 0 is 0.
vlt::Decimal unitPercentComplete(const vlt::Decimal& actualCost, const vlt::Decimal& actualUnits,
                                 const vlt::Decimal& budget, const vlt::Decimal& unitBudget,
                                 const vlt::Decimal& recordedPercent);

struct UnitPriceRow {
  std::string jobId;
  std::string costCode;
  std::string groupCode;
  std::string description;  // 30 characters
  std::string unitName;     // the material line's; blank without one
  vlt::Decimal estHours, estHoursCost, estMaterialQuantity, estMaterialCost;
  vlt::Decimal actHours, actHoursCost, actHoursPercent;
  vlt::Decimal actMaterialQuantity, actMaterialCost, actMaterialPercent;
};

// The printed values of a row, each rounded half away from zero to its places.
struct UnitPriceValues {
  vlt::Decimal estPercent, actPercent;              // the hours line's and the material line's, at most 100
  vlt::Decimal estProductivity, actProductivity;    // hours per unit, 5 places
  vlt::Decimal estAverageCost, actAverageCost;      // cost per hour, 4 places
  vlt::Decimal estHoursUnitPrice, actHoursUnitPrice;
  vlt::Decimal estMaterialUnitPrice, actMaterialUnitPrice;
  vlt::Decimal estAssemblyUnitPrice, actAssemblyUnitPrice;
};
UnitPriceValues unitPriceValues(const UnitPriceRow& row);

// A row prints only with budgeted or actual hours.
bool printsRow(const UnitPriceRow& row);

struct UnitPriceJob {
  std::string id;
  std::string name;
};

struct UnitPriceGathering {
  std::vector<UnitPriceJob> jobs;  // in job-ID order
  std::vector<UnitPriceRow> rows;  // by job, then code and group, or group and code with "Sort Report by Group Code"
};

// "Sort Report by Group Code" is the character "1".
bool sortsByGroup(const vlt::tables::JCLimitsRecord& definition);

// forcedManager: the employee the run is restricted to, 0 for none. `goOn`
// is asked before each job; false (a cancelled run) ends the walk and the
// result is empty.
std::optional<UnitPriceGathering> gatherUnitPrices(const vlt::tables::JCLimitsRecord& definition, UnitPriceKind kind,
                                                   std::int32_t forcedManager, const std::function<bool()>& goOn);

}  // namespace vltjc
