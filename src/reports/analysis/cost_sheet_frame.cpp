#include "reports/analysis/cost_sheet_frame.h"

#include "calc/calc_tables.h"
#include "frame/report_output_job.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/report_run.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

class SheetProgress final : public WalkProgress {
 public:
  explicit SheetProgress(ReportJob& job) : job_(job) {}
  bool goOn() override { return job_.nextCycle(); }
  void show(int percent) override { job_.setProgress(percent); }

 private:
  ReportJob& job_;
};

class CostSheetReport final : public DefinitionReport {
 public:
  CostSheetReport(AnalysisModule& module, CostSheetBody& body) : module_(module), body_(body) {}

  std::string procedure() const override { return body_.procedure(); }
  std::vector<vlt::data::FileBase*> tables() const override {
    std::vector<vlt::data::FileBase*> files{&JCLimits, &JCCost};
    for (vlt::data::FileBase* file : calcTables()) files.push_back(file);
    for (vlt::data::FileBase* file : body_.tables()) files.push_back(file);
    return files;
  }
  vlt::report::ReportSetup setup() const override { return body_.setup(); }

  void addBands(vlt::report::Report& report) override {
    state_.module = &module_;
    state_.companyName = companyName();
    state_.footerMessage = reportOutput().REPORTFOOTERMESSAGE;
    for (std::size_t i = 0; i < state_.description.size(); ++i)
      state_.description[i] = module_.LimitDescription[i].str();
    body_.addBands(report, state_);
  }

  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    if (orientation(definition) == 'L') fitLandscape(report, kAnalysisFrame.landscapeFactor);
    const vlt::ClockReading now = vlt::now();
    state_.runDate = now.date;
    state_.runTime = now.time;
    const ReportRun& run = reportRun();
    AnalysisInputs inputs;
    inputs.definition = definition;
    inputs.jobs = &run.JOBLISTQ;
    inputs.groups = &run.GROUPQ;
    inputs.fieldReportsCurrent = run.FIELDRPTPASSER == 1;
    inputs.forcedManager = module_.ForcedManager;
    state_.definition = &inputs.definition;
    SheetProgress progress(job);
    return body_.print(report, state_, inputs, job.output().RXQUEUE, progress);
  }

  std::int64_t primaryRecords() const override { return JCCost.records(); }
  std::vector<std::string> description() const override {
    std::vector<std::string> lines;
    for (const DescriptionLine& line : module_.LimitDescription) lines.push_back(line.str());
    return lines;
  }

 private:
  AnalysisModule& module_;
  CostSheetBody& body_;
  AnalysisState state_;
};

}  // namespace

void runCostSheet(AnalysisModule& module, CostSheetBody& body) {
  CostSheetReport report(module, body);
  runDefinitionReport(kAnalysisFrame, report);
}

}  // namespace vltjc
