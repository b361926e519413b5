// The jobs whose records a designed form shows the signed-on user: every
// job, or, for a user restricted to the jobs an employee manages
// (manager_restriction.h), those jobs alone, as the reports and the change
// order documents show them. Decided each time a form prints and each time
// a keyed form's pick list opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlt::forms {

struct ShownJobs {
  // The restricted user's jobs in job-ID order; nothing: every job.
  std::optional<std::vector<std::string>> only;
};

// Nothing when the jobs cannot be decided: the user has been told, under
// `procedure`, that nothing is printed. With `notice`, a restricted user who
// asked for it sees "Jobs Filtered by Manager" first.
std::optional<ShownJobs> shownJobs(std::string_view procedure, bool notice);

}  // namespace vlt::forms
