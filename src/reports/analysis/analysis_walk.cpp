/*
 * Prints one analysis definition: printDefinition prepares the report, the shared state and the
 * export rows, then a Walk goes over the selected jobs, their budget lines and the closing totals.
 * AnalysisState links the parts: the walk fills it, the body works on it, and bands are printed
 * and exported from it, so a field has to be set before its band goes out. The body decides which
 * bands, shades and figures apply, while Walk keeps the order of headings, subtotals and breaks. A
 * job's lines are copied into memory before any is calculated, because the calculation shares the
 * table's record buffer.
 */
#include "reports/analysis/analysis_walk.h"

#include <fmt/format.h>

#include <optional>
#include <unordered_map>

#include "frame/frame.h"
#include "platform/data/read_snapshot.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/pr.h"
#include "platform/data/view.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/definition_report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/cost_code_series.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/job_selection.h"
#include "reports/analysis/line_selection.h"
#include "reports/analysis/readability_bars.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
using vlt::cut;

namespace {

// The width counts the "Job " prefix, which takes 4 of the 15 characters and leaves 11 for the job
// ID.
constexpr std::size_t kJobIdStringWidth = 15;
constexpr std::size_t kCostCodeDisplayWidth = 15;

// Holds one of three outcomes: the engine's slots and unpaid amount; zeros with calculated false
// after a failure; or zero slots with calculated true and the stored unpaid amount, for a body
// that does not calculate lines.
struct LineCalc {
  bool calculated = false;
  CalcResults slots{};
  Money unpaid;  // what the engine left in the line's buffer
};

// One object serves one run: the line count, the vendor names and the bar sequence are not reset
// by run(). It keeps references to its arguments, which must outlive it.
class Walk {
 public:
  // inputs.jobs and inputs.groups are dereferenced here, so both must be set. state.module may be
  // null; activity_ then stays null and lines are not limited by activity.
  Walk(vlt::report::Report& report, AnalysisState& state, AnalysisReportBody& body, const AnalysisInputs& inputs,
       std::vector<std::string>& rows, WalkProgress& progress)
      : report_(report),
        state_(state),
        body_(body),
        in_(inputs),
        def_(inputs.definition),
        rows_(rows),
        progress_(progress),
        dates_(transactionDates(def_)),
        series_(readSeriesSettings()),
        breaks_(series_.settings()),
        bars_(readabilityBars(def_) != 0, def_.BarColor),
        selection_(def_, *inputs.jobs, inputs.forcedManager,
                   body.keepsInactiveJobs() ? JobRules::AnalysisKeepingInactive : JobRules::Analysis),
        lines_(def_, *inputs.groups),
        sources_(readHeadingSources()),
        listing_(body.listsOnly()),
        groupOrder_(body.followsPrintOrder() && printOrder(def_) == 'G'),
        detail_(detailLevel(def_) == "D"),
        listChanges_(detail_ && printChangeOrderDetail(def_) == 1 && body.listsChangeOrders()),
        costTypeSummary_(body.summarisesCostTypes() &&
                         (body.summarisesCostTypesAlways() || summaryByCostType(def_) == 1)),
        groupCodeTotals_(groupOrder_),
        extendedFooters_(extendedFooters(def_) == 1 && body.offersExtendedFooters()),
        extendedJobFooters_(extendedFooters_ && body.offersExtendedJobFooter()),
        activity_(body.limitsLinesByActivity() && activityHasOccurredSince(def_) != 0 && state.module
                      ? &state.module->AQ
                      : nullptr),
        allLines_(JCCost.records()) {}

  // The body's own bands at a job's end, with the run's bars.
  class JobEndPrinter final : public BandPrinter {
   public:
    explicit JobEndPrinter(Walk& walk) : walk_(walk) {}
    // Takes bars from the walk's own sequence, so the shading carries on from the job's lines
    // through the bands the body prints itself.
    void print(std::string_view band, bool bar) override {
      walk_.print(band, bar ? walk_.bars_.next() : std::nullopt);
    }
    std::optional<vlt::report::Rgb> nextBar() override { return walk_.bars_.next(); }

   private:
    Walk& walk_;
  };

