// What the change-order detail form does with one detail line's code: the
// code as typed brought to an entry mask, the budget line's description,
// and the schedule delays (JCActCO) of the activities linked to that code.
//
// Delays are rows of their own, written as soon as a code is accepted, so
// the person can edit them before the line is saved. A delay only counts
// while its activity is linked to the line's code: on OK the rows of
// activities no longer linked go, and a line that is never saved takes its
// rows with it (a stale delay would still lengthen the schedule).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/tables/jc_change_orders.h"

namespace vltjc {

// The code as typed, under the company's code length L:
//   L characters        the code's subcontract line (an "S" appended);
//   L + 1 characters    the last one a type key of the numeric keypad
//                       ("1" L, "2" M, "3" S, "." E, "6" G, "9" B): the code
//                       and that type; any other last character: as typed;
//   fewer than L        padded with "0" to L, then "S";
//   blank or longer     as typed (a longer code carries a group).
std::string NormaliseDetailCode(std::string_view typed, int codeLength);

// The description of the line's budget line (its first 50 characters, blank
// when there is none); a blank unit name takes the budget line's.
std::string LoadCodeDescription(vlt::tables::JCCODRecord& detail);

// A delay row (at 0) for each activity of the line's job linked to its code
// that has none yet; the number of linked activities, or nothing when a row
// could not be written (said).
struct ActivityLinks {
  int linked = 0;
  bool written = true;
};
ActivityLinks LinkDetailActivities(const vlt::tables::JCCODRecord& detail);

// The delay rows of the line whose activity is not linked to `code` (all of
// them for a blank code). False when one could not be removed (said).
[[nodiscard]] bool RemoveUnlinkedActivityDelays(std::uint32_t codid, std::string_view job, std::string_view code);

// Every delay row of the line. False when one could not be removed (said).
[[nodiscard]] bool RemoveActivityDelays(std::uint32_t codid);

// The first 40 characters of the activity's description, blank when the
// activity is gone.
std::string ActivityDescriptionOf(std::uint32_t activityId);

}  // namespace vltjc
