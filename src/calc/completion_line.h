// What the percent-complete methods read of the line they judge.
//
// The methods are written once over this accessor: the engine hands them a
// budget line record (BudgetLineCompletion), the batch calculation a row of
// its queue. Amounts are exact decimals; the reported percent is the REAL
// the field reports store.
#pragma once

#include <string_view>

#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

class CompletionLine {
 public:
  virtual ~CompletionLine() = default;

  virtual std::string_view jobId() const = 0;
  virtual std::string_view costCode() const = 0;
  virtual std::string_view costType() const = 0;
  virtual std::string_view groupCode() const = 0;
  virtual vlt::Decimal currentBudget() const = 0;      // B
  virtual vlt::Decimal currentUnitBudget() const = 0;  // UB
  virtual vlt::Decimal storedCostToDate() const = 0;
  virtual vlt::Decimal storedUnitsToDate() const = 0;
  virtual vlt::Decimal storedCommitted() const = 0;
  virtual double reportedPercent() const = 0;  // S: the percent last reported from the field
  virtual vlt::Decimal costToCompleteReported() const = 0;
  virtual vlt::Decimal addlCostToCompleteReported() const = 0;
};

// A budget line record, read where it stands (normally the thread's JCCost
// buffer), so the methods see the line the engine has just read.
class BudgetLineCompletion : public CompletionLine {
 public:
  explicit BudgetLineCompletion(const vlt::tables::JCCostRecord& line) : line_(line) {}

  std::string_view jobId() const override { return line_.JobID; }
  std::string_view costCode() const override { return line_.CostCode; }
  std::string_view costType() const override { return line_.CostType; }
  std::string_view groupCode() const override { return line_.GroupCode; }
  vlt::Decimal currentBudget() const override { return line_.CurrentBudget; }
  vlt::Decimal currentUnitBudget() const override { return line_.CurrentUnitBudget; }
  vlt::Decimal storedCostToDate() const override { return line_.CostToDate; }
  vlt::Decimal storedUnitsToDate() const override { return line_.UnitsToDate; }
  vlt::Decimal storedCommitted() const override { return line_.CommittedCosts; }
  double reportedPercent() const override { return line_.PercentComplete; }
  vlt::Decimal costToCompleteReported() const override { return line_.CostToCompleteReported; }
  vlt::Decimal addlCostToCompleteReported() const override { return line_.AddlCostToCompleteReported; }

 private:
  const vlt::tables::JCCostRecord& line_;
};

}  // namespace vltjc