  bool run() {
    bool cancelled = false;
    // forEach returns false both when the callback stops it and when it cannot finish by itself;
    // the cancelled flag tells the two apart. A cancelled run ends without grand totals, while an
    // unfinished one shows a warning and still goes on to endRun.
    const bool completed = selection_.forEach([&](const JCHeaderRecord& job) {
      if (!progress_.goOn()) {
        cancelled = true;
        return false;
      }
      printJob(job);
      return true;
    });
    if (cancelled) return false;
    if (!completed) ShowWarningText(35, "JCHeader");
    endRun();
    return true;
  }

 private:
  // ---- bands

  void print(AnalysisBand band, bool bar) { print(band, bar ? bars_.next() : std::nullopt); }
  void print(AnalysisBand band, std::optional<vlt::report::Rgb> fill) { print(nameOf(band), fill); }
  void print(std::string_view name, std::optional<vlt::report::Rgb> fill) {
    // The fill is assigned at every printing, even when empty, because the band would otherwise
    // keep the shade of its previous printing.
    report_.band(name).background = fill;
    report_.print(name);
  }
  void exported(AnalysisBand band) { body_.exportBand(band, state_, rows_); }
  void printExported(AnalysisBand band, bool bar) {
    print(band, bar);
    exported(band);
  }
  // The line band is the one whose name the body picks from the current state, so state_ must
  // already describe the line when this is called.
  std::string_view nameOf(AnalysisBand band) const {
    return band == AnalysisBand::Line ? body_.lineBand(state_) : bandName(band);
  }

  // ---- a job

  std::vector<JCCostRecord> jobLines(const JCHeaderRecord& job) { return jobBudgetLines(job, groupOrder_); }

  LineCalc calculate(const JCCostRecord& line) {
    LineCalc calc;
    // The line was read in the run's state of the company: it is not read again.
    calc.calculated = JCCALC(line, calc.slots, in_.fieldReportsCurrent ? "1" : "0", def_.LimitID);
    if (!calc.calculated) {
      // JCERROR needs the failure slots, so they are zeroed only afterwards. The zeros keep a
      // failed line out of the job's cost: lines of 500.00, a failure and 250.00 total 750.00.
      JCERROR(calc.slots[failure_slot::Table], calc.slots[failure_slot::ErrorCode]);
      calc.slots.fill(0);
    } else {
      // The engine leaves this amount in the shared JCC buffer and not in a slot, so it is copied
      // at once, before another line's calculation can replace it.
      calc.unpaid = JCC.UnpaidAmount;
    }
    return calc;
  }

  void printJob(const JCHeaderRecord& job) {
    const std::vector<JCCostRecord> lines = jobLines(job);
    // A body whose lines need the job's total cost to date has every line
    // calculated first; otherwise each selected line is, as it prints.
    std::vector<std::optional<LineCalc>> calcs(lines.size());
    // Stays zero unless the body both needs the total and calculates its lines. It is summed
    // before any filter is applied, so lines that will not print count as well.
    vlt::Decimal totalCost;
    if (body_.needsJobTotalCost() && body_.calculatesLines())
      for (std::size_t i = 0; i < lines.size(); ++i) {
        calcs[i] = calculate(lines[i]);
        totalCost += vlt::Decimal::fromDouble(calcs[i]->slots[line_slot::Cost], Money::places);
      }

    state_.job = job;
    // Must come before the change order caption, which quotes state_.contract.changeOrders, and
    // before startJob, so that the body starts with this job's figures.
    if (!listing_) jobFigures(job);
    state_.jobTotalCost = totalCost;
    state_.jobsTotalCost += totalCost;
    state_.jobIdString = cut("Job " + job.JobID.str(), kJobIdStringWidth);
    state_.heading = extendedHeading() ? jobHeading(job, sources_) : JobHeading{};
    state_.changeOrderCaption = fmt::format("{}Change Orders({}):", body_.blankBeforeChangeOrderCaption() ? " " : "",
                                            state_.contract.changeOrders);
    body_.startJob(state_);

    if (body_.notesBeforeHeading()) notes(job);
    heading(job);
    // Assigned after the heading has printed: up to this point the field still holds the previous
    // job's name.
    state_.lastJobDescription = clip(job.JobName.str());
    if (!body_.notesAfterJob() && !body_.notesBeforeHeading()) notes(job);

    // Series, group code and cost types start afresh here, so the first kept line of a job cannot
    // close a subtotal belonging to the job before.
    breaks_.startJob();
    keptLine_ = false;
    previousGroup_.clear();
    costTypesMet_.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) line(lines[i], calcs[i]);
    endJob(job);
  }

