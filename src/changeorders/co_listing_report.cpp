/*
 * Runs one change-order listing through the shared definition-report frame.
 * PrintChangeOrderListing hands runDefinitionReport a fresh ChangeOrderListing, whose overrides
 * name the tables, layout, bands and PDF, and whose print does the work on the definition it is
 * given. Within print, the title and export headings come first, then the manager restriction,
 * then the choice of orders, and last the walk that prints them. The state_ member links the
 * steps: the bands, the walk and the description all use it.
 */
#include "changeorders/co_listing_report.h"

#include "changeorders/co_listing_bands.h"
#include "changeorders/co_listing_definition.h"
#include "changeorders/co_listing_description.h"
#include "changeorders/co_listing_print.h"
#include "changeorders/co_listing_selection.h"
#include "frame/frame.h"
#include "frame/nothing_to_print.h"
#include "frame/report_output_job.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/force_manager_notice.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/report_families.h"
#include "reportdefs/run_stamp.h"
#include "reportdefs/signed_on_restriction.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// Serves both as the procedure's name and as the key for the manager restriction, so the two
// cannot drift apart.
constexpr const char* kListingProcedure = "PrintChangeOrderListing";

class ChangeOrderListing final : public DefinitionReport {
 public:
  std::string procedure() const override { return kListingProcedure; }
  std::vector<vlt::data::FileBase*> tables() const override {
    return {&JCLimits, &ARCust,  &LIMLIST,   &UserDef,   &USERFILE, &PREmp, &Access_JCCOD,
            &Access_JCCOH, &JCHeader, &JCPhase, &JCCost, &JCManager, &Notes, &Systems};
  }
  vlt::report::ReportSetup setup() const override { return listingSetup(); }
  void addBands(vlt::report::Report& report) override {
    stampRun(state_);
    addListingBands(report, state_);
  }
  std::string pdfName() const override { return "Change Order Listing.pdf"; }

  // The found definition, printed into the run's report; false when the run
  // was cancelled.
  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    if (definition.ORIENTATION == 'L') fitListingToLandscape(report);
    ReportOutput& output = job.output();
    // The title must be in the state first, because the heading rows are built from the state
    // alone.
    state_.reportTitle = listingTitle(definition);
    addListingHeadingRows(state_, output.RXQUEUE);

    // Settled before the description and the selection, as both depend on it. Without a decision
    // no order is read, and the true result only says that the run was not cancelled.
    const std::optional<ManagerRestriction> restriction = signedOnRestriction(kListingProcedure);
    if (!restriction) return true;
    if (restriction->notice) DisplayForceManagerMessage();
    state_.description = keptLines(describeChangeOrderListing(definition, *restriction));

    const std::vector<ListedChangeOrder> orders = chooseChangeOrders(definition, restriction->employee);
    // Without an order the listing is its headings and empty totals.
    if (orders.empty()) nothingMatched({});
    // The progress window takes its turn, and may cancel, every cycle's worth of orders.
    int printed = 0;
    // With 25 records per cycle, the calls for orders 1 to 24 return true at once and the 25th
    // asks nextCycle. The cycle size must not be zero.
    return printListedChangeOrders(report, state_, definition, orders, output.RXQUEUE, [&job, &printed] {
      return ++printed % job.recordsPerCycle() != 0 || job.nextCycle();
    });
  }

  std::int64_t primaryRecords() const override { return Access_JCCOH.records(); }
  std::vector<std::string> description() const override { return descriptionTexts(state_.description); }

 private:
  ListingState state_;
};

}  // namespace

void PrintChangeOrderListing() {
  ChangeOrderListing listing;
  runDefinitionReport(kChangeOrderListingFrame, listing);
}

// PrintChangeOrderListing takes no arguments, so the ID travels as text in REPORTFILTER: 42
// becomes "42".
vlt::Result<std::filesystem::path> printChangeOrderListingToPdf(std::uint32_t limitId,
                                                               const std::filesystem::path& pdf) {
  return printSavedDefinitionToPdf(limitId, kChangeOrderListing, pdf, [limitId] {
    vlt::suite::REPORTFILTER() = std::to_string(limitId);
    PrintChangeOrderListing();
  });
}

}  // namespace vltjc
