// A job's billing phases replaced by the lines of a billing-phase import
// file (read by readImportSource, import_reader.h).
//
// importBillingPhaseLines, for the job whose ID it is given:
//   1. When the job has phases the import would remove, it asks "Confirm
//      Replacing Billing Phases"; No changes nothing.
//   2. In one transaction over the phases, their cost-code links and the
//      audit row: the job's ordinary phases go, each with its links (a link
//      left behind would attach its budget line to a later phase that reuses
//      the record number); one phase is written per line, in line order,
//      with the line's position as its place and its 16-bit number; a change
//      order's own phase (JCP.COID not 0, or a change-order ID) stays, as the
//      job form's lists never delete it, and moves after the new ones in the
//      order it had. The new phases' original contract and change-order
//      amounts are 0. One audit row says "Imported Billing Phases: Job <job>,
//      Phases: <n>".
//   3. No transaction within 5 seconds writes nothing (standard warning 34);
//      a write or commit that fails, or a figure too large for its field,
//      rolls everything back and says so ("Import Failed"): the job keeps
//      the phases it had. Only a committed import says "The Billing Phases
//      have been successfully imported".
#pragma once

#include <span>
#include <string>

#include "budget/import/import_line.h"

namespace vltjc {

enum class PhaseImportEnd { Kept, NotStarted, Failed, Imported };

PhaseImportEnd importBillingPhaseLines(const std::string& job, std::span<const ImportLine> lines);

// The audit row of an import.
std::string importedPhasesText(const std::string& job, std::size_t phases);

}  // namespace vltjc
