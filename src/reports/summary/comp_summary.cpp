/*
 * Lays out, gathers and prints a six-band summary for each job. The fields are built once and hold
 * callbacks, not values: they read the job that shown_ points to at the moment a band prints.
 * gatherOwnFigures must run before addJob, which uses the gathering and range it sets up and
 * stores each job's finished figures in jobs_. print then settles what is hidden and moves shown_
 * through jobs_, printing the bands for one job after another.
 */
#include "reports/summary/comp_summary.h"

#include <array>
#include <functional>

#include "calc/line_sources.h"
#include "frame/description_footer.h"
#include "frame/frame.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/text.h"
#include "reportdefs/summary_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"
#include "reports/listings/listing_frame.h"
#include "reports/summary/summary_description.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// Row height and page width share one unit with every x, y and width below; the rules and the last
// break-down column end at 7500, so a change of width means moving the columns too.
constexpr int kCompRow = 190;
constexpr int kCompWidth = 7500;
constexpr std::string_view kCompTitle = "Comprehensive Job Summary Report";
constexpr std::string_view kCompAmount = "n-18_.2";
constexpr std::string_view kCompPercent = "n-9.2~%~";
constexpr std::string_view kCompRatio = "n-8.2~%~";

using CompFigure = std::function<Decimal(const CompJobFigures&)>;

// Adds to a band the builders of its rows.
class CompBandMaker {
 public:
  // Takes the address of the body's job pointer rather than the job, since no job is chosen yet
  // when the bands are built. The band must outlive the maker, which holds it by reference.
  CompBandMaker(Band& band, const CompSummary::Job* const* shown, Font strong)
      : band_(band), shown_(shown), strong_(strong) {}

  // The lower rule lies 230 below y, so figures may start at 300, the first row of the bands that
  // use it. The control names are fixed, so a band takes one heading.
  void heading(const std::string& text, int y) {
    band_.add(Control::line("rule.top", {0, y, kCompWidth, 0}));
    band_.add(Control::text("heading", {0, y + 20, 3000, kCompRow}, text).withFont(strong_));
    band_.add(Control::line("rule.bottom", {0, y + kCompRow + 40, kCompWidth, 0}));
  }
  void label(const std::string& name, const std::string& text, int x, int y, int width = 2000) {
    band_.add(Control::text(name, {x, y, width, kCompRow}, text));
  }
  void figure(const std::string& name, int x, int y, CompFigure value, std::string_view picture = kCompAmount,
              int width = 1100) {
    // The lambda captures this local copy, not the maker, which is gone once addBands returns
    // while the field is still to be evaluated. Using shown_ inside the lambda would capture the
    // maker and leave a dangling pointer.
    const CompSummary::Job* const* shown = shown_;
    band_.add(Control::field(name, {x, y, width, kCompRow}, [shown, value] { return Value(value((*shown)->figures)); },
                             std::string(picture), Align::Right));
  }
  // The position goes into the name to keep rules apart: the two-column bands draw two at the same
  // height, at x 2000 and 6000.
  void rule(int x, int y, int width = 1100) { band_.add(Control::line("rule." + std::to_string(x) + "." + std::to_string(y), {x, y, width, 0})); }

 private:
  Band& band_;
  const CompSummary::Job* const* shown_;  // the job the bands print
  Font strong_;
};

// The callbacks keep a reference to the run state, so it must live as long as the report; company
// name, date and time are read when the header prints, not here.
void addCompPageHeader(vlt::report::Report& report, const WipRunState& state) {
  const Font strong = bold(report.setup().font);
  Font title = strong;
  title.size = 12;
  Band header("HEADER", 700);
  header.add(Control::field("CompanyName", {0, 0, 5000, 220}, [&state] { return Value(state.companyName); }, "s40")
                 .withFont(strong));
  header.add(Control::field("REPORTRUNDATE", {6300, 0, 1200, kCompRow},
                            [&state] { return Value(vlt::report::DateValue{state.runDate}); }, "D1", Align::Right));
  header.add(Control::field("REPORTRUNTIME", {6300, kCompRow, 1200, kCompRow},
                            [&state] { return Value(vlt::report::TimeValue{state.runTime}); }, "T3", Align::Right));
  header.add(Control::text("title", {0, 300, 5000, 260}, std::string(kCompTitle)).withFont(title));
  header.add(Control::line("rule", {0, 640, kCompWidth, 0}));
  report.setPageHeader(std::move(header));
}

}  // namespace

