#include "changeorders/co_listing_report.h"

#include <initializer_list>

#include "changeorders/co_listing_bands.h"
#include "changeorders/co_listing_definition.h"
#include "changeorders/co_listing_description.h"
#include "changeorders/co_listing_print.h"
#include "changeorders/co_listing_selection.h"
#include "frame/frame.h"
#include "frame/report_output_job.h"
#include "frame/report_output_tail.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_scan.h"
#include "reportdefs/force_manager_notice.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/report_families.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr const char* kListingProcedure = "PrintChangeOrderListing";

// The found definition, printed into the run's report; false when the run
// was cancelled.
bool printFoundListing(ReportJob& job, vlt::report::Report& report, ListingState& state,
                       const JCLimitsRecord& definition) {
  if (definition.ORIENTATION == 'L') fitListingToLandscape(report);
  ReportOutput& output = job.output();
  output.PDFFILENAME = (vlt::suite::DATAPATH() / "Change Order Listing.pdf").string();
  output.EMAILME = 0;
  output.EXPORTME = 0;
  output.PDFRequested = 0;
  job.foundStartRecord();
  state.reportTitle = listingTitle(definition);
  output.RXQUEUE.clear();
  addListingHeadingRows(state, output.RXQUEUE);

  const vlt::Result<ManagerRestriction> restriction = decideManagerRestriction(vlt::suite::USERID().str());
  if (!restriction) {
    vlt::ui::Message("The jobs you may see could not be decided, so nothing is printed.|" +
                         restriction.error().message + ": " + vlt::errorText(),
                     kListingProcedure, vlt::ui::Icon::Exclamation);
    return true;
  }
  if (restriction->notice) DisplayForceManagerMessage();
  state.description = keptLines(describeChangeOrderListing(definition, *restriction));

  const std::vector<ListedChangeOrder> orders = chooseChangeOrders(definition, restriction->employee);
  // The progress window takes its turn, and may cancel, every cycle's worth of orders.
  int printed = 0;
  return printListedChangeOrders(report, state, definition, orders, output.RXQUEUE, [&job, &printed] {
    return ++printed % job.recordsPerCycle() != 0 || job.nextCycle();
  });
}

}  // namespace

void PrintChangeOrderListing() {
  vlt::ui::GLOBALREQUEST() = 0;
  vlt::ui::GLOBALRESPONSE() = 0;
  auto started = ReportJob::start(reportOptions(kListingProcedure));
  if (!started) {
    vlt::ui::Message("The report could not start.|" + started.error().message, kListingProcedure,
                     vlt::ui::Icon::Exclamation);
    vlt::ui::GLOBALRESPONSE() = ReportJob::kCancelled;
    return;
  }
  ReportJob& job = **started;
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCLimits, &ARCust, &LIMLIST, &UserDef, &USERFILE, &PREmp, &Access_JCCOD, &Access_JCCOH, &JCHeader,
           &JCPhase, &JCCost, &JCManager, &Notes, &Systems})
    OpenFileRequired(*file);

  ListingState state;
  state.companyName = companyName();
  state.footerMessage = job.output().REPORTFOOTERMESSAGE;
  const vlt::ClockReading now = vlt::now();
  state.runDate = now.date;
  state.runTime = now.time;
  vlt::report::Report report(listingSetup(), job.folder());
  addListingBands(report, state);

  (void)scanForDefinition(job, report, vlt::suite::REPORTFILTER().str(), [&](const JCLimitsRecord& definition) {
    return printFoundListing(job, report, state, definition);
  });

  job.setPrimaryRecords(Access_JCCOH.records());
  std::vector<std::string> description;
  for (const DescriptionLine& line : state.description) description.push_back(line.str());
  job.setLimitDescription(std::move(description));
  ReportOutputTail(job, report);
}

vlt::Result<std::filesystem::path> printChangeOrderListingToPdf(std::uint32_t limitId,
                                                               const std::filesystem::path& pdf) {
  return printSavedDefinitionToPdf(limitId, kChangeOrderListing, pdf, [limitId] {
    vlt::suite::REPORTFILTER() = std::to_string(limitId);
    PrintChangeOrderListing();
  });
}

}  // namespace vltjc
