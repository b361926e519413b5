#include "reports/wip/wip_frame.h"

#include <initializer_list>

#include "frame/frame.h"
#include "frame/report_output_job.h"
#include "frame/report_output_tail.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/queue.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_scan.h"
#include "reportdefs/force_manager_notice.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/manager_restriction.h"
#include "reports/analysis/job_selection.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// The jobs of a "List of Jobs" definition, in key order.
vlt::Queue<JobListEntry> listedWipJobs(const JCLimitsRecord& definition) {
  vlt::Queue<JobListEntry> jobs;
  if (definition.SELECTEDJOBS != kSelectList) return jobs;
  forEachListRow(definition.LimitID, list_type::Jobs, [&jobs](const LIMLISTRecord& row) {
    JobListEntry entry;
    entry.JobID = row.StringValue.str();
    jobs.append(entry);
  });
  return jobs;
}

class WipRun {
 public:
  WipRun(WipReportBody& body, ReportJob& job, vlt::report::Report& report, WipRunState& state)
      : body_(body), job_(job), report_(report), state_(state) {}

  // The found definition, printed; false when the run was cancelled.
  bool printDefinition(const JCLimitsRecord& definition) {
    ReportOutput& output = job_.output();
    output.PDFFILENAME = (vlt::suite::DATAPATH() / std::string(body_.pdfName())).string();
    output.EMAILME = 0;
    job_.foundStartRecord();

    const vlt::Result<ManagerRestriction> restriction = decideManagerRestriction(vlt::suite::USERID().str());
    if (!restriction) {
      vlt::ui::Message("The jobs you may see could not be decided, so nothing is printed.|" +
                           restriction.error().message + ": " + vlt::errorText(),
                       body_.procedure(), vlt::ui::Icon::Exclamation);
      return true;
    }
    if (restriction->restricted() && restriction->notice) DisplayForceManagerMessage();

    output.EXPORTME = 0;
    output.RXQUEUE.clear();
    body_.exportHeading(state_, output.RXQUEUE);

    std::optional<WipGathering> gathering;
    std::optional<SummaryDescriptionOptions> options = body_.gatherOwnFigures(definition);
    if (!options) {
      gathering.emplace(definition, body_.gathersReceivables());
      options.emplace();
      options->datesAsOf = body_.datesAsOf();
      options->unpostedGathered = gathering->unpostedGathered();
      options->unpostedBillings = body_.gathersReceivables();
      options->committedGathered = body_.addsCommittedCosts() && gathering->committedGathered();
    }
    description_ = keptLines(describeSummaryDefinition(definition, *restriction, *options));
    for (std::size_t i = 0; i < state_.description.size(); ++i) state_.description[i] = description_[i].str();

    const vlt::Queue<JobListEntry> listed = listedWipJobs(definition);
    const JobSelection selection(definition, listed, restriction->employee, JobRules::WorkInProgress);
    const std::int64_t jobs = JCHeader.records();
    std::int64_t read = 0;
    const bool walked = selection.forEach([&](const JCHeaderRecord& header) {
      ++read;
      if (read % job_.recordsPerCycle() == 0) {
        if (!job_.nextCycle()) return false;
        job_.setProgress(jobs > 0 && read <= jobs ? static_cast<int>(read * 100 / jobs) : 0);
      }
      if (!body_.takesJob(header, definition)) return true;
      body_.addJob(header, gathering ? gathering->gather(header) : JobAmounts{});
      return true;
    });
    if (!walked) return false;
    int lines = 0;
    return body_.print(report_, definition, output.RXQUEUE, [this, &lines] {
      if (!job_.opened()) job_.open(report_);
      return ++lines % job_.recordsPerCycle() != 0 || job_.nextCycle();
    });
  }

  const LimitDescriptionLines& description() const { return description_; }

 private:
  WipReportBody& body_;
  ReportJob& job_;
  vlt::report::Report& report_;
  WipRunState& state_;
  LimitDescriptionLines description_{};
};

}  // namespace

void runWipReport(WipReportBody& body) {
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
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCLimits, &JCHeader, &JCCost, &JCManager, &LIMLIST, &UserDef, &USERFILE, &PREmp, &ARCust, &GLFISCAL,
           &GLTrans, &GLDep, &ARInv, &Systems, &PRBATCH, &PRTIMHD, &PRTIMDET, &APBATCH, &APINVB, &APDETB, &ARBATCH,
           &ARINVB, &ARBATCHR, &ARRCPTB, &Access_JCCOH, &Notes})
    OpenFileRequired(*file);

  WipRunState state;
  state.companyName = companyName();
  state.footerMessage = job.output().REPORTFOOTERMESSAGE;
  const vlt::ClockReading now = vlt::now();
  state.runDate = now.date;
  state.runTime = now.time;
  vlt::report::Report report(body.setup(), job.folder());
  body.addBands(report, state);

  WipRun run(body, job, report, state);
  (void)scanForDefinition(job, report, vlt::suite::REPORTFILTER().str(),
                          [&run](const JCLimitsRecord& definition) { return run.printDefinition(definition); });

  job.setPrimaryRecords(JCCost.records());
  std::vector<std::string> description;
  for (const DescriptionLine& line : run.description()) description.push_back(line.str());
  job.setLimitDescription(std::move(description));
  ReportOutputTail(job, report);
}

}  // namespace vltjc
