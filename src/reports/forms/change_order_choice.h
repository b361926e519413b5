// The change order or change-order line the two change-order forms print:
// handed over in DecimalVariable (not 0: its whole number is the ID), or
// else picked in the form's pick list. The choice goes into the session's
// form keys (PrintChangeOrder, RecordChosen).
//
// A subcontract change-order line picked in its list also sets CurrentBudget
// to the current budget of that line's budget line, so the form never prints
// an amount an earlier print left behind; a handed-over line keeps the
// CurrentBudget its caller set.
#pragma once

namespace vlt::forms {

// True when a change order (JCCOH:COID) was handed over or picked.
bool chooseOwnerChangeOrder();
// True when a change-order line (JCCOD:CODID) was handed over or picked.
bool chooseSubChangeOrder();

}  // namespace vlt::forms
