#include "reports/detail/detail_format_print.h"

#include <optional>
#include <string>

#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/detail_listing_definition.h"
#include "reportdefs/saved_definition_actions.h"
#include "reports/detail/daily_listing_report.h"
#include "reports/detail/detail_build.h"
#include "reports/detail/detail_listing_report.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

void runDetailListing(const JCLimitsRecord& definition) {
  if (printedByDetailGatherer(definition)) {
    // The gatherer hands over to the printers, which join here when the
    // library has not registered them yet.
    registerDetailListingPrinter();
    PRINTJCDETAILBUILD();
  } else {
    PrintJCDetailByDay();
  }
}

vlt::Result<void> printDetailFormat(std::uint32_t limitId) {
  if (JCLimits.ensureOpen() != 0) return vlt::fail(vlt::errorText() + " Opening JCLimits");
  JCLimits.clear();
  JCL.LimitID = limitId;
  if (JCLimits.fetch(JCLimits.KEYLIMITID) != 0) return vlt::fail(vlt::errorText() + " Reading JCLimits");
  const vlt::Result<std::optional<std::string>> locking = lockingOwner(JCL, vlt::clip(vlt::suite::USERID().str()));
  if (!locking) return locking.error();
  // Only a legacy letter needs saving: a definition stored as it prints is
  // not written, so it prints while another user has it open for change.
  if (!locking->has_value() && convertLegacyBeforePrint(JCL))
    if (JCLimits.update() != 0) return vlt::fail(vlt::errorText() + " Saving JCLimits");
  vlt::suite::REPORTFILTER() = std::to_string(limitId);
  runDetailListing(JCL);
  return {};
}

}  // namespace vltjc::detail_listing
