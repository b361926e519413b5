/*
 * Passes on the manager restriction and the managed jobs to a report, turning a failure of either
 * lookup into the same message box and an empty optional. The restriction comes first, since its
 * employee is what the job lookup needs.
 */
#include "reportdefs/signed_on_restriction.h"

#include "platform/runtime/error.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vltjc {

namespace {

void sayUndecided(const vlt::Error& error, std::string_view procedure) {
  vlt::ui::Message("The jobs you may see could not be decided, so nothing is printed.|" + error.message + ": " +
                       vlt::errorText(),
                   procedure, vlt::ui::Icon::Exclamation);
}

}  // namespace

std::optional<ManagerRestriction> signedOnRestriction(std::string_view procedure) {
  vlt::Result<ManagerRestriction> restriction = decideManagerRestriction(vlt::suite::USERID().str());
  if (restriction) return std::move(restriction).value();
  sayUndecided(restriction.error(), procedure);
  return std::nullopt;
}

std::optional<std::vector<std::string>> signedOnManagedJobs(const ManagerRestriction& restriction,
                                                            std::string_view procedure) {
  // An empty list is not a failure: it comes back as a set optional without jobs, which a caller
  // must keep apart from nullopt.
  vlt::Result<std::vector<std::string>> jobs = jobsManagedBy(restriction.employee);
  if (jobs) return std::move(jobs).value();
  sayUndecided(jobs.error(), procedure);
  return std::nullopt;
}

}  // namespace vltjc