vlt::report::ReportSetup CompSummary::setup() const {
  return wipPageSetup(procedure(), vlt::report::Orientation::Portrait, 500, 10);
}

// Builds the page header, the footer and the six bands, all before any job is shown. The fields
// capture this object and the run state by address, so both must stay in place until printing
// ends. The control names matter: print finds the asterisks and the type cells by them.
void CompSummary::addBands(vlt::report::Report& report, const WipRunState& state) {
  const Font strong = bold(report.setup().font);
  addCompPageHeader(report, state);
  // The description and the message are passed as callbacks, so they are read when the footer asks
  // for them. Columns 2450 wide at steps of 2500 leave 50 between neighbours.
  report.setPageFooter(descriptionFooter(
      {.columns = {0, 2500, 5000}, .columnWidth = 2450, .row = 156, .pageX = 3333, .messageX = 4281,
       .messageWidth = 3219},
      [&state](std::size_t i) { return state.description[i]; }, [&state] { return state.footerMessage; }));

  // Top of the n-th text row below a heading: row(0) is 300, row(3) is 870. The same helper gives
  // band heights, so row(5) makes a band of 1250 and leaves space after its last row.
  const auto row = [](int n) { return 300 + n * kCompRow; };

  Band title("JOBTITLE", 2 * kCompRow + 120);
  title.add(Control::field("JobID", {0, 20, 1500, kCompRow}, [this] { return Value(shown_->jobId); }, "s10")
                .withFont(strong));
  title.add(Control::field("JobName", {0, 20 + kCompRow, 4000, kCompRow}, [this] { return Value(shown_->name); },
                           "s30")
                .withFont(strong));
  title.add(Control::line("rule", {0, 2 * kCompRow + 60, kCompWidth, 0}));
  report.addBand(std::move(title));

  // Reads as a sum worked downwards and then across: a contract of 100,000 less an estimate of
  // 80,000 gives a projected profit of 20,000, which times 50% complete yields 10,000 to date, at
  // a rate of 20%.
  Band profit("PROFITABILITY", row(6));
  CompBandMaker p(profit, &shown_, strong);
  p.heading("Profitability", 0);
  p.label("Percent", "Percent", 4000, row(0), 1100);
  p.label("Complete", "Complete", 4000, row(1), 1100);
  p.label("Profit1", "Profit", 5300, row(0), 1100);
  p.label("ToDate", "To Date", 5300, row(1), 1100);
  p.label("Profit2", "Profit", 6500, row(0), 1000);
  p.label("Rate", "Rate", 6500, row(1), 1000);
  p.label("Revised", "Revised Contract Price:", 0, row(1));
  p.figure("CurrentContract", 2000, row(1), [](const CompJobFigures& f) { return f.contract; });
  p.label("Estimate", "(Subtract) Latest Cost Estimate:", 0, row(2));
  p.figure("GRANDPROJECTED", 2000, row(2), [](const CompJobFigures& f) { return f.projected; });
  // Stands just right of the estimate, whose field ends at 3100. print hides it when the estimate
  // is the calculated one.
  profit.add(Control::text("asterisk", {3120, row(2), 100, kCompRow}, "*"));
  p.rule(2000, row(3) - 10);
  p.label("ProjectedProfit", "Projected Profit:", 0, row(3));
  p.figure("CONTRACTMINUSCOST", 2000, row(3), [](const CompJobFigures& f) { return f.projectedProfit; });
  p.label("Times", "Times", 3300, row(3), 500);
  p.figure("GRANDCALC", 3800, row(3), [](const CompJobFigures& f) { return f.percentComplete; }, kCompRatio, 1000);
  p.label("Yields", "Yields", 4900, row(3), 500);
  p.figure("PROFITTODATE", 5200, row(3), [](const CompJobFigures& f) { return f.profitToDate; }, kCompAmount, 1100);
  p.figure("PROFITRATE", 6400, row(3), [](const CompJobFigures& f) { return f.profitRate; }, kCompPercent, 1000);
  report.addBand(std::move(profit));

  // Two columns of two figures, a rule and their result.
  struct Pair {
    std::string_view label;
    CompFigure figure;
  };
  // Builds and adds one band from two mirrored triples: two figures on rows 1 and 2, a rule, and
  // the result on row 3. The fields copy the figure functions, so the arrays need not outlast the
  // call.
  const auto twoColumns = [&](std::string_view name, std::string_view heading, std::array<Pair, 3> left,
                              std::array<Pair, 3> right, std::string_view picture) {
    Band band(std::string(name), row(5));
    CompBandMaker m(band, &shown_, strong);
    m.heading(std::string(heading), 0);
    for (std::size_t i = 0; i < 3; ++i) {
      const int y = row(static_cast<int>(i < 2 ? i + 1 : 3));
      const std::string n = std::to_string(i);
      m.label("left." + n, std::string(left[i].label), 0, y);
      // The given picture goes to the second figure on the left and, below, to the first on the
      // right. These are the same amount in both bands, cost to date in one and paid out in the
      // other, so it looks alike on both sides.
      m.figure("leftFigure." + n, 2000, y, left[i].figure, i == 1 ? picture : kCompAmount);
      m.label("right." + n, std::string(right[i].label), 3800, y);
      m.figure("rightFigure." + n, 6000, y, right[i].figure, i == 0 ? picture : kCompAmount, 1100);
    }
    m.rule(2000, row(3) - 10);
    m.rule(6000, row(3) - 10);
    report.addBand(std::move(band));
  };
  // Both results are floored at 0, so at most one is above it: 120 billed against 100 of cost
  // shows a capital contribution of 20 and a required capital of 0.
  twoColumns("COSTBILLED", "Cost versus Billed",
             {{{"Billed to Date:", [](const CompJobFigures& f) { return f.billed; }},
               {"(Subtract) Cost to Date:", [](const CompJobFigures& f) { return f.cost; }},
               {"Capital Contribution:", [](const CompJobFigures& f) { return f.capitalContribution; }}}},
             {{{"Cost to Date:", [](const CompJobFigures& f) { return f.cost; }},
               {"Billed to Date:", [](const CompJobFigures& f) { return f.billed; }},
               {"Required Capital:", [](const CompJobFigures& f) { return f.requiredCapital; }}}},
             kCompAmount);

  // Built by hand as its right side is not a mirrored sum. The left adds cost and profit to date
  // into earned, which is then set against billed: 50,000 earned with 60,000 billed shows excess
  // billings of 10,000 and under billings of 0.
  Band earned("EARNED", row(5));
  CompBandMaker e(earned, &shown_, strong);
  e.heading("Earned versus Billed", 0);
  e.label("Cost", "Cost to Date:", 0, row(1));
  e.figure("GRANDCOSTTODATE", 2000, row(1), [](const CompJobFigures& f) { return f.cost; });
  e.label("Plus", "(Plus) Profit to Date:", 0, row(2));
  e.figure("PROFITTODATE", 2000, row(2), [](const CompJobFigures& f) { return f.profitToDate; });
  e.rule(2000, row(3) - 10);
  e.label("Earned", "Earned to Date:", 0, row(3));
  e.figure("EARNEDTODATE", 2000, row(3), [](const CompJobFigures& f) { return f.earned; });
  e.label("vs", "vs.", 3250, row(3), 300);
  e.label("Billed", "Billed", 3700, row(1), 1000);
  e.label("BilledToDate", "To Date", 3700, row(2), 1000);
  e.figure("GRANDBILLEDTODATE", 3500, row(3), [](const CompJobFigures& f) { return f.billed; });
  e.label("Excess", "Excess Billings:", 4800, row(1), 1300);
  e.figure("EXCESSBILLINGS", 6000, row(1), [](const CompJobFigures& f) { return f.excessBillings; });
  e.label("Under", "Under Billings:", 4800, row(2), 1300);
  e.figure("UNDERBILLINGS", 6000, row(2), [](const CompJobFigures& f) { return f.underBillings; });
  report.addBand(std::move(earned));

  // Without the paid out option the paid out figure is 0, so a job with 500 received shows a
  // positive cash flow of 500.
  twoColumns("CASH", "Cash Position",
             {{{"Received to Date:", [](const CompJobFigures& f) { return f.received; }},
               {"(Subtract) Paid Out to Date:", [](const CompJobFigures& f) { return f.paidOut; }},
               {"Positive Cash Flow:", [](const CompJobFigures& f) { return f.positiveCashFlow; }}}},
             {{{"Paid Out to Date:", [](const CompJobFigures& f) { return f.paidOut; }},
               {"(Subtract) Received to Date:", [](const CompJobFigures& f) { return f.received; }},
               {"Negative Cash Flow:", [](const CompJobFigures& f) { return f.negativeCashFlow; }}}},
             "n-18_.2b");

  // The break-down, 9-point.
  Font small = report.setup().font;
  small.size = 9;
  Font smallStrong = bold(small);
  constexpr int kLine = 170;
  // Ten lines of 170 below the first 300: two of captions, then the cost types from the third
  // line, the total on the tenth.
  Band breakdown("BREAKDOWN", 300 + 10 * kLine + 150);
  breakdown.add(Control::text("heading", {0, 20, 3000, kCompRow}, "Job Break Down").withFont(strong));
  breakdown.add(Control::line("rule.top", {0, kCompRow + 40, kCompWidth, 0}));
  struct Column {
    std::string_view top, bottom;
    int x, width;
    std::string_view picture;
  };
  // Each column starts where the one before ends, except for the gap from 4860 to 4950, which
  // holds the asterisk beside the projected costs; the last ends at 7500. The position in this
  // array is also the index in the control names, and print hides type cells 5 to 9 by it, so
  // reordering the columns means changing print as well.
  constexpr std::array<Column, 10> kColumns{{{"Percent", "Complete", 700, 560, kCompPercent},
                                             {"Percent", "Budget", 1260, 560, kCompPercent},
                                             {"Budget", "Original", 1820, 760, kCompAmount},
                                             {"Budget", "Current", 2580, 760, kCompAmount},
                                             {"Costs", "To Date", 3340, 760, kCompAmount},
                                             {"Costs", "Projected", 4100, 760, kCompAmount},
                                             {"Cost Variance", "Current", 4950, 720, kCompAmount},
                                             {"", "%", 5670, 560, kCompRatio},
                                             {"Cost Variance", "Projected", 6230, 720, kCompAmount},
                                             {"", "%", 6950, 550, kCompRatio}}};
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    const Column& col = kColumns[c];
    const std::string n = std::to_string(c);
    breakdown.add(Control::text("top." + n, {col.x, 300, col.width, kLine}, std::string(col.top))
                      .withFont(smallStrong)
                      .withAlign(Align::Right));
    breakdown.add(Control::text("bottom." + n, {col.x, 300 + kLine, col.width, kLine}, std::string(col.bottom))
                      .withFont(smallStrong)
                      .withAlign(Align::Right));
  }
  using TypeFigure = Decimal CompTypeFigures::*;
  // Pairs with kColumns by position: entry c is the figure printed in column c for a cost type.
  // The member pointers let one loop build all the cells.
  constexpr std::array<TypeFigure, 10> kTypeFigures{
      &CompTypeFigures::percentComplete, &CompTypeFigures::percentBudget,   &CompTypeFigures::original,
      &CompTypeFigures::current,         &CompTypeFigures::cost,            &CompTypeFigures::projected,
      &CompTypeFigures::currentVariance, &CompTypeFigures::percentVariance, &CompTypeFigures::projectedVariance,
      &CompTypeFigures::percentOverrun};
  constexpr std::array<std::string_view, 5> kTypeNames{"Labor", "Materials", "Subcontracts", "Equipment", "General"};
  // t is both the row and the index into figures.types, so the captions must follow the order of
  // kCompSummaryTypes. Type 0 prints at 640, two lines below 300.
  for (std::size_t t = 0; t < kCompSummaryTypes.size(); ++t) {
    const int y = 300 + (2 + static_cast<int>(t)) * kLine;
    const std::string n = std::to_string(t);
    // A type past the five fixed captions takes its name from the system settings. It is a field,
    // not text, so that burdenCaption_ is read at printing, whenever the bands were built.
    if (t < kTypeNames.size())
      breakdown.add(Control::text("type." + n, {0, y, 700, kLine}, std::string(kTypeNames[t])).withFont(small));
    else
      breakdown.add(Control::field("UDCOSTTYPE", {0, y, 700, kLine}, [this] { return Value(burdenCaption_); }, "s10")
                        .withFont(small));
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
      const TypeFigure member = kTypeFigures[c];
      breakdown.add(Control::field("type." + n + "." + std::to_string(c), {kColumns[c].x, y, kColumns[c].width, kLine},
                                   [this, t, member] { return Value(shown_->figures.types[t].*member); },
                                   std::string(kColumns[c].picture), Align::Right)
                        .withFont(small));
    }
    breakdown.add(Control::text("asterisk." + n, {4870, y, 80, kLine}, "*").withFont(small));
  }
  // The total keeps a fixed line however many types there are. Types fill the lines from the third
  // on, so at most seven fit above it.
  const int totalY = 300 + 9 * kLine;
  for (std::size_t c = 0; c < kColumns.size(); ++c)
    breakdown.add(Control::line("rule.total." + std::to_string(c), {kColumns[c].x + 60, totalY - 20, kColumns[c].width - 60, 0}));
  using JobFigure = Decimal CompJobFigures::*;
  // The same column order for the job's own figures. The four percentages are separate members
  // worked from the job's totals, since the types' percentages cannot be added up.
  constexpr std::array<JobFigure, 10> kTotals{
      &CompJobFigures::percentCompleteTotal, &CompJobFigures::percentBudgetTotal, &CompJobFigures::original,
      &CompJobFigures::current,              &CompJobFigures::cost,               &CompJobFigures::projected,
      &CompJobFigures::currentVariance,      &CompJobFigures::percentVarianceTotal, &CompJobFigures::projectedVariance,
      &CompJobFigures::percentOverrunTotal};
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    const JobFigure member = kTotals[c];
    breakdown.add(Control::field("total." + std::to_string(c), {kColumns[c].x, totalY, kColumns[c].width, kLine},
                                 [this, member] { return Value(shown_->figures.*member); },
                                 std::string(kColumns[c].picture), Align::Right)
                      .withFont(small));
  }
  breakdown.add(Control::text("asterisk.total", {4870, totalY, 80, kLine}, "*").withFont(small));
  report.addBand(std::move(breakdown));
}

