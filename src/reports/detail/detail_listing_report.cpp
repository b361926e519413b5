/*
 * Prints the gathered job cost detail listing, either as a report run or into a PDF for one saved
 * format. PrintJCDetail hands a DetailListingReport to runListingPrinter; the bands and the print
 * step share its state_, and the lines come from queues filled beforehand. The gatherer reaches
 * the printers by registration, so registerDetailListingPrinter has to run before
 * PRINTJCDETAILBUILD.
 */
#include "reports/detail/detail_listing_report.h"

#include <fmt/format.h>

#include "frame/frame.h"
#include "frame/report_output.h"
#include "frame/report_output_job.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/pr.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/detail_listing_definition.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/run_stamp.h"
#include "reportdefs/report_families.h"
#include "reportdefs/signed_on_restriction.h"
#include "reports/analysis/analysis_batch.h"
#include "reports/detail/detail_build.h"
#include "reports/detail/daily_listing_report.h"
#include "reports/detail/detail_printers.h"
#include "reports/detail/employee_listing_report.h"
#include "reports/detail/listing_bands.h"
#include "reports/detail/listing_description.h"
#include "reports/detail/listing_export.h"
#include "reports/detail/listing_run.h"
#include "reports/detail/listing_walk.h"

namespace vltjc {

using namespace vlt::tables;
using namespace detail_listing;

namespace {

constexpr const char* kDetailProcedure = "PrintJCDetail";

class DetailListingReport final : public ListingPrinterReport<DetailPrintState> {
 public:
  std::string procedure() const override { return kDetailProcedure; }
  std::vector<vlt::data::FileBase*> tables() const override { return listingTables(); }
  vlt::report::ReportSetup setup() const override { return detailListingSetup(); }
  void addBands(vlt::report::Report& report) override {
    stampRun(state_);
    addDetailListingBands(report, state_);
  }

  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    DetailWalkInputs inputs;
    // Layout and walk must change width together: the landscape factor goes to the walk only when
    // the bands are refitted too.
    if (detailOrientation(definition) == 'L') {
      fitDetailListingToLandscape(report);
      inputs.widthFactor = kDetailListingFrame.landscapeFactor;
    }
    state_.reportTitle = detailListingTitle(definition);
    state_.transactionAmount = printTransactionAmounts(definition) == 1 ? "Transaction Amount" : "";
    ReportOutput& output = job.output();
    // The head rows are built from state_, so the title and the amount caption have to be set
    // before this.
    for (std::string& row : listing_export::headRows(state_)) output.RXQUEUE.push_back(std::move(row));

    const std::optional<ManagerRestriction> restriction = signedOnRestriction(kDetailProcedure);
    // Without a restriction value no line is walked, yet the result is true, as for a finished
    // listing.
    if (!restriction) return true;
    inputs.rights = signedOnPayrollRights();
    inputs.codeLength = static_cast<std::size_t>(vlt::suite::COSTCODELEN());
    inputs.titles = roleTitles();
    // This is a reference, so emptying it below clears the queues themselves and not a copy.
    DetailListing& listing =
        describeListingRun(detailListingLines(), definition, inputs.rights, *restriction, state_.description);

    if (printTransactionAmounts(definition) == 0) hideDetailAmounts(report);
    if (hideQuantityTotals(definition) == 1) hideDetailQuantities(report);

    inputs.goOn = countedListingProgress(job, detailProgressTotal(definition, listing));
    // The result is held back so that the queues are emptied whether or not the walk reached its
    // end.
    const bool finished = printDetailListingBody(report, state_, definition, listing, exportRows(job), inputs);
    // The lines are on the pages now and nothing reads the queues again (the
    // next run starts with empty ones): they go before the PDF is drawn, so
    // a long listing does not hold its lines and its PDF at once.
    listing.emptyDataQueues();
    return finished;
  }

  // Counts the whole ledger table, not the lines this listing selected.
  std::int64_t primaryRecords() const override { return GLTrans.records(); }
};

}  // namespace

// The report object lives for one run, so each run starts with a fresh state_.
void PrintJCDetail() {
  DetailListingReport listing;
  runListingPrinter(kDetailListingFrame, listing);
}

void registerDetailListingPrinter() {
  registerDetailPrinter(DetailPrinter::Detail, &PrintJCDetail);
  registerDetailPrinter(DetailPrinter::ByEmployee, &PrintJCEmployee);
}

// The definition is read first because its letter picks the path: "e" goes to the gatherer, "B" to
// the daily listing. A failed read returns before anything is registered or printed.
vlt::Result<std::filesystem::path> printDetailListingToPdf(std::uint32_t limitId, const std::filesystem::path& pdf) {
  vlt::Result<JCLimitsRecord> found = savedDefinition(limitId);
  if (!found) return found.error();
  registerDetailListingPrinter();
  const bool gathered = printedByDetailGatherer(*found);
  return printSavedDefinitionToPdf(limitId, kDetailListing, pdf, [limitId, gathered] {
    // Both listings find their definition through REPORTFILTER, so it is set right before they
    // run: limit ID 42 becomes "42".
    vlt::suite::REPORTFILTER() = std::to_string(limitId);
    if (gathered)
      PRINTJCDETAILBUILD();
    else
      PrintJCDetailByDay();
  });
}

}  // namespace vltjc
