// A purchase option into a job, as a change order ("C") or as original
// budget ("N").
//
// An option line names the job's budget line of its code and type without a
// group: RecordID = job (10) + the first 10 characters of the code + type +
// a blank group. A line of the same code and type under a group code is
// another line, so the option line creates one of its own.
//
//   C  an approved change order of the job (the option's ID, description,
//      customer price as requested and approved amount, additional days,
//      and the option's total cost), one detail line per option line in the
//      code-and-type form of a job's detail lines; each budget line's change
//      orders, current budget and their units grow by the line. The job
//      buffer's contract grows by the customer price, as for any new approved
//      order (the job form stores the job record).
//   N  no change order: each budget line's original and current budget and
//      their units grow.
//
// A budget line the job does not have yet is made with the line's cost,
// quantity, unit and subcontractor, QuantitySource "I", and, when the code
// is in the dictionary, its description, workers' comp, liability and
// certified craft, and the type's burden percent and control account as the
// dictionary holds them (none for B). Two option lines of one code and type
// make one line: the second adds to what the first created.
//
// Everything of one insertion is written in one transaction over JCCOH,
// JCCOD and JCCost (5 seconds): a write that fails, or an amount a budget
// line cannot hold, is shown and rolls all of it back, and the job buffer
// keeps its contract. Option IDs are not unique: the option's ID becomes the
// order's ID even when the job has an order of that ID.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/tables/jc_change_orders.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

// One line of the option as the confirmation lists it.
struct OptionCodeRow {
  bool notBudgeted = false;  // shown as "*": a new budget line will be made
  std::string code;          // optionLineCode
  std::string description;   // the dictionary's, first 60 characters
  vlt::Decimal amount;       // the line's cost
};

struct OptionPreview {
  vlt::tables::JCCOHRecord option;
  std::vector<OptionCodeRow> rows;
  vlt::Decimal total;  // the sum of the lines' costs
};

// The option of `coid` (left in the JCCOHAlias buffer) and its lines against
// the budget of `job`. Nothing when the option cannot be read (its run-time
// code in errorCode()).
std::optional<OptionPreview> previewOption(std::uint32_t coid, const std::string& job);

enum class OptionProcess { ChangeOrder, OriginalBudget };

// Inserts the option of `coid` into the job in the JCHeader buffer; `total`
// is the change order's total cost. True when all of it was committed.
[[nodiscard]] bool insertPurchaseOption(std::uint32_t coid, OptionProcess process, const vlt::Decimal& total);

}  // namespace vltjc
