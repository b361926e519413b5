// One budget line of a job (JCCost): finding it by job and entry mask, its
// removal, and the bulk switch of a job's lines between active and inactive.
// The job form's budget list, quick entry and the budget imports all remove
// lines through deleteBudgetLine (or its step inside a larger transaction), so a line never leaves without its notes,
// its billing-phase link and its audit row.
//
// deleteBudgetLine runs in one transaction: the line's notes, its cost-code
// link to a billing phase, the audit row "Deleted Budget Line Item: Job " ...
// (when activity logging is on) and the line go together or not at all. It
// asks nothing: the caller has asked the user. A line with posted cost or
// units is refused and stays.
//
// setBudgetLinesInactive counts only lines it stored; each failed store says
// so (the run time's error text and " Saving JCCost") and is not counted.
#pragma once

#include <cstdint>
#include <string>

namespace vltjc {

// Reads the line into the JCCost buffer; false when the job has no such line.
bool findBudgetLine(const std::string& job, const std::string& entryMask);

// Cost or units have been posted to the line in the JCCost buffer.
bool budgetLinePosted();

enum class BudgetLineDelete { Deleted, Posted, Missing, Failed };
BudgetLineDelete deleteBudgetLine(const std::string& job, const std::string& entryMask);
// The same removal as one step of a larger change: inside the caller's
// transaction, which it neither starts nor ends. On Failed a message has
// said what failed and the caller rolls back.
BudgetLineDelete removeBudgetLineInTransaction(const std::string& job, const std::string& entryMask);

// "Deleted Budget Line Item: Job " & job & ", Cost Code " & code.
std::string deletedBudgetLineText(const std::string& job, const std::string& entryMask);

// Removes the rows a budget line can never be, each when it exists: the one
// without a record number, the one with a blank identity, the one with a
// blank job and entry mask. Before a new line, so none of them blocks it.
void removeStrayBudgetLines();

struct BudgetLinesSwitched {
  int changed = 0;
  int failed = 0;
  bool started = true;  // false: the transaction could not start, nothing was written
};
// Sets JCC.Inactive to `inactive` (0 or 1) on every line of the job that
// holds the other value.
BudgetLinesSwitched setBudgetLinesInactive(const std::string& job, std::uint8_t inactive);

}  // namespace vltjc