// Prepares what addJob needs: open files, the definition's choices, the gathering, the date range
// and the settings. It returns default description options, as describe does not use them.
std::optional<SummaryDescriptionOptions> CompSummary::gatherOwnFigures(const JCLimitsRecord& definition) {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&APInv, &APINVPMT, &APDETAIL, &APDETPMT,
                                                                              &PRDETAIL, &PRTRANS})
    OpenFileRequired(*file);
  // A TYPEE above 2 is taken as 0, so that the cast gets no number beyond the last choice handled
  // here.
  option_ = static_cast<EstimateOption>(definition.TYPEE <= 2 ? definition.TYPEE : 0);
  paidOut_ = definition.PRJOURNAL == 1;
  // Made before the gathering and held as a member, so it spans every addJob call; print lets it
  // go.
  calculation_ = std::make_unique<CalcRun>();
  gathering_.emplace(definition, UnpostedReceivables::EveryInvoice);
  range_.emplace(definition);
  Systems.clear();
  // If the order cannot be set or there is no record, settings_ keeps its default values and the
  // run goes on with them.
  if (Systems.setFileOrder() == 0 && Systems.next() == 0) settings_ = SYS;
  burdenCaption_ = vlt::clip(settings_.UDCostType.str());
  return SummaryDescriptionOptions{};
}

