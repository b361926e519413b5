/*
 * Joins one report body and its server's module to the saved-definition frame. runAnalysisReport
 * builds an AnalysisFrameReport and gives it to runDefinitionReport, which works through the
 * overrides here. addBands fills state_ and gives it to the bands, and print walks the definition
 * with that same object, so the bands must be added before printing starts.
 */
#include "reports/analysis/analysis_frame.h"

#include "calc/calc.h"
#include "calc/calc_tables.h"
#include "frame/frame.h"
#include "frame/report_output_job.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "reportdefs/analysis_filter.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/manager_name_repair.h"
#include "reportdefs/report_run.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_walk.h"

namespace vltjc {

using namespace vlt::tables;

std::int64_t AnalysisDefinitionReport::primaryRecords() const { return JCCost.records(); }

std::vector<std::string> AnalysisDefinitionReport::description() const {
  std::vector<std::string> lines;
  for (const DescriptionLine& line : module_.LimitDescription) lines.push_back(line.str());
  return lines;
}

std::optional<AnalysisInputs> AnalysisDefinitionReport::inputsFor(const JCLimitsRecord& definition) const {
  const ReportRun& run = reportRun();
  AnalysisInputs inputs;
  // Works on a copy, so mending the manager names leaves the caller's definition as it was.
  inputs.definition = definition;
  if (!mendManagerNames(inputs.definition)) {
    ShowWarningText(35, "PREmp");
    return std::nullopt;
  }
  // Pointers into the run's own queues, not copies: the inputs must not outlive the run, and a
  // change to the queues shows through them.
  inputs.jobs = &run.JOBLISTQ;
  inputs.groups = &run.GROUPQ;
  inputs.fieldReportsCurrent = run.FIELDRPTPASSER == 1;
  inputs.forcedManager = module_.ForcedManager;
  return inputs;
}

void AnalysisDefinitionReport::startRun(AnalysisState& state) const {
  state.module = &module_;
  state.companyName = companyName();
  state.footerMessage = reportOutput().REPORTFOOTERMESSAGE;
  // The state's array sets the count here, so the module needs at least that many lines;
  // description() takes however many the module has.
  for (std::size_t i = 0; i < state.description.size(); ++i) state.description[i] = module_.LimitDescription[i].str();
}

namespace {

class AnalysisFrameReport final : public AnalysisDefinitionReport {
 public:
  AnalysisFrameReport(AnalysisModule& module, AnalysisReportBody& body)
      : AnalysisDefinitionReport(module), body_(body) {}

  std::string procedure() const override { return body_.procedure(); }
  std::vector<vlt::data::FileBase*> tables() const override {
    std::vector<vlt::data::FileBase*> files{&JCLimits, &JCCost, &Systems};
    for (vlt::data::FileBase* file : calcTables()) files.push_back(file);
    return files;
  }
  vlt::report::ReportSetup setup() const override { return body_.setup(); }

  void addBands(vlt::report::Report& report) override {
    // The run's values go in before any band is added, and the common bands come before the body's
    // own.
    startRun(state_);
    addCommonBands(report, state_);
    body_.addBands(report, state_);
  }

  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    std::optional<AnalysisInputs> mended = inputsFor(definition);
    if (!mended) return true;  // nothing printed: told
    AnalysisInputs& inputs = *mended;
    // The filter a definition read by its limit ID stands for takes every
    // cost type when it ticks none (BuildAnalysisFilter).
    if (body_.readsDefinitionByLimitId() && ticksNoCostType(definition)) {
      // The ticks are set in the inputs' copy only. With all six at 0 every type becomes 1; with
      // just TYPEL ticked, this is skipped and the report stays limited to that type.
      JCLimitsRecord& d = inputs.definition;
      d.TYPEL = d.TYPEM = d.TYPES = d.TYPEE = d.TYPEG = d.TYPEB = 1;
    }
    ReportJobProgress progress(job);
    return printDefinition(report, state_, body_, inputs, job.output().RXQUEUE, progress);
  }

  // A report that reads its definition by JCLIMITID never reads
  // REPORTFILTER: a limit ID that names no definition prints nothing.
  std::string definitionNamed() const override {
    // Other bodies keep the base rule. Here a limit ID of 57 gives "57", while 0 or a negative one
    // gives an empty name.
    if (!body_.readsDefinitionByLimitId()) return DefinitionReport::definitionNamed();
    const std::int32_t limitId = reportRun().JCLIMITID;
    return limitId > 0 ? std::to_string(limitId) : std::string();
  }

 private:
  // Held by reference, so the caller's body must last as long as the report.
  AnalysisReportBody& body_;
  AnalysisState state_;
};

}  // namespace

void runAnalysisReport(AnalysisModule& module, AnalysisReportBody& body) {
  // One calculation run over the whole report, so a table the engine cannot
  // open, or a failure message, is told once.
  const CalcRun calculation;
  // Declared after the calculation run and therefore destroyed before it, so the run covers the
  // report's whole life.
  AnalysisFrameReport report(module, body);
  runDefinitionReport(kAnalysisFrame, report);
}

}  // namespace vltjc
