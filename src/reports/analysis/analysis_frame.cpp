#include "platform/suite/data_globals.h"
#include "reports/analysis/analysis_frame.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>

#include "calc/calc.h"
#include "calc/calc_tables.h"
#include "frame/frame.h"
#include "frame/report_output_job.h"
#include "frame/report_output_tail.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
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

// The limit ID the run names; nothing when its text is not one.
std::optional<std::uint32_t> wantedLimit(std::string_view filter) {
  const std::string text = vlt::clip(vlt::left(filter));
  std::uint32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

std::string companyName() {
  Systems.clear();
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) return {};
  return vlt::clip(SYS.CompanyName.str());
}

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
  const std::optional<std::uint32_t> wanted = wantedLimit(vlt::suite::REPORTFILTER().str());

  const std::int64_t definitions = JCLimits.records();
  std::int64_t scanned = 0;
  JCLimits.clear();
  if (JCLimits.set(JCLimits.KEYLIMITID) != 0) ShowWarning(36);
  bool cancelled = false;
  while (!cancelled && job.nextCycle()) {
    for (int i = 0; i < job.recordsPerCycle(); ++i) {
      if (const int code = StopIfUnreadable(JCLimits.next()); code != 0) {
        if (code != vlt::err::RecordNotAvailable) ShowWarningText(35, "JCLimits");
        job.lastRecordRead();
        break;
      }
      ++scanned;
      job.setProgress(definitions > 0 ? static_cast<int>(std::min<std::int64_t>(100, scanned * 100 / definitions)) : 0);
      if (!job.opened()) job.open(report);
      if (!wanted || JCL.LimitID != *wanted) continue;
      inputs.definition = JCL;
      startRun(job);
      if (!printDefinition(report, state, body, inputs, job.output().RXQUEUE, progress)) {
        cancelled = true;
        break;
      }
    }
  }

  job.setPrimaryRecords(JCCost.records());
  std::vector<std::string> description;
  for (const DescriptionLine& line : module.LimitDescription) description.push_back(line.str());
  job.setLimitDescription(std::move(description));
  ReportOutputTail(job, report);
}

}  // namespace vltjc
