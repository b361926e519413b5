// The small pick lists of the keyed report forms: the user highlights the
// subcontract, subcontract change order or owner change order to print and
// presses Print (or double-clicks the row).
//
// Print leaves the row's identity in the session's form keys (form_keys.h:
// PrintContract, or PrintChangeOrder) and sets RecordChosen to 1; Cancel and
// closing the window leave both as they were. Print on an empty list chooses
// nothing. Every window lists the rows of a view in the order of one key,
// with a locator on the job that ignores case; nothing is written. A user
// restricted to the jobs he manages (form_jobs.h) is offered their records
// alone; when that cannot be decided he is told and no list opens.
//
// - LimitSubcontract: budget lines of cost type "S" with their job and
//   vendor; Print leaves PrintContract = JCC:RecordID.
// - LimitSubChangeOrder: change-order lines whose budget line (same job and
//   cost code) is of cost type "S", with that line's vendor and the change
//   order; Print leaves PrintChangeOrder = JCCOD:CODID.
// - LimitOwnerChangeOrder: every change order with its job's customer as
//   "ID - name" (blank when the customer does not exist); Print leaves
//   PrintChangeOrder = JCCOH:COID.
#pragma once

namespace vlt::forms {

void LimitSubcontract();
void LimitSubChangeOrder();
void LimitOwnerChangeOrder();

}  // namespace vlt::forms
