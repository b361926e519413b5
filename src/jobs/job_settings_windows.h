// Small windows beside the job form.
//
// UpdateBondingParams ("Update Bonding Report Parameters"): the bonding
// figures, construction dates, completion status and flags of the job in
// the JCHeader buffer, changed in place (the job form saves them or not with
// the job; the window has no Cancel). The "Current Value" column keeps what
// the job had when the window opened; "Cost to Date" sums its budget lines.
// "Update Month-End Budgets" copies each budget line's current budget into
// its month-end budget at once, all lines or none, and then the contract
// into the buffer's month-end contract; "Reset Values" zeroes the estimated
// cost and the prior-year figures and sets the status to "E", leaving the
// contract, billing and dates alone.
//
// SQLTestProcedure ("Caption"): "&OK" reads the customers through a view and
// shows "ARC:CustomerID=" and each one's number, one message each, and stops
// at the end of the view.
#pragma once

namespace vltjc {

void UpdateBondingParams();
void SQLTestProcedure();

}  // namespace vltjc