// The footnote that explains the asterisk. It stays empty for a calculated estimate, the same case
// in which print hides every asterisk, so mark and note appear together.
std::vector<DescriptionLine> CompSummary::describe(const JCLimitsRecord& definition,
                                                   const ManagerRestriction& restriction,
                                                   const SummaryDescriptionOptions&) const {
  std::string estimate;
  if (option_ == EstimateOption::UserSupplied)
    estimate = "* Using \"Latest Cost Estimate\" supplied by User (if available)";
  if (option_ == EstimateOption::TotalBudget) estimate = "* Using Total Budget as \"Latest Cost Estimate\"";
  return describeSummary(SummaryLetter::Comprehensive, definition, restriction, estimate);
}

// Works out one job completely and stores the result, so print needs no files. The builder is new
// for each job, which keeps one job's sums out of the next; the amounts handed in by the frame are
// not used.
void CompSummary::addJob(const JCHeaderRecord& job, const JobAmounts&) {
  CompJobBuilder builder(option_);
  // Called back for the job's cost lines, which the builder adds up. The engine's doubles become
  // decimals of two places before they are summed, so the totals are made of rounded lines.
  gathering_->costToDate(job, [&builder](const JCCostRecord& line, const CalcResults& slots) {
    // front() on an empty string is undefined, so a line without a cost type is given a blank.
    builder.addLine({.costType = line.CostType.str().empty() ? ' ' : line.CostType.str().front(),
                     .original = line.OriginalBudget,
                     .current = line.CurrentBudget,
                     .projected = Decimal::fromDouble(slots[line_slot::Projected], 2),
                     .cost = Decimal::fromDouble(slots[line_slot::Cost], 2),
                     .projectedVariance = Decimal::fromDouble(slots[line_slot::OverUnder], 2),
                     .currentVariance = Decimal::fromDouble(slots[line_slot::OverUnderToDate], 2)});
  });
  // finish comes after the walk over the cost lines, as its percentages and profit rest on their
  // totals.
  const SummaryBilling billing = gathering_->billing(job);
  const std::string jobId = vlt::clip(job.JobID.str());
  CompJobAmounts amounts{.contract = job.CurrentContract,
                         .estimatedTotalCost = job.EstimatedTotalCost,
                         .billed = billing.billed,
                         .received = billing.received,
                         .paidOut = paidOut_ ? jobPaidOut(jobId, *range_, settings_) : Decimal()};
  jobs_.push_back({jobId, vlt::cut(vlt::clip(job.JobName.str()), 30), builder.finish(amounts)});
}

