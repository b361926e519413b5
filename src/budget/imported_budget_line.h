// A budget line's worth of an import, and how it goes into a job's budget.
// The estimate import (its lines merged per code, type and group) and the
// takeoff import (its items merged per code and type) both write through
// this one routine, so a new line and the rules for an existing one are the
// same whichever program the budget came from.
//
// A new line takes the dictionary's defaults for its code (or the company's
// for a code the dictionary lacks: its accounts, its burden percents, and the
// import's own description), the job's department digits in its control
// account (the imports' rule, budget_line.h), the summed amount as original
// and current budget and the summed quantity as original and current units.
// Its to-date and posting figures are zero. A subcontract line's original
// contract is its budget. What differs by program:
//                  estimate                        takeoff
//   unit name      the file's unit                 the dictionary's material
//                                                  unit on material lines
//   unit cost      the file's, to 4 places         amount / quantity
//   item, vendor   the file's (vendor: S only)     none
//   quantity src   the file's I or F, else I       I
//   found by       its record ID                   job and entry mask
//   import value   the amount                      0
//   audit row      "Imported Budget: ..." per new  none
//                  line
//
// A line that exists already changes by the rule (a = amount, q = quantity):
//   A  original, current budget and original contract + a; units + q
//   C  current budget = a, current units = q
//   O  original budget = original contract = a, original units = q
//   B  both budgets and the original contract = a, both units = q
// Unit cost, description and the rest stay as stored.
//
// The writer works inside the caller's transaction and stops at the first
// failure: a figure too large for its field, or a write the table refused
// (the run time's error text and " Inserting JCCost", " Saving JCCost",
// " Inserting USERLOG"). The caller rolls back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "budget/budget_line_defaults.h"
#include "jobs/audit_log.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/result.h"

namespace vltjc {

enum class ImportedBudgetSource { Estimate, Takeoff };

// The rule for a budget line the job has already ("Action If Cost Code
// Budget Already Exists").
enum class ExistingLineRule : char { Add = 'A', Current = 'C', Original = 'O', Both = 'B' };
// The rule of a letter; anything but C, O and B adds.
ExistingLineRule existingLineRule(char letter);

struct ImportedBudget {
  std::string code;
  std::string type;   // one letter of L M S E G B
  std::string group;  // blank from the takeoff
  vlt::Decimal quantity;
  vlt::Decimal amount;
  std::string description;  // the line's when the dictionary lacks the code
  // Estimate only.
  std::string unit;
  double unitCost = 0;
  std::uint32_t vendor = 0;
  std::string itemId;
  std::string quantitySource;
};

// Moves an existing line's figures by the rule; an error, and the line as it
// was, when a figure would not fit its field.
vlt::Result<void> applyExistingLineRule(vlt::tables::JCCostRecord& line, ExistingLineRule rule,
                                        const vlt::Decimal& amount, const vlt::Decimal& quantity);

class ImportedBudgetWriter {
 public:
  ImportedBudgetWriter(ImportedBudgetSource source, const vlt::tables::SystemsRecord& company, std::string job,
                       std::string department, ExistingLineRule rule);

  // Adds or changes the job's line of the row.
  vlt::Result<void> write(const ImportedBudget& row);

  int added() const { return added_; }
  int changed() const { return changed_; }

 private:
  bool findLine(const ImportedBudget& row);
  vlt::Result<void> insert(const ImportedBudget& row);

  ImportedBudgetSource source_;
  const vlt::tables::SystemsRecord& company_;
  std::string job_;
  std::string department_;
  ExistingLineRule rule_;
  std::optional<AuditLog> log_;
  int added_ = 0;
  int changed_ = 0;
};

}  // namespace vltjc
