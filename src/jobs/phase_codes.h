// "Cost Code Selection": which budget lines of a job belong to one billing
// phase. The phase forms open it on the phase in the thread's JCPhase buffer
// (stored: its record number is known) and its job in the JCHeader buffer.
//
// The available list holds the job's budget lines that belong to no phase,
// the assigned list the phase's own links (JCBillCode) by code, with a
// locator on the code and sorting by a click on the code's header. Each move writes or
// removes a link at once; there is no OK. Links are found by the phase's
// record number, never by its number, so a renumbered phase keeps finding
// them. Opening and Remove All first remove links whose phase has gone or
// belongs to another job, so their lines are offered again. The JCPhase
// buffer is left as the form that opened the window had it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vltjc {

void UpdateJCPhaseCodes();

struct PhaseCodeRow {
  std::string code;
  std::string description;
};

// The job's lines without a link, by code; orphaned links removed first.
std::vector<PhaseCodeRow> availablePhaseCodes(const std::string& job);
// Links the line `code` of the job to the phase; false after the table's message.
bool linkPhaseCode(const std::string& job, std::uint32_t phase, std::uint32_t phaseNumber, const std::string& code);
// Removes the phase's link of `code`; false after a message naming the action.
bool unlinkPhaseCode(std::uint32_t phase, const std::string& code);
// Removes every link of the phase; each failure says so and the rest go on.
void unlinkAllPhaseCodes(std::uint32_t phase);
// The positions of the phase's links in JCBillCode (by the phase's record
// number); none when the table cannot be read.
std::vector<std::int64_t> linksOfPhaseRecord(std::uint32_t phase);

}  // namespace vltjc
