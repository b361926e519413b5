// What the percent-complete methods read of the line they judge.
//
// The methods are written once over this accessor: the engine hands them a
// budget line record (BudgetLineCompletion), the batch calculation a row of
// its queue. Amounts are exact decimals; the reported percent is the REAL
// the field reports store.
//
// A labour line's percent may follow the material line of the same job, cost
// code and group (its cost type "M" in place of "L"): linkedMaterial() gives
// that line's figures, or nothing when the job has no such line. Its figures
// within the definition's range are asked for only when the definition has
// one.
#pragma once

#include <optional>
#include <string_view>

#include "calc/definition.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

struct MaterialFigures {
  vlt::Decimal rangeCost;   // cost within the definition's range
  vlt::Decimal rangeUnits;  // units within it
  vlt::Decimal costToDate;
  vlt::Decimal unitsToDate;
  vlt::Decimal budget;
  vlt::Decimal unitBudget;
  double reportedPercent = 0;
};

class CompletionLine {
 public:
  virtual ~CompletionLine() = default;

  virtual std::string_view costType() const = 0;
  virtual vlt::Decimal currentBudget() const = 0;      // B
  virtual vlt::Decimal currentUnitBudget() const = 0;  // UB
  virtual vlt::Decimal storedCostToDate() const = 0;
  virtual vlt::Decimal storedUnitsToDate() const = 0;
  virtual vlt::Decimal storedCommitted() const = 0;
  virtual double reportedPercent() const = 0;  // S: the percent last reported from the field
  virtual vlt::Decimal costToCompleteReported() const = 0;
  virtual vlt::Decimal addlCostToCompleteReported() const = 0;
  virtual std::optional<MaterialFigures> linkedMaterial(bool withRange) const = 0;
};

// A budget line record, read where it stands (normally the thread's JCCost
// buffer), so the methods see the line the engine has just read. Its
// material line is read through the JCCostAlias buffer, and its ledger
// figures within `range` from GLTrans.
class BudgetLineCompletion : public CompletionLine {
 public:
  BudgetLineCompletion(const vlt::tables::JCCostRecord& line, const CalcRange& range) : line_(line), range_(range) {}

  std::string_view costType() const override { return line_.CostType; }
  vlt::Decimal currentBudget() const override { return line_.CurrentBudget; }
  vlt::Decimal currentUnitBudget() const override { return line_.CurrentUnitBudget; }
  vlt::Decimal storedCostToDate() const override { return line_.CostToDate; }
  vlt::Decimal storedUnitsToDate() const override { return line_.UnitsToDate; }
  vlt::Decimal storedCommitted() const override { return line_.CommittedCosts; }
  double reportedPercent() const override { return line_.PercentComplete; }
  vlt::Decimal costToCompleteReported() const override { return line_.CostToCompleteReported; }
  vlt::Decimal addlCostToCompleteReported() const override { return line_.AddlCostToCompleteReported; }
  std::optional<MaterialFigures> linkedMaterial(bool withRange) const override;

 private:
  const vlt::tables::JCCostRecord& line_;
  const CalcRange& range_;
};

}  // namespace vltjc
