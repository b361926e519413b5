// The manager restriction of the signed-on user (manager_restriction.h) for
// one run of a report printed under `procedure`. When it cannot be decided
// the user is told, under the procedure's name, that nothing is printed, and
// the result is empty: a run whose restriction is unknown must not go ahead
// unrestricted. The notice "Jobs Filtered by Manager" is the caller's to show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reportdefs/manager_restriction.h"

namespace vltjc {

std::optional<ManagerRestriction> signedOnRestriction(std::string_view procedure);

// The jobs a restricted run may show (jobsManagedBy); when they cannot be
// read the user is told as above and the result is empty.
std::optional<std::vector<std::string>> signedOnManagedJobs(const ManagerRestriction& restriction,
                                                            std::string_view procedure);

}  // namespace vltjc
