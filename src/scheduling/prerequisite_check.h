// The activity form's check on a new prerequisite: activity A may not wait
// for an activity C that already waits for A, directly or through others,
// for the prerequisites would then run in a circle. The walk follows the
// stored prerequisite rows from A with a set of the activities already met,
// so a circle stored elsewhere (older data) never makes it walk for ever.
#pragma once

#include <cstdint>
#include <optional>

namespace vltjc {

// True when C waits for A (or is A); nothing when JCActPre cannot be read
// (the thread's last error says why).
std::optional<bool> prerequisiteClosesCircle(std::uint32_t activity, std::uint32_t candidate);

// The form's "Insert": true when C may be added as a prerequisite of A.
// A refusal shows "Cannot Select Activity"; a table that cannot be read
// shows its error and refuses too.
bool acceptPrerequisite(std::uint32_t activity, std::uint32_t candidate);

}  // namespace vltjc