  // The job's change orders and contract figures, which join the run's
  // sums and the server's retention totals.
  void jobFigures(const JCHeaderRecord& job) {
    orders_ = jobChangeOrders(job);
    details_.clear();
    // Details are read when dates have to be applied or change orders listed. Otherwise the list
    // stays empty and lineChangeOrders has no details to work from.
    if (dates_ || listChanges_) details_ = jobChangeOrderDetails(job);
    state_.contract = jobContract(job, orders_, dates_, body_.contractUnits());
    // Replaces the heading's figure before the contract joins the run's sums: a current contract
    // of 1,000 with 400 billed gives 600.
    if (body_.headingUnbilledOfRunContract())
      state_.contract.headingUnbilled = state_.contract.current - state_.contract.billed;
    state_.changeOrdersByStatus = changeOrdersByStatus(orders_, dates_);
    state_.grand.add(state_.contract, body_.contractUnits());
    if (state_.module) {
      state_.module->GrandAmountRetained += state_.contract.retained;
      state_.module->GrandRetentionOutstanding += state_.contract.retentionRemaining;
    }
  }

  bool extendedHeading() const { return !listing_ && body_.offersExtendedHeadings() && extendedHeaders(def_) == 1; }

  void heading(const JCHeaderRecord& job) {
    colourJobByStatus(report_, def_, job);
    if (!extendedHeading()) {
      printExported(AnalysisBand::JobTitle, body_.shadesJobTitle());
      return;
    }
    // The page's column headings are switched off just while the extended header prints, and on
    // again straight after; left off, they would be missing for the lines that follow.
    showColumnHeadings(report_, false);
    print(AnalysisBand::ExtendedHeader, false);
    showColumnHeadings(report_, true);
    exported(AnalysisBand::ExtendedHeader);
  }

  void notes(const JCHeaderRecord& job) { printJobNotes(report_, state_, job, rows_); }

  // ---- a budget line

  void showProgress() {
    ++linesRead_;
    const std::int64_t percent = allLines_ > 0 ? linesRead_ * 100 / allLines_ : 0;
    progress_.show(percent > 100 ? 0 : static_cast<int>(percent));
  }

  // Read once per run: many lines name the same few vendors. No vendor (0)
  // and one that cannot be read show blank.
  const std::string& vendorName(std::uint32_t vendor) {
    // The entry is added before the lookup, so a vendor that could not be read is remembered as
    // blank and not tried again. The returned reference stays valid as the map grows.
    const auto [at, added] = vendorNames_.try_emplace(vendor);
    if (added && vendor != 0 && APVendor.ensureOpen() == 0) {
      APVendor.clear();
      APV.VendorID = vendor;
      if (APVendor.fetch(APVendor.KEYVENDORID) == 0) at->second = clip(APV.VendorName.str());
    }
    return at->second;
  }

