#include "reports/forms/form_jobs.h"

#include "reportdefs/force_manager_notice.h"
#include "reportdefs/signed_on_restriction.h"

namespace vlt::forms {

std::optional<ShownJobs> shownJobs(std::string_view procedure, bool notice) {
  const std::optional<vltjc::ManagerRestriction> restriction = vltjc::signedOnRestriction(procedure);
  if (!restriction) return std::nullopt;
  if (!restriction->restricted()) return ShownJobs{};
  // The notice reads the user and the employee the decision left in the buffers.
  if (notice && restriction->notice) vltjc::DisplayForceManagerMessage();
  std::optional<std::vector<std::string>> managed = vltjc::signedOnManagedJobs(*restriction, procedure);
  if (!managed) return std::nullopt;
  return ShownJobs{std::move(managed)};
}

}  // namespace vlt::forms
