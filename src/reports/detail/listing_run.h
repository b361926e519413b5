// What the runs of the detail listings' printers share around their bands
// and walks (PrintJCDetail, PrintJCEmployee, PrintJCDetailByDay): the tables
// they open, the stamp of the page header, the manager the run is limited
// to and the progress of the walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frame/report_output_job.h"
#include "platform/data/file.h"
#include "platform/data/tables/jc_limits.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/manager_restriction.h"
#include "reports/detail/detail_queues.h"
#include "reports/detail/listing_description.h"

namespace vltjc::detail_listing {

// The tables every detail listing's printer reads.
std::vector<vlt::data::FileBase*> listingTables();

struct ListingStamp {
  std::string companyName;
  std::string footerMessage;
  std::int32_t runDate = 0;
  std::int32_t runTime = 0;
};
// The company, the footer message and the moment the run starts.
ListingStamp stampListingRun();

// The manager the signed-on user is limited to; nullopt when that cannot be
// decided, after telling the user that nothing is printed (under the
// printer's procedure name).
std::optional<ManagerRestriction> listingRestriction(const std::string& procedure);

// The walk's progress: the window's percentage after every step, and a turn
// of the window (which may cancel) every cycle's worth of steps.
std::function<bool(std::size_t reached, std::size_t total)> listingProgress(ReportJob& job);

// Describes the definition by `order` for the run: the kept lines go to
// `description` and to the detail listing, whose export lists them.
DetailListing& describeListingRun(std::span<const ListingLine> order, const vlt::tables::JCLimitsRecord& definition,
                                  const PayrollRights& rights, const ManagerRestriction& restriction,
                                  LimitDescriptionLines& description);

// The report of a detail listing's printer on the frame of saved-definition
// reports, around the state its bands read: the state takes the run's stamp
// when the bands are made, and the description lines it keeps are those the
// output tail lists.
template <class State>
class ListingPrinterReport : public DefinitionReport {
 public:
  std::vector<std::string> description() const override { return descriptionTexts(state_.description); }

 protected:
  void stamp() {
    const ListingStamp stamp = stampListingRun();
    state_.companyName = stamp.companyName;
    state_.footerMessage = stamp.footerMessage;
    state_.runDate = stamp.runDate;
    state_.runTime = stamp.runTime;
  }

  State state_;
};

// Runs a printer's report on `frame`, then forgets the description the run
// kept with the detail listing.
void runListingPrinter(const ReportFrameRow& frame, DefinitionReport& report);

}  // namespace vltjc::detail_listing