  void line(const JCCostRecord& record, std::optional<LineCalc>& calc) {
    // Counted ahead of the filters, so that skipped lines move the progress too.
    showProgress();
    if (!lines_.selects(record)) return;
    if (activity_ && !activity_->keeps(record)) return;
    state_.line = record;
    state_.vendorName = vendorName(record.VendorNo);
    if (listing_) {
      printExported(AnalysisBand::Line, true);
      return;
    }
    // A result already made by printJob is reused here; otherwise the line is calculated now,
    // after the filters, which spares the engine the lines they drop.
    if (!calc) calc = body_.calculatesLines() ? calculate(record) : LineCalc{true, {}, record.UnpaidAmount};
    state_.lineCalculated = calc->calculated;
    state_.line.UnpaidAmount = calc->unpaid;
    // A refused line returns before the breaks, keptLine_ and previousGroup_ are touched, so the
    // next kept line is compared with the last kept one.
    if (!body_.takeLine(state_, calc->slots)) return;

    const LineSeries series = series_.of(record.CostCode);
    // state_.line is already the new line when these subtotals print, while lastGroupDescription
    // and lastGroupDescription2 still hold the captions set after the previous kept line. The
    // second level closes ahead of the first, as in jobTotals.
    const SeriesBreaks::Due due = breaks_.before(series);
    if (due.closeSecond) subtotal(SubtotalLevel::Second);
    if (due.closeFirst) subtotal(SubtotalLevel::First);
    // For kept lines in groups A, A and B, the third line closes "A": previousGroup_ must keep the
    // old code until the totals have printed, and is replaced further down.
    if (groupCodeTotals_ && keptLine_ && record.GroupCode != previousGroup_) groupCodeTotals();
    if (due.restartLevels) {
      body_.restart(SubtotalLevel::First);
      body_.restart(SubtotalLevel::Second);
    }
    keptLine_ = true;
    previousGroup_ = clip(record.GroupCode.str());
    // Only the first character of the type counts, and it is noted once: types L, M, L leave "LM".
    // A blank type adds nothing.
    if (const std::string type = record.CostType.str(); !type.empty() && costTypesMet_.find(type.front()) == std::string::npos)
      costTypesMet_.push_back(type.front());

    const std::vector<LineChangeOrder> changes = lineChangeOrders(record, details_, orders_, dates_);
    // Done before addLine, so that the body's sums and the printed line rest on the same adjusted
    // budget.
    if (body_.backsOutChangeOrders()) backOutChangeOrders(state_.line, changes);
    body_.addLine(state_);

    // The group code stands last, so it is the first part to pass the width when the cost code is
    // long.
    state_.costCodeDisplay =
        cut(clip(record.CostCode.str()) + " " + record.CostType.str() + " " + clip(record.GroupCode.str()),
            kCostCodeDisplayWidth);
    if (detail_) {
      printBodyBands(AnalysisBand::Line);
      printExported(AnalysisBand::Line, true);
    }
    // Runs at summary level too, since the series subtotals depend on it even when no line prints.
    breaks_.after(series);
    if (listChanges_)
      for (const LineChangeOrder& change : changes) {
        if (!change.inDates) continue;
        state_.changeOrder = change;
        printBodyBands(AnalysisBand::ChangeOrder);
        printExported(AnalysisBand::ChangeOrder, true);
      }
    // Read after breaks_.after has taken in this line, ready for the subtotal that a later line or
    // the job's end will print.
    state_.lastGroupDescription = breaks_.firstCaption();
    state_.lastGroupDescription2 = breaks_.secondCaption();
  }

  void printBodyBands(AnalysisBand before) {
    for (BodyBand& band : body_.bandsBefore(before, state_)) {
      print(band.name, band.bar ? bars_.next() : std::nullopt);
      // The rows are moved out of the band, so they can be exported once. They land ahead of the
      // rows of the band that prints next.
      for (std::string& row : band.rows) rows_.push_back(std::move(row));
    }
  }

  void subtotal(SubtotalLevel level) {
    const AnalysisBand band = level == SubtotalLevel::First ? AnalysisBand::FirstTotals : AnalysisBand::SecondTotals;
    if (detail_ && body_.rulesSubtotals()) print(AnalysisBand::GroupLine, true);
    printBodyBands(band);
    printExported(band, true);
    if (detail_ || body_.spacesSummarySubtotal(level)) print(AnalysisBand::Space, true);
    // Only the second level restarts here. The first is restarted by line() when the breaks ask
    // for it, together with the second.
    if (level == SubtotalLevel::Second) body_.restart(level);
  }

  void groupCodeTotals() {
    state_.groupTotalString = "Group " + previousGroup_ + " Total:";
    if (detail_ || body_.totalsGroupCodesInSummary()) {
      if (body_.rulesSubtotals()) print(AnalysisBand::GroupLine, true);
      printExported(AnalysisBand::GroupCodeTotals, true);
      print(AnalysisBand::Space, true);
    }
    // Restarts even when nothing was printed; otherwise the sums of a group passed over at summary
    // level would run into the next group.
    body_.restart(SubtotalLevel::GroupCode);
  }

