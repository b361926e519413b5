/*
 * Tells whether a new prerequisite would close a circle, by walking the stored links from an
 * activity to those that wait for it, and turns the answer into a message and a yes or no for the
 * form. The walk moves the shared JCACTPREALIAS and overwrites its record JCAP1.
 */
#include "scheduling/prerequisite_check.h"

#include <unordered_set>
#include <vector>

#include "platform/data/tables/jc_schedule.h"
#include "platform/runtime/error.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;

std::optional<bool> prerequisiteClosesCircle(std::uint32_t activity, std::uint32_t candidate) {
  if (candidate == activity) return true;
  if (JCACTPREALIAS.ensureOpen() != 0) return std::nullopt;
  std::unordered_set<std::uint32_t> met{activity};
  std::vector<std::uint32_t> toVisit{activity};
  while (!toVisit.empty()) {
    const std::uint32_t first = toVisit.back();
    toVisit.pop_back();
    // The cleared record with only the prerequisite set positions the read at that key's first
    // row; the rows then follow until the key changes.
    JCACTPREALIAS.clear();
    JCAP1.PrerequisiteID = first;
    if (JCACTPREALIAS.setFrom(JCActPreFile::KEYPREREQUISITE) != 0) return std::nullopt;
    int code = 0;
    while ((code = JCACTPREALIAS.next()) == 0 && JCAP1.PrerequisiteID == first) {
      const std::uint32_t follower = JCAP1.ActivityID;
      if (follower == candidate) return true;
      if (met.insert(follower).second) toVisit.push_back(follower);
    }
    // The inner loop also ends with code 0, on the first row of another prerequisite. A real read
    // error gives no answer, not a false "no circle".
    if (code != 0 && code != vlt::err::RecordNotAvailable) return std::nullopt;
  }
  return false;
}

bool acceptPrerequisite(std::uint32_t activity, std::uint32_t candidate) {
  const std::optional<bool> closes = prerequisiteClosesCircle(activity, candidate);
  if (!closes) {
    vlt::ui::Message(vlt::errorText() + " Reading " + vlt::errorFile(), "", vlt::ui::Icon::Exclamation);
    return false;
  }
  if (*closes) {
    vlt::ui::Message("The selected activity would create a recursive relationship.", "Cannot Select Activity",
                     vlt::ui::Icon::Information);
    return false;
  }
  return true;
}

}  // namespace vltjc
