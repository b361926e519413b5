/*
 * Fits the field report worksheet into the shared definition-report run, which asks the class for
 * its tables, setup and bands and has it print a definition. addBands must come before print,
 * because it reads the company's method and series that the walk needs. The bands refer to the
 * object's state, so it has to live as long as the report. Export rows are collected in the job's
 * output queue.
 */
#include "fieldreports/worksheet_report.h"

#include "fieldreports/field_report_definition.h"
#include "fieldreports/worksheet_bands.h"
#include "fieldreports/worksheet_print.h"
#include "frame/frame.h"
#include "frame/report_output_job.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/force_manager_notice.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/report_families.h"
#include "reportdefs/run_stamp.h"
#include "reportdefs/signed_on_restriction.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr const char* kWorksheetProcedure = "PrintFieldReports";
constexpr ReportFrameRow kWorksheetFrame{0, PdfNaming::ReportAfresh};

class FieldReportWorksheet final : public DefinitionReport {
 public:
  std::string procedure() const override { return kWorksheetProcedure; }
  std::vector<vlt::data::FileBase*> tables() const override {
    return {&JCLimits, &APVendor, &JCCode, &Systems, &USERFILE, &PREmp, &JCManager, &JCHeader, &JCCost};
  }
  vlt::report::ReportSetup setup() const override { return worksheetSetup(); }
  void addBands(vlt::report::Report& report) override {
    company_ = readWorksheetCompany();
    state_.headings = worksheetHeadings(company_.method);
    stampRun(state_);
    addWorksheetBands(report, state_);
  }
  std::string pdfName() const override { return "Field Report.pdf"; }

  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    ReportOutput& output = job.output();
    // Without a restriction result nothing is printed, yet true is returned, since false would
    // mean a cancelled run.
    const std::optional<ManagerRestriction> restriction = signedOnRestriction(kWorksheetProcedure);
    if (!restriction) return true;
    if (restriction->notice) DisplayForceManagerMessage();
    lines_ = describeFieldReport(definition, *restriction);
    // The footer reads these lines from the state, so they must be set before the first band
    // prints.
    state_.description = keptLines(lines_);
    addWorksheetHeadingRows(state_, output.RXQUEUE);
    int printed = 0;
    return printWorksheet(report, state_, definition, company_, restriction->employee, output.RXQUEUE,
                          [&job, &printed] { return ++printed % job.recordsPerCycle() != 0 || job.nextCycle(); });
  }

  std::int64_t primaryRecords() const override { return JCLimits.records(); }
  std::vector<std::string> description() const override { return descriptionTexts(state_.description); }

 private:
  WorksheetCompany company_;
  WorksheetState state_;
  std::vector<DescriptionLine> lines_;
};

}  // namespace

void PrintFieldReports() {
  FieldReportWorksheet worksheet;
  runDefinitionReport(kWorksheetFrame, worksheet);
}

// PrintFieldReports takes no arguments, so the definition's number reaches it through the global
// REPORTFILTER, set just before the call.
vlt::Result<std::filesystem::path> printFieldReportsToPdf(std::uint32_t limitId, const std::filesystem::path& pdf) {
  return printSavedDefinitionToPdf(limitId, kFieldReport, pdf, [limitId] {
    vlt::suite::REPORTFILTER() = std::to_string(limitId);
    PrintFieldReports();
  });
}

}  // namespace vltjc