  void endJob(const JCHeaderRecord& job) {
    if (!listing_) jobTotals();
    if (body_.notesAfterJob()) notes(job);
    const bool pageEachJob = newPageForEachJob(def_) == 1;
    // When no further job may follow, a blank band takes the place of the page break and the bars
    // are not restarted.
    if (pageEachJob && selection_.jobsMayFollow(job.JobID)) {
      print(AnalysisBand::PageBreak, false);
      bars_.restart();
    } else {
      print(AnalysisBand::Space, false);
    }
    if (pageEachJob && body_.endsPageAfterEveryJob()) {
      // A page is never started for nothing: after the page break above
      // this one asks for no second new page.
      print(AnalysisBand::PageBreak, false);
      bars_.restart();
    } else if (!pageEachJob) {
      for (int i = 0; i < body_.shadedSpacesAfterJob(); ++i) print(AnalysisBand::Space, true);
    }
  }

  void jobTotals() {
    if (keptLine_) {
      // Tells the body that these subtotals come from the job's end and not from a following line.
      // A job without kept lines skips them but still reaches its job totals.
      state_.closingJob = true;
      const SeriesBreaks::Due due = breaks_.atJobEnd();
      if (due.closeSecond) subtotal(SubtotalLevel::Second);
      if (due.closeFirst) subtotal(SubtotalLevel::First);
      if (groupCodeTotals_) groupCodeTotals();
      state_.closingJob = false;
    }
    if (body_.printsJobEnd()) {
      // endJob comes before the body's own bands, so they print from finished figures. This branch
      // prints neither cost type rows nor the extended job footer.
      body_.endJob(state_);
      JobEndPrinter printer(*this);
      body_.printJobEnd(state_, printer);
    } else {
      if (costTypeSummary_) costTypeTotals();
      body_.endJob(state_);
      printBodyBands(AnalysisBand::JobTotals);
      printExported(AnalysisBand::JobTotals, body_.shadesJobTotals());
      if (extendedJobFooters_) printExported(AnalysisBand::JobTotalsExtended, false);
    }
  }

  // One row for each cost type the job's kept lines met, in the summary's
  // order; a type outside it comes last.
  void costTypeTotals() {
    // Known types follow the body's order and the others follow in the order met: with the order
    // LMSEGB, a job that met M, X and L prints L, M, X.
    std::string types;
    const std::string_view order = body_.costTypeOrder();
    for (const char type : order)
      if (costTypesMet_.find(type) != std::string::npos) types += type;
    for (const char type : costTypesMet_)
      if (order.find(type) == std::string_view::npos) types += type;
    for (const char type : types) {
      state_.costType = type;
      state_.costTypeCaption = costTypeCaption(type, state_.burdenTypeName);
      printExported(AnalysisBand::CostTypeTotals, true);
    }
  }

  // ---- the end of the run

  void endRun() {
    const int jobs = state_.grand.jobs;
    if (jobs == 0) return;
    // Called for a single job as well, although its grand band prints only with extended footers.
    // With no jobs counted, the run ends before this.
    body_.endRun(state_);
    const bool extended = extendedFooters_;
    if (!extended && jobs < 2) return;
    // If the page break is not taken, whether unasked or refused for the extended footer, the
    // body's choice of blank band still applies.
    if (body_.readsGrandTotalsOnSeparatePage() && grandTotalsOnSeparatePage(def_) != 0 &&
        (!extended || body_.extendedFooterOnSeparatePage()))
      print(AnalysisBand::PageBreak, false);
    else if (body_.beforeGrandTotals() == BeforeGrandTotals::BlankBand)
      print(AnalysisBand::Space, bars_.next());
    else if (body_.beforeGrandTotals() == BeforeGrandTotals::PlainBlankBand)
      print(AnalysisBand::Space, false);
    const AnalysisBand grand = extended ? AnalysisBand::ExtendedFooter : body_.grandBand(state_);
    printBodyBands(grand);
    printExported(grand, false);
  }

