#include "platform/suite/data_globals.h"
#include "reports/analysis/analysis_frame.h"

#include <initializer_list>

#include "calc/calc.h"
#include "calc/calc_tables.h"
#include "frame/frame.h"
#include "frame/report_output_job.h"
#include "frame/report_output_tail.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_scan.h"
#include "reportdefs/report_run.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/analysis_walk.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

class JobProgress final : public WalkProgress {
 public:
  explicit JobProgress(ReportJob& job) : job_(job) {}
  bool goOn() override { return job_.nextCycle(); }
  void show(int percent) override { job_.setProgress(percent); }

 private:
  ReportJob& job_;
};

// The definition starts printing: a batch run requests its PDF; the export
// starts afresh.
void startRun(ReportJob& job) {
  job.foundStartRecord();
  job.output().EXPORTME = 0;
}

}  // namespace

void runAnalysisReport(AnalysisModule& module, AnalysisReportBody& body) {
  vlt::ui::GLOBALREQUEST() = 0;
  vlt::ui::GLOBALRESPONSE() = 0;
  auto started = ReportJob::start(reportOptions(body.procedure()));
  if (!started) {
    vlt::ui::Message("The report could not start.|" + started.error().message, body.procedure(),
                     vlt::ui::Icon::Exclamation);
    vlt::ui::GLOBALRESPONSE() = ReportJob::kCancelled;
    return;
  }
  ReportJob& job = **started;
  const CalcRun calculation;
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCLimits, &JCCost, &Systems})
    OpenFileRequired(*file);
  for (vlt::data::FileBase* file : calcTables()) OpenFileRequired(*file);

  const ReportRun& run = reportRun();
  AnalysisState state;
  state.module = &module;
  state.companyName = companyName();
  state.footerMessage = job.output().REPORTFOOTERMESSAGE;
  for (std::size_t i = 0; i < state.description.size(); ++i) state.description[i] = module.LimitDescription[i].str();

  vlt::report::Report report(body.setup(), job.folder());
  addCommonBands(report, state);
  body.addBands(report, state);

  AnalysisInputs inputs;
  inputs.jobs = &run.JOBLISTQ;
  inputs.groups = &run.GROUPQ;
  inputs.fieldReportsCurrent = run.FIELDRPTPASSER == 1;
  inputs.forcedManager = module.ForcedManager;
  JobProgress progress(job);
  (void)scanForDefinition(job, report, vlt::suite::REPORTFILTER().str(), [&](const JCLimitsRecord& definition) {
    inputs.definition = definition;
    startRun(job);
    return printDefinition(report, state, body, inputs, job.output().RXQUEUE, progress);
  });

  job.setPrimaryRecords(JCCost.records());
  std::vector<std::string> description;
  for (const DescriptionLine& line : module.LimitDescription) description.push_back(line.str());
  job.setLimitDescription(std::move(description));
  ReportOutputTail(job, report);
}

}  // namespace vltjc
