// A job's activities and prerequisites as the schedule computation takes
// them, read through the second buffers JCACTALIAS and JCACTPREALIAS so the
// record a window holds in JCAct or JCActPre stays as it is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scheduling/critical_path.h"

namespace vltjc {

struct ScheduleNetwork {
  std::vector<ScheduleActivity> activities;  // in working order (JCA:KEYJOBSORT)
  std::vector<SchedulePrerequisite> prerequisites;  // of those activities
};

// Nothing when a table cannot be read; the thread's last error says why
// and names the table.
std::optional<ScheduleNetwork> readScheduleNetwork(const std::string& job);

}  // namespace vltjc