  // Members are initialised in this order, and several need earlier ones: def_ needs in_, breaks_
  // needs series_, listChanges_ needs detail_, and extendedJobFooters_ needs extendedFooters_.
  // Moving a declaration can make a constructor step read an unset member.
  vlt::report::Report& report_;
  AnalysisState& state_;
  AnalysisReportBody& body_;
  const AnalysisInputs& in_;
  const JCLimitsRecord& def_;
  std::vector<std::string>& rows_;
  WalkProgress& progress_;
  std::optional<DayRange> dates_;
  CostCodeSeries series_;
  SeriesBreaks breaks_;
  ReadabilityBars bars_;
  JobSelection selection_;
  LineSelection lines_;
  HeadingSources sources_;
  bool listing_;
  bool groupOrder_;
  bool detail_;
  bool listChanges_;
  bool costTypeSummary_;
  bool groupCodeTotals_;  // in group-code order (printed at detail level, or when the body wants them at summary level)
  bool extendedFooters_;
  bool extendedJobFooters_;
  // Points into state.module, which must therefore stay in place for the whole run.
  const ActivityQueue* activity_;  // the lines with activity since the definition's date, when it limits them
  std::int64_t allLines_;
  std::int64_t linesRead_ = 0;
  bool keptLine_ = false;
  std::string previousGroup_;
  std::string costTypesMet_;  // the cost types of the job's kept lines, as met
  std::vector<JCCOHRecord> orders_;   // the job's
  std::vector<JCCODRecord> details_;  // the job's, when its lines' change orders matter
  std::unordered_map<std::uint32_t, std::string> vendorNames_;
};

bool includesSpecialCosts(const JCLimitsRecord& d) {
  return unpostedTimesheets(d) != 0 || unpostedInvoices(d) != 0 || includeCommittedCosts(d) != 0;
}

void openTables() {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCHeader, &JCCost, &JCCode, &Access_JCCOH, &Access_JCCOD, &JCManager, &PREmp, &ARCust, &APVendor, &Notes,
           &LIMLIST, &Systems, &UserDef})
    OpenFileRequired(*file);
}

}  // namespace

std::vector<JCCostRecord> jobBudgetLines(const JCHeaderRecord& job, bool byGroup) {
  std::vector<JCCostRecord> lines;
  // A range of the job: the walk never reads on into the next job's lines.
  vlt::data::View view(JCCost);
  if (byGroup)
    view.order(JCCost.KEYGROUPCODE);
  else
    view.order(JCCost.KEYJOBCODETYPE);
  view.range(&JCCostRecord::JobID, job.JobID.str());
  // A range that cannot be set gives an empty list, which callers cannot tell from a job without
  // lines. Reading goes through JCC, so the buffer's earlier content is lost.
  if (view.set() != 0) return lines;
  while (StopIfUnreadable(view.next()) == 0) lines.push_back(JCC);
  return lines;
}

bool printDefinition(vlt::report::Report& report, AnalysisState& state, AnalysisReportBody& body,
                     const AnalysisInputs& inputs, std::vector<std::string>& exportRows, WalkProgress& progress) {
  openTables();
  // Date and time come from one reading, so a run started around midnight cannot pair one day's
  // date with the other day's time.
  const vlt::ClockReading now = vlt::now();
  state.runDate = now.date;
  state.runTime = now.time;
  state.costMarker = includesSpecialCosts(inputs.definition) ? "*" : "";
  state.definition = &inputs.definition;
  // The body lays out its bands first, because fitLandscape can stretch only what is already in
  // the report.
  body.layOutFor(report, state);
  if (body.followsOrientation() && orientation(inputs.definition) == 'L') fitLandscape(report, kAnalysisFrame.landscapeFactor);
  state.burdenTypeName = burdenTypeName();
  exportRows.clear();
  // One state of the company for the whole definition: another user's
  // change made while the report runs is not mixed into it.
  const vlt::data::ReadSnapshot oneState;
  body.startDefinition(report, state, exportRows);
  // The Walk is built and finished while oneState is still alive, so the settings its constructor
  // reads come from the same state of the company as the lines.
  return Walk(report, state, body, inputs, exportRows, progress).run();
}

}  // namespace vltjc
