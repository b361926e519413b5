/*
 * Prints one job cost listing by employee by handing a report object to the shared listing
 * printer, which calls back into its overrides. The bands and the walk are given the same state
 * object, so values the walk stores there are what the bands have to show. Printing settles title
 * and amount caption first, then heading rows, then the manager restriction and line descriptions,
 * and only then walks the listing.
 */
#include "reports/detail/employee_listing_report.h"

#include "frame/frame.h"
#include "frame/report_output.h"
#include "frame/report_output_job.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/detail_listing_definition.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/run_stamp.h"
#include "reportdefs/signed_on_restriction.h"
#include "reports/detail/employee_bands.h"
#include "reports/detail/employee_walk.h"
#include "reports/detail/listing_description.h"
#include "reports/detail/listing_export.h"
#include "reports/detail/listing_run.h"

namespace vltjc {

using namespace vlt::tables;
using namespace detail_listing;

namespace {

constexpr const char* kEmployeeProcedure = "PrintJCEmployee";

class EmployeeListingReport final : public ListingPrinterReport<EmployeePrintState> {
 public:
  std::string procedure() const override { return kEmployeeProcedure; }
  std::vector<vlt::data::FileBase*> tables() const override { return listingTables(); }
  vlt::report::ReportSetup setup() const override { return detailListingSetup(); }
  void addBands(vlt::report::Report& report) override {
    stampRun(state_);
    addEmployeeListingBands(report, state_);
  }

  // Returns false only when the walk was cancelled. Ending early for want of a restriction still
  // returns true, with the heading rows already queued.
  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    if (detailOrientation(definition) == 'L') fitDetailListingToLandscape(report);
    state_.reportTitle = employeeListingTitle(definition);
    // An empty caption stands for "amounts not printed"; the column heading row below takes up to
    // 18 characters of the same text.
    state_.transactionAmount = printTransactionAmounts(definition) == 1 ? "Transaction Amount" : "";
    ReportOutput& output = job.output();
    // The last row queued here is overwritten just below, so headRows has to yield at least one
    // row.
    for (std::string& row : listing_export::headRows(state_)) output.RXQUEUE.push_back(std::move(row));
    // The distribution column stands beside the description.
    output.RXQUEUE.back() =
        "Control Account\tReference Number\tDate\tFiscal Period\tJournal ID\tDistribution\tTransaction Description\t"
        "Quantity\tUnits\t" + vlt::left(state_.transactionAmount, 18);

    const std::optional<ManagerRestriction> restriction = signedOnRestriction(kEmployeeProcedure);
    if (!restriction) return true;
    DetailWalkInputs inputs;
    inputs.rights = signedOnPayrollRights();
    inputs.titles = roleTitles();
    DetailListing& listing =
        describeListingRun(employeeListingLines(), definition, inputs.rights, *restriction, state_.description);

    // The total counts the listing's queues, so this callback can be made only once the listing
    // exists. The walk computes its own total with the same function, which keeps both in step.
    inputs.goOn = countedListingProgress(job, employeeProgressTotal(definition, listing));
    // The result is kept in a local so that the queues are emptied after a cancelled run too.
    const bool finished = printEmployeeListingBody(report, state_, definition, listing, exportRows(job), inputs);
    // The lines are on the pages now and nothing reads the queues again (the
    // next run starts with empty ones): they go before the PDF is drawn, so
    // a long listing does not hold its lines and its PDF at once.
    listing.emptyDataQueues();
    return finished;
  }

  std::int64_t primaryRecords() const override { return JCCost.records(); }
};

}  // namespace

void PrintJCEmployee() {
  EmployeeListingReport listing;
  runListingPrinter(kDetailListingFrame, listing);
}

}  // namespace vltjc
