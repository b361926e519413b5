#include "reports/detail/listing_run.h"

#include <algorithm>

#include "frame/report_output.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "reportdefs/company_captions.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

std::vector<vlt::data::FileBase*> listingTables() {
  return {&JCLimits, &GLFISCAL, &LIMLIST, &UserDef, &USERFILE, &JCHeader, &GLTrans,
          &ARCust,   &PREmp,    &JCCost,  &Notes,   &Systems};
}

ListingStamp stampListingRun() {
  const vlt::ClockReading now = vlt::now();
  return {companyName(), reportOutput().REPORTFOOTERMESSAGE, now.date, now.time};
}

std::optional<ManagerRestriction> listingRestriction(const std::string& procedure) {
  vlt::Result<ManagerRestriction> restriction = decideManagerRestriction(vlt::suite::USERID().str());
  if (restriction) return std::move(restriction).value();
  vlt::ui::Message("The jobs you may see could not be decided, so nothing is printed.|" +
                       restriction.error().message + ": " + vlt::errorText(),
                   procedure, vlt::ui::Icon::Exclamation);
  return std::nullopt;
}

std::function<bool(std::size_t, std::size_t)> listingProgress(ReportJob& job) {
  return [&job, counted = std::size_t{0}](std::size_t reached, std::size_t total) mutable {
    job.setProgress(total == 0 ? 100 : static_cast<int>(std::min<std::size_t>(100, reached * 100 / total)));
    return ++counted % static_cast<std::size_t>(job.recordsPerCycle()) != 0 || job.nextCycle();
  };
}

DetailListing& describeListingRun(std::span<const ListingLine> order, const JCLimitsRecord& definition,
                                  const PayrollRights& rights, const ManagerRestriction& restriction,
                                  LimitDescriptionLines& description) {
  const ListingDescriptionSources sources{std::string(kDetailListingMenuPath), rights, restriction};
  DetailListing& listing = detailListing();
  listing.LimitDescription = keptLines(describeListing(order, definition, sources));
  description = listing.LimitDescription;
  return listing;
}

void runListingPrinter(const ReportFrameRow& frame, DefinitionReport& report) {
  runDefinitionReport(frame, report);
  detailListing().LimitDescription = {};
}

}  // namespace vltjc::detail_listing