// Prints the stored jobs in the order they were added. It returns false as soon as goOn refuses,
// leaving the remaining jobs unprinted.
bool CompSummary::print(vlt::report::Report& report, const JCLimitsRecord&, std::vector<std::string>&,
                        const std::function<bool()>& goOn) {
  // The figures are already finished in jobs_, so the calculation is no longer needed.
  calculation_.reset();
  // The mark follows the option, not the job: with user-supplied estimates, a job that has none
  // prints its calculated estimate and still carries the asterisk.
  const bool marked = option_ != EstimateOption::Calculate;
  report.band("PROFITABILITY")["asterisk"].hidden = !marked;
  Band& breakdown = report.band("BREAKDOWN");
  breakdown["asterisk.total"].hidden = !marked;
  for (std::size_t t = 0; t < kCompSummaryTypes.size(); ++t) {
    const std::string n = std::to_string(t);
    // A user-supplied estimate replaces only the job's total, so the type rows lose their mark
    // together with the cells it belongs to.
    breakdown["asterisk." + n].hidden = !marked || option_ == EstimateOption::UserSupplied;
    // "User-Supplied" estimates are the job's, not the types': their
    // projections and variances are not shown.
    for (std::size_t c = 5; c < 10; ++c)
      breakdown["type." + n + "." + std::to_string(c)].hidden = option_ == EstimateOption::UserSupplied;
  }
  for (const Job& job : jobs_) {
    if (!goOn()) return false;
    // Must be set before the bands print, as their fields follow this pointer. It stays valid
    // because jobs_ does not grow during the loop.
    shown_ = &job;
    // This list sets the order on the page, whatever the order in which the bands were added.
    for (const std::string_view band : {"JOBTITLE", "PROFITABILITY", "COSTBILLED", "EARNED", "CASH", "BREAKDOWN"})
      report.print(band);
  }
  return true;
}

// The body lives on this stack frame for the whole run, which the callbacks pointing into it rely
// on.
void PrintJCCompSummary() {
  CompSummary body;
  runListingReport(body);
}

}  // namespace vltjc
