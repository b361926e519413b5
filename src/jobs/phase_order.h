// The order and the numbers of a job's billing phases, and a phase's removal.
//
// A phase's place in its job's lists is JCP.SortID, counted per job: a move
// gives that job's phases the positions 1..n in their new order and never
// touches another job's phases. Renumbering gives the phases the numbers
// 1..n in list order and carries each phase's cost-code links along
// (JCB.Phase repeats the number in 16 bits, so numbers above 32767 are
// refused). A removed phase takes its links with it: record numbers are
// reused, and a link left behind would attach to a later phase.
//
// Each write runs in one transaction over the job's phases (and links): a
// failure says which table (the run time's error text and " Saving JCPhase",
// " Saving JCBillCode", " Deleting JCBillCode", " Deleting JCPhase"), rolls
// everything back and answers Failed. A transaction that cannot start in
// time writes nothing and raises standard warning 34.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vltjc {

// The highest phase number a link can carry.
inline constexpr std::uint32_t kMaxPhaseNumber = 32767;

enum class PhaseMove { Up, ToTop, Down, ToBottom };
enum class PhaseWrite { Unchanged, Stored, Failed };

// Moves the phase with record number `phase` within its job. The first
// phase moved up or the last moved down writes nothing. Afterwards the
// JCPhase buffer holds the moved phase as stored.
PhaseWrite movePhase(std::uint32_t phase, PhaseMove move);

// Numbers the job's phases 1, 2, 3, ... in list order, with their links.
PhaseWrite renumberPhases(const std::string& job);

// Removes the phase with record number `phase` and its cost-code links.
PhaseWrite removePhase(std::uint32_t phase);

// The record positions of the job's phases in list order, for the tools
// that rewrite every phase of a job.
std::vector<std::int64_t> jobPhasePositions(const std::string& job);

// The place a new phase of the job takes: after its last phase.
std::uint16_t nextSortPosition(const std::string& job);

// The number a new phase of the job is offered: one above the highest
// stored number (1 for a job without phases).
std::uint32_t nextPhaseNumber(const std::string& job);

}  // namespace vltjc
