// The bonding values of the job in the thread's JCHeader buffer as both
// windows that change them lay them out: the job form's bonding parameters
// and the bonding list's job parameters form. The group "Bonding Report
// Values" (contract and billed with their opening values, the total budget
// when asked, cost to date, estimated total cost with its opening value,
// the three prior-year figures), the construction dates with their
// calendars, the completion status and the two flags of "Miscellaneous",
// which the caller may add its buttons to.
#pragma once

#include <string>

#include "platform/runtime/decimal.h"
#include "platform/ui/controls.h"
#include "platform/ui/date_calendars.h"

namespace vltjc {

// What the window shows beside the entries: the job's values as it opened
// and its budget lines' totals.
struct BondingValueFigures {
  vlt::DecimalField<15, 2> contract;
  vlt::DecimalField<15, 2> billed;
  vlt::DecimalField<15, 2> estimate;
  vlt::DecimalField<15, 2> budget;
  vlt::DecimalField<15, 2> costToDate;
};

// The amounts' picture, the opening values' use names (contract, billed,
// estimate) and whether the total budget is shown.
struct BondingValueLayout {
  std::string picture;
  std::string contractUse, billedUse, estimateUse;
  bool totalBudget = false;
};

// Returns the group "Miscellaneous".
vlt::ui::Group& layOutBondingValues(vlt::ui::ControlHost& window, BondingValueFigures& figures,
                                    const BondingValueLayout& layout, vlt::ui::DateCalendars& dates);

}  // namespace vltjc
