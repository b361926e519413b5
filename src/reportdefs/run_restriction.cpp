/*
 * Decides the signed-on user's manager restriction and turns a failure into a warning and an empty
 * result, so a caller has only to test the optional.
 */
#include "reportdefs/run_restriction.h"

#include "frame/frame.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/force_manager_notice.h"

namespace vltjc {

std::optional<ManagerRestriction> restrictReportRun() {
  vlt::Result<ManagerRestriction> restriction = decideManagerRestriction(vlt::suite::USERID().str());
  if (!restriction) {
    ShowWarningText(35, restriction.error().message);
    return std::nullopt;
  }
  if (restriction->restricted() && restriction->notice) DisplayForceManagerMessage();
  return std::move(restriction).value();
}

}  // namespace vltjc
