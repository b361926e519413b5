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
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/detail_listing_definition.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/manager_restriction.h"
#include "reports/detail/employee_bands.h"
#include "reports/detail/employee_walk.h"
#include "reports/detail/listing_description.h"
#include "reports/detail/listing_export.h"

namespace vltjc {

using namespace vlt::tables;
using namespace detail_listing;

namespace {

constexpr const char* kEmployeeProcedure = "PrintJCEmployee";

class EmployeeListingReport final : public DefinitionReport {
 public:
  std::string procedure() const override { return kEmployeeProcedure; }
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
    addEmployeeListingBands(report, state_);
  }

  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    if (detailOrientation(definition) == 'L') fitDetailListingToLandscape(report);
    state_.reportTitle = employeeListingTitle(definition);
    state_.transactionAmount = printTransactionAmounts(definition) == 1 ? "Transaction Amount" : "";
    ReportOutput& output = job.output();
    for (std::string& row : listing_export::headRows(state_)) output.RXQUEUE.push_back(std::move(row));
    // The distribution column stands beside the description.
    output.RXQUEUE.back() =
        "Control Account\tReference Number\tDate\tFiscal Period\tJournal ID\tDistribution\tTransaction Description\t"
        "Quantity\tUnits\t" + vlt::left(state_.transactionAmount, 18);

    const vlt::Result<ManagerRestriction> restriction = decideManagerRestriction(vlt::suite::USERID().str());
    if (!restriction) {
      vlt::ui::Message("The jobs you may see could not be decided, so nothing is printed.|" +
                           restriction.error().message + ": " + vlt::errorText(),
                       kEmployeeProcedure, vlt::ui::Icon::Exclamation);
      return true;
    }
    DetailWalkInputs inputs;
    inputs.rights = signedOnPayrollRights();
    inputs.titles = roleTitles();
    const ListingDescriptionSources sources{std::string(kDetailListingMenuPath), inputs.rights, *restriction};
    DetailListing& listing = detailListing();
    listing.LimitDescription = keptLines(describeListing(employeeListingLines(), definition, sources));
    state_.description = listing.LimitDescription;

    std::size_t counted = 0;
    inputs.goOn = [&job, &counted](std::size_t reached, std::size_t total) {
      job.setProgress(total == 0 ? 100 : static_cast<int>(std::min<std::size_t>(100, reached * 100 / total)));
      return ++counted % static_cast<std::size_t>(job.recordsPerCycle()) != 0 || job.nextCycle();
    };
    return printEmployeeListingBody(report, state_, definition, listing, output.RXQUEUE, inputs);
  }

  std::int64_t primaryRecords() const override { return JCCost.records(); }
  std::vector<std::string> description() const override {
    std::vector<std::string> lines;
    for (const DescriptionLine& line : state_.description) lines.push_back(line.str());
    return lines;
  }

 private:
  EmployeePrintState state_;
};

}  // namespace

void PrintJCEmployee() {
  EmployeeListingReport listing;
  runDefinitionReport(kDetailListingFrame, listing);
  detailListing().LimitDescription = {};
}

}  // namespace vltjc
