#include "reports/detail/daily_listing_report.h"

#include "frame/nothing_to_print.h"
#include "frame/report_output_job.h"
#include "platform/data/read_snapshot.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/detail_listing_definition.h"
#include "reportdefs/limit_description.h"
#include "reports/detail/daily_bands.h"
#include "reports/detail/daily_selection.h"
#include "reports/detail/daily_walk.h"
#include "reportdefs/report_run.h"
#include "reportdefs/run_stamp.h"
#include "reportdefs/signed_on_restriction.h"
#include "reports/detail/detail_definition.h"
#include "reports/detail/listing_description.h"
#include "reports/detail/listing_run.h"

namespace vltjc {

using namespace vlt::tables;
using namespace detail_listing;

namespace {

constexpr const char* kDailyProcedure = "PrintJCDetailByDay";

class DailyListingReport final : public ListingPrinterReport<DailyPrintState> {
 public:
  std::string procedure() const override { return kDailyProcedure; }
  std::vector<vlt::data::FileBase*> tables() const override {
    std::vector<vlt::data::FileBase*> tables = listingTables();
    tables.insert(tables.end(), {&APBATCH, &APINVB, &APDETB, &APInv, &APINVPMT, &APVendor, &ARInv, &PRBATCH, &PRTIMHD,
                                 &PRTIMDET, &PRTRANS, &JCManager, &INMaster});
    return tables;
  }
  vlt::report::ReportSetup setup() const override { return dailyListingSetup(); }
  void addBands(vlt::report::Report& report) override {
    stampRun(state_);
    state_.burdenCaption = burdenCostTypeName();
    addDailyListingBands(report, state_);
  }
  std::string pdfName() const override { return "Daily Job Cost Detail Report.pdf"; }

  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    if (detailOrientation(definition) == 'L') fitDailyListingToLandscape(report);
    state_.reportTitle = dailyListingTitle(definition);
    const std::optional<ManagerRestriction> restriction = signedOnRestriction(kDailyProcedure);
    if (!restriction) return true;
    DailySelectionInputs inputs;
    inputs.rights = signedOnPayrollRights();
    inputs.forcedManager = restriction->employee;
    inputs.codeLength = vlt::suite::COSTCODELEN();
    DetailListing& listing =
        describeListingRun(dailyListingLines(), definition, inputs.rights, *restriction, state_.description);
    listing.ForcedManagerID = restriction->employee;
    if (printTransactionAmounts(definition) == 0) hideDailyAmounts(report);

    // One state of the company for the whole listing: another user's change
    // made while it runs is not mixed into it, and its many short reads
    // share one read of the store.
    const vlt::data::ReadSnapshot oneState;
    vlt::Queue<JobListEntry> jobs;
    loadListedJobs(definition, jobs);
    selectDailyRows(definition, jobs, inputs, listing);
    // Without a row the listing is a page of zero totals: it says why instead.
    if (listing.GLQ.records() == 0)
      nothingMatched(emptyListingReasons(definition, JCCost.records() == 0 || GLTrans.records() == 0, roleTitles()));
    const bool finished = printDailyListingBody(report, state_, definition, listing, listingProgress(job));
    // The lines are on the pages now and nothing reads the queues again (the
    // next run starts with empty ones): they go before the PDF is drawn, so
    // a long listing does not hold its lines and its PDF at once.
    listing.emptyDataQueues();
    return finished;
  }

  std::int64_t primaryRecords() const override { return GLTrans.records(); }
};

}  // namespace

void PrintJCDetailByDay() {
  DailyListingReport listing;
  runListingPrinter(kDailyListingFrame, listing);
}

}  // namespace vltjc
