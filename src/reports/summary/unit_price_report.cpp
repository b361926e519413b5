/*
 * Runs the labor and equipment unit-price reports through the shared definition-report runner,
 * with one class that differs only by its kind. The class owns the UnitPriceState that the bands,
 * the headings and the print pass share. Its print step settles the manager restriction, describes
 * the definition, writes the export headings, gathers the rows and then prints them. A cancel
 * during gathering or printing comes back as false.
 */
#include "reports/summary/unit_price_report.h"

#include "frame/frame.h"
#include "frame/report_output_job.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/force_manager_notice.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/run_stamp.h"
#include "reportdefs/signed_on_restriction.h"
#include "reports/summary/unit_price_print.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr ReportFrameRow kUnitPriceFrame{0, PdfNaming::Report};

class UnitPriceReport final : public DefinitionReport {
 public:
  // The kind's texts are set here because procedure, setup and pdfName all read them through
  // state_, without a test for null.
  explicit UnitPriceReport(UnitPriceKind kind) : kind_(kind) { state_.kind = &unitPriceKindText(kind); }

  std::string procedure() const override { return std::string(state_.kind->procedure); }
  std::vector<vlt::data::FileBase*> tables() const override {
    return {&JCLimits, &LIMLIST, &JCCost, &JCHeader, &JCManager, &GLTrans, &GLFISCAL, &PREmp, &USERFILE};
  }
  vlt::report::ReportSetup setup() const override { return unitPriceSetup(*state_.kind); }
  // The bands are made with a reference to state_, so later changes to the job and row show in the
  // fields, and this object must outlive the report's use of them.
  void addBands(vlt::report::Report& report) override {
    stampRun(state_);
    addUnitPriceBands(report, state_);
  }
  std::string pdfName() const override { return std::string(state_.kind->title) + ".pdf"; }

  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    const std::optional<ManagerRestriction> restriction = signedOnRestriction(procedure());
    // Ends without gathering or printing anything. The result is true because false stands for a
    // cancelled run.
    if (!restriction) return true;
    if (restriction->notice) DisplayForceManagerMessage();
    // Kept in the state because description() returns these lines from there.
    state_.description = keptLines(describeUnitPrices(definition, *restriction));
    std::vector<std::string>& rows = job.output().RXQUEUE;
    addUnitPriceHeadingRows(state_, rows);
    int read = 0;
    // One counter serves both gathering and printing, and nextCycle is called only when the count
    // reaches a multiple of recordsPerCycle. With 10 per cycle and 7 asks while gathering, the
    // third job printed is the tenth ask and makes the call. The captured references are valid
    // because both passes finish inside this method.
    const auto goOn = [&job, &read] { return ++read % job.recordsPerCycle() != 0 || job.nextCycle(); };
    const std::optional<UnitPriceGathering> gathered = gatherUnitPrices(definition, kind_, restriction->employee, goOn);
    if (!gathered) return false;
    return printUnitPrices(report, state_, *gathered, definition, rows, goOn);
  }

  std::int64_t primaryRecords() const override { return JCCost.records(); }
  std::vector<std::string> description() const override { return descriptionTexts(state_.description); }

 private:
  UnitPriceKind kind_;
  UnitPriceState state_;
};

// The report object lives on this stack frame for the length of the run.
void runUnitPriceReport(UnitPriceKind kind) {
  UnitPriceReport report(kind);
  runDefinitionReport(kUnitPriceFrame, report);
}

}  // namespace

void PrintJCLaborPriceReport() { runUnitPriceReport(UnitPriceKind::Labour); }

void PrintJCEquipPriceReport() { runUnitPriceReport(UnitPriceKind::Equipment); }

}  // namespace vltjc
