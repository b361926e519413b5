/*
 * Adapts a cost sheet body to the frame of saved-definition reports: CostSheetReport passes the
 * frame's questions on to the body and keeps the AnalysisState they share. addBands starts that
 * state before the body builds bands on it; print then fills in the clock and the definition and
 * hands the body the inputs, the export queue and the progress display.
 */
#include "reports/analysis/cost_sheet_frame.h"

#include "calc/calc_tables.h"
#include "frame/report_output_job.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_report.h"
#include "reports/analysis/analysis_frame.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

class CostSheetReport final : public AnalysisDefinitionReport {
 public:
  CostSheetReport(AnalysisModule& module, CostSheetBody& body) : AnalysisDefinitionReport(module), body_(body) {}

  std::string procedure() const override { return body_.procedure(); }
  std::vector<vlt::data::FileBase*> tables() const override {
    std::vector<vlt::data::FileBase*> files{&JCLimits, &JCCost};
    for (vlt::data::FileBase* file : calcTables()) files.push_back(file);
    for (vlt::data::FileBase* file : body_.tables()) files.push_back(file);
    return files;
  }
  vlt::report::ReportSetup setup() const override { return body_.setup(); }

  void addBands(vlt::report::Report& report) override {
    startRun(state_);
    body_.addBands(report, state_);
  }

  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    if (orientation(definition) == 'L') fitLandscape(report, kAnalysisFrame.landscapeFactor);
    // One reading gives both date and time, so a run at midnight can't pair one day's date with
    // the next day's time.
    const vlt::ClockReading now = vlt::now();
    state_.runDate = now.date;
    state_.runTime = now.time;
    const std::optional<AnalysisInputs> inputs = inputsFor(definition);
    if (!inputs) return true;  // nothing printed: told
    // Points into the local inputs, so it holds only until this call returns.
    state_.definition = &inputs->definition;
    ReportJobProgress progress(job);
    return body_.print(report, state_, *inputs, job.output().RXQUEUE, progress);
  }

 private:
  // Not owned: the body has to outlive the report.
  CostSheetBody& body_;
  AnalysisState state_;
};

}  // namespace

void runCostSheet(AnalysisModule& module, CostSheetBody& body) {
  CostSheetReport report(module, body);
  runDefinitionReport(kAnalysisFrame, report);
}

}  // namespace vltjc
