#include "reportdefs/signed_on_restriction.h"

#include "platform/runtime/error.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vltjc {

std::optional<ManagerRestriction> signedOnRestriction(std::string_view procedure) {
  vlt::Result<ManagerRestriction> restriction = decideManagerRestriction(vlt::suite::USERID().str());
  if (restriction) return std::move(restriction).value();
  vlt::ui::Message("The jobs you may see could not be decided, so nothing is printed.|" +
                       restriction.error().message + ": " + vlt::errorText(),
                   procedure, vlt::ui::Icon::Exclamation);
  return std::nullopt;
}

}  // namespace vltjc
