// What the runs of the detail listings' printers share around their bands
// and walks (PrintJCDetail, PrintJCEmployee, PrintJCDetailByDay): the tables
// they open, the progress of the walk, the description of the definition and
// the report that keeps it. The stamp of the page header is
// reportdefs/run_stamp.h's, the manager the run is limited to
// reportdefs/signed_on_restriction.h's.
#pragma once

#include <cstddef>
#include <functional>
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

// The walk's progress: the window's percentage after every step, and a turn
// of the window (which may cancel) every cycle's worth of steps.
std::function<bool(std::size_t reached, std::size_t total)> listingProgress(ReportJob& job);
// The same for a walk that counts its records on the window: "0 of <total>
// records processed" at once, then the position reached after every step.
std::function<bool(std::size_t reached, std::size_t total)> countedListingProgress(ReportJob& job,
                                                                                    std::size_t total);

// Where the walk collects its export rows: the run's export queue, or
// nullptr when nothing will export them.
std::vector<std::string>* exportRows(ReportJob& job);

// Describes the definition by `order` for the run: the kept lines go to
// `description` and to the detail listing, whose export lists them.
DetailListing& describeListingRun(std::span<const ListingLine> order, const vlt::tables::JCLimitsRecord& definition,
                                  const PayrollRights& rights, const ManagerRestriction& restriction,
                                  LimitDescriptionLines& description);

// The report of a detail listing's printer on the frame of saved-definition
// reports, around the state its bands read: the description lines the state
// keeps are those the output tail lists.
template <class State>
class ListingPrinterReport : public DefinitionReport {
 public:
  std::vector<std::string> description() const override { return descriptionTexts(state_.description); }

 protected:
  State state_;
};

// Runs a printer's report on `frame`, then forgets the description the run
// kept with the detail listing.
void runListingPrinter(const ReportFrameRow& frame, DefinitionReport& report);

}  // namespace vltjc::detail_listing
