#include "reports/detail/detail_listing_report.h"

#include <fmt/format.h>

#include "frame/frame.h"
#include "frame/report_output.h"
#include "frame/report_output_job.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/detail_listing_definition.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/report_families.h"
#include "reports/analysis/analysis_batch.h"
#include "reports/detail/detail_build.h"
#include "reports/detail/detail_printers.h"
#include "reports/detail/employee_listing_report.h"
#include "reports/detail/listing_bands.h"
#include "reports/detail/listing_description.h"
#include "reports/detail/listing_export.h"
#include "reports/detail/listing_walk.h"

namespace vltjc {

using namespace vlt::tables;
using namespace detail_listing;

namespace {

constexpr const char* kDetailProcedure = "PrintJCDetail";

class DetailListingReport final : public DefinitionReport {
 public:
  std::string procedure() const override { return kDetailProcedure; }
  std::vector<vlt::data::FileBase*> tables() const override {
    return {&JCLimits, &GLFISCAL, &LIMLIST, &UserDef, &USERFILE, &JCHeader, &GLTrans,
            &ARCust,   &PREmp,    &JCCost,  &Notes,   &Systems};
  }
  vlt::report::ReportSetup setup() const override { return detailListingSetup(); }
  void addBands(vlt::report::Report& report) override {
    state_.companyName = companyName();
    state_.footerMessage = reportOutput().REPORTFOOTERMESSAGE;
    const vlt::ClockReading now = vlt::now();
    state_.runDate = now.date;
    state_.runTime = now.time;
    addDetailListingBands(report, state_);
  }

  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    DetailWalkInputs inputs;
    if (detailOrientation(definition) == 'L') {
      fitDetailListingToLandscape(report);
      inputs.widthFactor = kDetailListingFrame.landscapeFactor;
    }
    state_.reportTitle = detailListingTitle(definition);
    state_.transactionAmount = printTransactionAmounts(definition) == 1 ? "Transaction Amount" : "";
    ReportOutput& output = job.output();
    for (std::string& row : listing_export::headRows(state_)) output.RXQUEUE.push_back(std::move(row));

    const vlt::Result<ManagerRestriction> restriction = decideManagerRestriction(vlt::suite::USERID().str());
    if (!restriction) {
      vlt::ui::Message("The jobs you may see could not be decided, so nothing is printed.|" +
                           restriction.error().message + ": " + vlt::errorText(),
                       kDetailProcedure, vlt::ui::Icon::Exclamation);
      return true;
    }
    inputs.rights = signedOnPayrollRights();
    inputs.codeLength = static_cast<std::size_t>(vlt::suite::COSTCODELEN());
    inputs.titles = roleTitles();
    const ListingDescriptionSources sources{std::string(kDetailListingMenuPath), inputs.rights, *restriction};
    DetailListing& listing = detailListing();
    listing.LimitDescription = keptLines(describeListing(detailListingLines(), definition, sources));
    state_.description = listing.LimitDescription;

    if (printTransactionAmounts(definition) == 0) hideDetailAmounts(report);
    if (hideQuantityTotals(definition) == 1) hideDetailQuantities(report);

    // The progress window takes its turn, and may cancel, every cycle's worth of lines.
    std::size_t counted = 0;
    inputs.goOn = [&job, &counted](std::size_t reached, std::size_t total) {
      job.setProgress(total == 0 ? 100 : static_cast<int>(std::min<std::size_t>(100, reached * 100 / total)));
      return ++counted % static_cast<std::size_t>(job.recordsPerCycle()) != 0 || job.nextCycle();
    };
    return printDetailListingBody(report, state_, definition, listing, output.RXQUEUE, inputs);
  }

  std::int64_t primaryRecords() const override { return GLTrans.records(); }
  std::vector<std::string> description() const override {
    std::vector<std::string> lines;
    for (const DescriptionLine& line : state_.description) lines.push_back(line.str());
    return lines;
  }

 private:
  DetailPrintState state_;
};

bool printedHere(const JCLimitsRecord& definition) {
  const std::string letter = vlt::upper(detailReportFormat(definition).str());
  return letter == "D" || letter == "L" || letter == "S" || letter == "E";
}

}  // namespace

void PrintJCDetail() {
  DetailListingReport listing;
  runDefinitionReport(kDetailListingFrame, listing);
  detailListing().LimitDescription = {};
}

void registerDetailListingPrinter() {
  registerDetailPrinter(DetailPrinter::Detail, &PrintJCDetail);
  registerDetailPrinter(DetailPrinter::ByEmployee, &PrintJCEmployee);
}

vlt::Result<std::filesystem::path> printDetailListingToPdf(std::uint32_t limitId, const std::filesystem::path& pdf) {
  vlt::Result<JCLimitsRecord> found = savedDefinition(limitId);
  if (!found) return found.error();
  if (vlt::compareText(found->REPORT.str(), kDetailListing) == 0 && !printedHere(*found))
    return vlt::fail(fmt::format("the saved definition {} asks for the detail listing's format \"{}\", which is not "
                                 "built yet",
                                 limitId, found->DETAILSUMMARY.str()));
  registerDetailListingPrinter();
  return printSavedDefinitionToPdf(limitId, kDetailListing, pdf, [limitId] {
    vlt::suite::REPORTFILTER() = std::to_string(limitId);
    PRINTJCDETAILBUILD();
  });
}

}  // namespace vltjc
