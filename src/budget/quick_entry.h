// Quick budget entry: a job's budget built straight from the cost-code
// dictionary.
//
//   QuickBudgetEntry        the two-list window for the job in the JCHeader
//                           buffer: the dictionary on the left, the job's
//                           budget lines on the right. A double click or the
//                           Right arrow on a code, dragging it onto the
//                           budget list (drag id "AddBudget") or the Add
//                           button adds a line through the detail window.
//                           Delete removes the highlighted line the way the
//                           job form's budget list does (deleteBudgetLine):
//                           never one with posted cost or units, and with its
//                           notes, its billing-phase link and its audit row.
//   QuickBudgetEntryDetail  the detail window: cost type, budget, quantity
//                           and vendor of one new line of the selected code;
//                           everything else comes from the dictionary row (or
//                           the company's defaults when the code has gone),
//                           the control account with the job's department
//                           digits when the user asked for them. A second
//                           line of the code and type (without a group) is
//                           refused with a warning.
//
// The two windows talk through the session's QuickEntryState; the department
// choice is the job module's JobDepartment, which the budget-line windows
// share.
#pragma once

#include <cstdint>

#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"

namespace vltjc {

struct QuickEntryState {
  vlt::Text<10> SelectedCostCode;
  vlt::Text<100> SelectedDescription;  // the code, two blanks, the description
  vlt::Text<12> CostType;              // the type's name; blank: no line was made
  vlt::DecimalField<15, 2> Budget;
  vlt::DecimalField<15, 2> Quantity;
  std::uint32_t Vendor = 0;
  int WindowHeight = 0;
};

// The calling user session's (std::logic_error outside one).
QuickEntryState& quickEntryState();

void QuickBudgetEntry();
void QuickBudgetEntryDetail();

}  // namespace vltjc
