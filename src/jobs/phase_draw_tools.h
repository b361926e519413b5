// The scheduled-value tools of the job form's Billing Phases tab, over every
// phase of one job: the default retainage forced onto the phases, the draw
// figures cleared, and the change-order columns rebuilt when the job starts
// or stops tracking change orders by scheduled value.
//
// The default retainage is written phase by phase without a transaction:
// each failed store says so (the run time's error text and " Saving
// JCPhase") and the rest go on. Clearing the draws and rebuilding the
// change-order columns run in one transaction each: a failed store says so
// and rolls every phase back; a transaction that cannot start in time
// writes nothing and raises standard warning 34.
#pragma once

#include <string>

#include "jobs/phase_order.h"

namespace vltjc {

struct RetainageForced {
  int stored = 0;
  int failed = 0;
};
RetainageForced forceDefaultRetainage(const std::string& job, double retainage);

// The seventeen draw amounts of every phase to 0.
PhaseWrite resetDrawFigures(const std::string& job);

// Tracked: each phase's change orders are the approved amounts of the change
// orders booked to it and its original contract the rest of its contract.
// Not tracked: both are 0. The contract amount stays.
PhaseWrite rebuildPhaseChangeOrders(const std::string& job, bool tracked);

}  // namespace vltjc
