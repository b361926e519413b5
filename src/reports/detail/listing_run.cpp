/*
 * Helpers that a listing's run calls around its walk: the tables to open, the queue for export
 * rows, the progress callbacks and the handling of the description. The description is stored in
 * the shared detail listing before printing and cleared there once the report has run.
 */
#include "reports/detail/listing_run.h"

#include <algorithm>

#include "platform/data/tables/all.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

std::vector<vlt::data::FileBase*> listingTables() {
  return {&JCLimits, &GLFISCAL, &LIMLIST, &UserDef, &USERFILE, &JCHeader, &GLTrans,
          &ARCust,   &PREmp,    &JCCost,  &Notes,   &Systems};
}

std::vector<std::string>* exportRows(ReportJob& job) {
  return job.exportRowsWanted() ? &job.output().RXQUEUE : nullptr;
}

std::function<bool(std::size_t, std::size_t)> listingProgress(ReportJob& job) {
  // The step counter lives inside the returned function, so a copy of it counts separately. The
  // job is held by reference and must outlive it.
  return [&job, counted = std::size_t{0}](std::size_t reached, std::size_t total) mutable {
    // An empty walk shows 100 instead of dividing by zero; 50 of 200 gives 25, and the result is
    // capped at 100.
    job.setProgress(total == 0 ? 100 : static_cast<int>(std::min<std::size_t>(100, reached * 100 / total)));
    // With 25 records per cycle, steps 1 to 24 go straight on and step 25 asks `nextCycle`, whose
    // false ends the walk. The cycle size must not be zero.
    return ++counted % static_cast<std::size_t>(job.recordsPerCycle()) != 0 || job.nextCycle();
  };
}

std::function<bool(std::size_t, std::size_t)> countedListingProgress(ReportJob& job, std::size_t total) {
  job.setProgressCount(0, total);
  return [&job, counted = std::size_t{0}](std::size_t reached, std::size_t walkTotal) mutable {
    job.setProgressCount(reached, walkTotal);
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
