/*
 * Drives a work-in-progress report from start to finish, with a WipReportBody supplying what
 * differs between reports. WipReport adapts the body to DefinitionReport; its print settles the
 * manager restriction, starts the export, prepares the gathering, writes the description, walks
 * the jobs and lastly lets the body print. The bands get state_ by reference and read it as they
 * print, so its description can be filled in after they were added.
 */
#include "reports/wip/wip_frame.h"

#include "frame/frame.h"
#include "frame/report_output_job.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/queue.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/run_restriction.h"
#include "reportdefs/run_stamp.h"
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

class WipReport final : public DefinitionReport {
 public:
  WipReport(WipReportBody& body, WipProgressTitles titles) : body_(body), titles_(titles) {}

  std::string procedure() const override { return body_.procedure(); }
  std::vector<vlt::data::FileBase*> tables() const override {
    return {&JCLimits, &JCHeader, &JCCost,  &JCManager, &LIMLIST, &UserDef, &USERFILE, &PREmp,
            &ARCust,   &GLFISCAL, &GLTrans, &GLDep,     &ARInv,   &Systems, &PRBATCH,  &PRTIMHD,
            &PRTIMDET, &APBATCH,  &APINVB,  &APDETB,    &ARBATCH, &ARINVB,  &ARBATCHR, &ARRCPTB,
            &Access_JCCOH, &Notes};
  }
  vlt::report::ReportSetup setup() const override { return body_.setup(); }
  void addBands(vlt::report::Report& report) override {
    stampRun(state_);
    body_.addBands(report, state_);
  }
  std::string pdfName() const override { return std::string(body_.pdfName()); }
  void started(ReportJob& job) override {
    // The start caption belongs to previews only, while the walk caption set in print applies to
    // any run.
    if (job.previewWanted() && !titles_.start.empty()) job.setProgressTitle(std::string(titles_.start));
  }

  // The found definition, printed; false when the run was cancelled.
  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    ReportOutput& output = job.output();
    const std::optional<ManagerRestriction> restriction = restrictReportRun();
    // Without a restriction the run ends here, but it was not cancelled, so the answer is true.
    // The export queue has no heading rows yet at this point.
    if (!restriction) return true;

    body_.exportHeading(state_, output.RXQUEUE);

    std::optional<WipGathering> gathering;
    // A body that answers here does its own gathering: the family's gathering stays empty and
    // addJob gets default amounts. Otherwise the family's blocks are set up once for the
    // definition, and they also settle which unposted and committed lines the description may
    // carry.
    std::optional<SummaryDescriptionOptions> options = body_.gatherOwnFigures(definition);
    if (!options) {
      gathering.emplace(definition, body_.gathersReceivables());
      options.emplace();
      options->datesAsOf = body_.datesAsOf();
      options->unpostedGathered = gathering->unpostedGathered();
      options->unpostedBillings = body_.gathersReceivables();
      options->committedGathered = body_.addsCommittedCosts() && gathering->committedGathered();
    }
    description_ = keptLines(body_.describe(definition, *restriction, *options));
    for (std::size_t i = 0; i < state_.description.size(); ++i) state_.description[i] = description_[i].str();

    const vlt::Queue<JobListEntry> listed = listedWipJobs(definition);
    const JobSelection selection(definition, listed, restriction->employee, JobRules::WorkInProgress);
    if (!titles_.walk.empty()) job.setProgressTitle(std::string(titles_.walk));
    const std::int64_t jobs = JCHeader.records();
    std::int64_t read = 0;
    const bool walked = selection.forEach([&](const JCHeaderRecord& header) {
      ++read;
      // Cancelling and progress are looked at once every recordsPerCycle selected jobs, counted
      // before takesJob so that passed-over jobs keep them moving. With 200 jobs on file, a check
      // at the 50th shows 25 percent; an empty or outrun record count shows 0 rather than divide
      // by zero or pass 100.
      if (read % job.recordsPerCycle() == 0) {
        if (!job.nextCycle()) return false;
        job.setProgress(jobs > 0 && read <= jobs ? static_cast<int>(read * 100 / jobs) : 0);
      }
      // True means carry on with the next job; false would end the walk and count as a cancelled
      // run.
      if (!body_.takesJob(header, definition)) return true;
      body_.addJob(header, gathering ? gathering->gather(header) : JobAmounts{});
      return true;
    });
    if (!walked) return false;
    int lines = 0;
    return body_.print(report, definition, output.RXQUEUE, [&job, &report, &lines] {
      if (!job.opened()) job.open(report);
      return ++lines % job.recordsPerCycle() != 0 || job.nextCycle();
    });
  }

  std::int64_t primaryRecords() const override { return JCCost.records(); }
  std::vector<std::string> description() const override { return descriptionTexts(description_); }

 private:
  WipReportBody& body_;
  const WipProgressTitles titles_;
  WipRunState state_;
  LimitDescriptionLines description_{};
};

}  // namespace

vlt::report::ReportSetup wipPageSetup(std::string title, vlt::report::Orientation orientation, int sideMargin,
                                      int fontSize) {
  vlt::report::ReportSetup setup;
  setup.title = std::move(title);
  setup.paper = vlt::report::Paper::Letter;
  setup.orientation = orientation;
  // Margins are in thousandths of an inch, so 400 is the 0.4 inch at top and bottom.
  setup.margins = {sideMargin, 400, sideMargin, 400};
  setup.font = vlt::report::Font{"Arial Narrow", fontSize};
  return setup;
}

void addRunHeading(vlt::report::Band& header, const WipRunState& state, const vlt::report::Font& strong, int dateX,
                   int width, int row) {
  using vlt::report::Align;
  using vlt::report::Control;
  using vlt::report::Value;
  // The fields keep a reference to state and read it when the band prints, so state must outlive
  // the bands.
  header.add(Control::field("CompanyName", {0, 0, 5000, 200}, [&state] { return Value(state.companyName); }, "s40")
                 .withFont(strong));
  // The width parameter is the right edge of the heading, not the field's length: with dateX 8000
  // and width 10000 the field is 2000 wide.
  header.add(Control::field("REPORTRUNDATE", {dateX, 0, width - dateX, row},
                            [&state] { return Value(vlt::report::DateValue{state.runDate}); }, "D1", Align::Right));
  header.add(Control::field("REPORTRUNTIME", {dateX, row, width - dateX, row},
                            [&state] { return Value(vlt::report::TimeValue{state.runTime}); }, "T3", Align::Right));
}

void runWipReport(WipReportBody& body, WipProgressTitles titles) {
  WipReport report(body, titles);
  runDefinitionReport(kWorkInProgressFrame, report);
}

}  // namespace vltjc
