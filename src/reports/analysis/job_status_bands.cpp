// The job status report's page: portrait letter with half-inch margins,
// 7.5 inches of body in Arial Narrow 8 point (positions as band_layout.h).
#include <fmt/format.h>

#include "platform/report/report.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/job_status_body.h"

namespace vltjc {

namespace job_status_page {

using namespace layout::page;
using vlt::report::Rect;

// The columns tile the 7500 units of body width with gaps of 10: the description ends at 910 +
// 2250 = 3160 and the budget starts at 3170, and the mark ends at 6910 + 590 = 7500. Widening one
// means moving those to its right. The billing schedule shares the budget, cost, variance and
// spent columns, so it moves with them.
constexpr Column kStCode{0, 900};
constexpr Column kStDescription{910, 2250};
constexpr Column kStBudget{3170, 1000};
constexpr Column kStCost{4180, 1000};
constexpr Column kStVariance{5190, 1000};
constexpr Column kStSpent{6200, 700};
constexpr Column kStMark{6910, 590};
constexpr const char* kStBudgetPicture = "n-15_.2";
constexpr const char* kStCostPicture = "N-15_.2";
constexpr const char* kStVariancePicture = "n-14_.2";
constexpr const char* kStPercentPicture = "n-14_.2";
constexpr const char* kStContractPicture = "n-14_.2";
constexpr const char* kStProfitPercentPicture = "n-10_.2~%~";

// A level's four figures, `sums` read as the band prints, at height `y`.
void addStatusFigures(Band& band, int y, std::function<const StatusSums&()> sums) {
  // Each figure keeps its own copy of `sums` and calls it when the band prints, not now. One band
  // definition can therefore serve every job and group, showing whatever the accumulator holds at
  // that moment.
  band.add(layout::amount("budget", kStBudget, y, [sums] { return sums().budget.value(); }, kStBudgetPicture));
  band.add(layout::amount("cost", kStCost, y, [sums] { return sums().cost.value(); }, kStCostPicture));
  band.add(layout::amount("variance", kStVariance, y, [sums] { return sums().variance(); }, kStVariancePicture));
  band.add(layout::amount("spent", kStSpent, y, [sums] { return sums().spent(); }, kStPercentPicture));
}

// The rule runs from the left edge of the budget to the right edge of the spent column, 3170 to
// 6900, and leaves the captions and the mark column without a line.
void addFiguresRule(Band& band, const std::string& name, int y) {
  band.add(Control::line(name, {kStBudget.x, y, kStSpent.end() - kStBudget.x, 0}));
}

Control dateField(std::string name, Rect rect, std::function<std::int32_t()> day) {
  // The day number is wrapped in a DateValue so that the field treats it as a date and not as a
  // plain number.
  return Control::field(std::move(name), rect, [day] { return Value(vlt::report::DateValue{day()}); }, "d1b");
}

// A subtotal: its caption, "Subtotal:" when given, a rule over its figures.
Band statusLevelBand(AnalysisBand which, Column caption, Text text, const char* word,
                     std::function<const StatusSums&()> sums) {
  // The 40 units beyond one row make room for the rule at 15 and for the text, which starts at 30
  // to clear it.
  Band band(std::string(bandName(which)), kRow + 40);
  band.add(layout::text("caption", at(caption, 30), std::move(text)));
  // The word ends 20 units short of the budget column: it starts at 3170 - 700 = 2470 and is 680
  // wide, so it stops at 3150. A null `word` leaves the control out.
  if (word) band.add(layout::caption("subtotal", {kStBudget.x - 700, 30, 680, kRow}, word, Align::Right));
  addFiguresRule(band, "rule", 15);
  addStatusFigures(band, 30, std::move(sums));
  return band;
}

}  // namespace job_status_page

// The page's names are brought in function by function: the other reports'
// pages, built with this one, use names of their own.
vlt::report::ReportSetup JobStatusBody::setup() const { return analysisPageSetup(); }

// Bands are only defined here; their fields hold functions that capture `this` and `state` by
// reference. Both must therefore outlive the printing of the report, and the same `state` object
// has to be the one updated from job to job.
void JobStatusBody::addBands(vlt::report::Report& report, const AnalysisState& state) {
  report.setPageHeader(analysisPageHeader(report.setup().font, state, std::string(kJobStatusTitle)));
  addJobBlock(report, state);
  addLineBands(report, state);
  addJobEndBands(report, state);
  addGrandBands(report, state);
}

// The job block is one tall band in three side-by-side parts, with the column headings of the
// budget lines at its foot. Its own values (manager names, captions, status totals, open
// retainage) come from members that startJob() fills, so startJob() must have run for the job
// before this band prints.
void JobStatusBody::addJobBlock(vlt::report::Report& report, const AnalysisState& state) {
  using namespace job_status_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);
  // The height has to cover the lowest control, the bottom heading rule at 13 rows plus 120 units;
  // a further contract line would push the headings down and need a taller band.
  Band title(std::string(bandName(AnalysisBand::JobTitle)), 15 * kRow);

  // Left: the job and its address.
  title.add(layout::text("jobId", {0, 0, 2300, kRow}, [&state] { return "Job # " + vlt::clip(state.job.JobID.str()); })
                .withFont(strong));
  title.add(layout::caption("jobNameLabel", {0, kRow, 600, kRow}, "Job Name:"));
  title.add(
      layout::text("jobName", {620, kRow, 1700, kRow}, [&state] { return state.job.JobName.str(); }).withFont(strong));
  // The three address lines take rows 2 to 4, below the job number and the job name.
  for (int i = 0; i < 3; ++i)
    title.add(layout::text("address" + std::to_string(i + 1), {0, (2 + i) * kRow, 2300, kRow},
                           [&state, i] { return state.heading.address[i]; }));

  // Middle: the people and the dates.
  const Column label{2350, 1050};
  const Column value{3420, 1550};
  const std::pair<const char*, Text> people[] = {
      {"Project Manager:", [this] { return projectManager_; }},
      {"Superintendent:", [this] { return superintendent_; }},
      {"Customer:", [this, &state] {
         // A job without a customer prints the bare text from startJob(), with no 0 in front of
         // it; otherwise the number precedes the name.
         return state.job.CustomerID == 0 ? customerName_ : std::to_string(state.job.CustomerID) + " " + customerName_;
       }}};
  for (int i = 0; i < 3; ++i) {
    title.add(layout::caption("peopleLabel" + std::to_string(i), at(label, i * kRow), people[i].first));
    title.add(layout::text("people" + std::to_string(i), at(value, i * kRow), people[i].second));
  }
  title.add(layout::caption("beginLabel", at(label, 3 * kRow), "Beginning Date:"));
  title.add(dateField("begin", at(value, 3 * kRow), [&state] { return state.job.BeginConstDate; }));
  title.add(layout::caption("completionLabel", at(label, 4 * kRow), "Est. Completion Date:"));
  title.add(dateField("completion", at(value, 4 * kRow), [&state] { return state.job.EstimatedCompletionDate; }));

  // Right: the contract and its change orders by status, then the billings.
  const Column figureLabel{5000, 1450};
  const Column figure{6500, 1000};
  // The table order is the print order. The statusCaptions_ indices follow the order startJob()
  // builds them in: 0 approved, 1 pending, 2 rejected, 3 internal. Each must stay paired with the
  // total of the same status, since the caption carries that status's count. The unbilled balance
  // is worked out at print time: a contract of 100,000 with 40,000 billed shows 60,000, and
  // billing beyond the contract shows a negative amount.
  const std::pair<Text, Number> contract[] = {
      {[] { return std::string("Original Contract:"); }, [&state] { return state.contract.original.value(); }},
      {[this] { return statusCaptions_[0]; }, [this] { return statuses_.approved.total.value(); }},
      {[] { return std::string("Revised Contract:"); }, [&state] { return state.contract.current.value(); }},
      {[this] { return statusCaptions_[1]; }, [this] { return statuses_.pending.total.value(); }},
      {[this] { return statusCaptions_[2]; }, [this] { return statuses_.rejected.total.value(); }},
      {[this] { return statusCaptions_[3]; }, [this] { return statuses_.internal.total.value(); }},
      {[] { return std::string("Billed to Date:"); }, [&state] { return state.contract.billed.value(); }},
      {[] { return std::string("Unbilled Balance:"); },
       [&state] { return state.contract.current.value() - state.contract.billed.value(); }},
      {[] { return std::string("Received to Date:"); }, [&state] { return state.contract.received.value(); }},
      {[] { return std::string("Open Retainage:"); }, [this] { return openRetainage_.value(); }},
      {[] { return std::string("Unpaid Balance:"); }, [&state] { return state.contract.unpaid.value(); }}};
  // The bound repeats the number of entries in the table above, so both change together.
  for (int i = 0; i < 11; ++i) {
    // Lines from the revised contract on are moved down 30 units, which opens the gap for the rule
    // drawn at two rows plus 15, under the original contract and the approved changes.
    const int y = i * kRow + (i >= 2 ? 30 : 0);
    title.add(layout::text("contractLabel" + std::to_string(i), at(figureLabel, y), contract[i].first));
    title.add(layout::amount("contract" + std::to_string(i), figure, y, contract[i].second, kStContractPicture));
  }
  title.add(Control::line("contractRule", {figure.x, 2 * kRow + 15, figure.width, 0}));

  // The column headings of the lines, between full-width rules.
  const int headings = 11 * kRow + 80;
  title.add(Control::line("headingsTop", {0, headings, kWidth, 0}));
  // Row 0 is the upper heading line and row 1 the lower. One-line headings use row 1 so that they
  // stand directly above the figures.
  const auto heading = [&](const char* name, Column column, int row, const char* words, Align align) {
    title.add(layout::caption(name, at(column, headings + 20 + row * kRow), words, align).withFont(strong));
  };
  heading("code", kStCode, 1, "Cost Code", Align::Left);
  heading("description", kStDescription, 1, "Description", Align::Left);
  heading("estimated", kStBudget, 0, "Estimated", Align::Right);
  heading("estimatedCosts", kStBudget, 1, "Costs", Align::Right);
  heading("actual", kStCost, 0, "Actual", Align::Right);
  heading("costToDate", kStCost, 1, "Cost To-Date", Align::Right);
  heading("cost", kStVariance, 0, "Cost", Align::Right);
  heading("variance", kStVariance, 1, "Variance", Align::Right);
  heading("actualOfEstimate", kStSpent, 0, "Actual % Est.", Align::Right);
  heading("spent", kStSpent, 1, "Costs Spent", Align::Right);
  title.add(Control::line("headingsBottom", {0, headings + 40 + 2 * kRow, kWidth, 0}));
  report.addBand(std::move(title));
}

// Defines the bands printed between a job's block and its totals: the budget line, its change
// orders and three kinds of subtotal. The line's cost comes from lineCost_, which takeLine() sets,
// while its budget is read from the same CurrentBudget that addLine() sums, so rows and subtotals
// agree.
void JobStatusBody::addLineBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace job_status_page;
  Band line(std::string(kStatusLineBand), kRow);
  line.add(layout::text("code", at(kStCode, 0), [&state] { return state.costCodeDisplay; }));
  line.add(layout::text("description", at(kStDescription, 0), [&state] { return state.line.Description.str(); }));
  line.add(layout::amount("budget", kStBudget, 0, [&state] { return state.line.CurrentBudget.value(); },
                          kStBudgetPicture));
  line.add(layout::amount("cost", kStCost, 0, [this] { return lineCost_.value(); }, kStCostPicture));
  // Variance is cost less budget, so an overrun is positive: 6,000 spent against 5,000 gives
  // 1,000, and 4,000 spent gives -1,000.
  line.add(layout::amount("variance", kStVariance, 0,
                          [this, &state] { return lineCost_.value() - state.line.CurrentBudget.value(); },
                          kStVariancePicture));
  line.add(layout::amount("spent", kStSpent, 0,
                          [this, &state] {
                            return keep(kStatusPercent, percentOf(lineCost_, state.line.CurrentBudget.value()));
                          },
                          kStPercentPicture));
  // addLine() leaves an uncalculated line out of every total, so this mark explains why the rows
  // above a subtotal may not add up to it.
  line.add(layout::text("mark", at(kStMark, 0),
                        [&state] { return state.lineCalculated ? std::string() : std::string("Not calculated"); }));
  report.addBand(std::move(line));

  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(layout::caption("label", {kStDescription.x + 150, 0, 300, kRow}, "C/O:"));
  change.add(layout::text("id", {kStDescription.x + 460, 0, 600, kRow},
                          [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  // The description fills the space between the ID and the budget column: it starts at 910 + 1070
  // = 1980 and is 3170 - 910 - 1080 = 1180 wide, ending at 3160.
  change.add(layout::text("description", {kStDescription.x + 1070, 0, kStBudget.x - kStDescription.x - 1080, kRow},
                          [&state] { return state.changeOrder.order.Description.str(); }));
  // The revision stands in the budget column, under the figure it belongs to. A change order has
  // no cost of its own here, so the status text can use the cost column's space.
  change.add(layout::amount("amount", kStBudget, 0,
                            [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); },
                            kStBudgetPicture));
  change.add(layout::text("status", {kStCost.x + 100, 0, 800, kRow},
                          [&state] { return state.changeOrder.order.Status.str(); }));
  report.addBand(std::move(change));

  // Both caption columns end at 2450, just before the word "Subtotal:" at 2470. The second level
  // starts 150 units further in and is narrower by the same amount, so its nesting shows without
  // moving that edge.
  const Column captionColumn{0, kStBudget.x - 720};
  const Column indented{150, kStBudget.x - 870};
  report.addBand(statusLevelBand(AnalysisBand::SecondTotals, indented, [&state] { return state.lastGroupDescription2; },
                                 "Subtotal:", [this]() -> const StatusSums& { return second_; }));
  report.addBand(statusLevelBand(AnalysisBand::FirstTotals, captionColumn,
                                 [&state] { return state.lastGroupDescription; }, "Subtotal:",
                                 [this]() -> const StatusSums& { return first_; }));
  // The group-code caption gets its whole text from the state, so no separate word is passed.
  report.addBand(statusLevelBand(AnalysisBand::GroupCodeTotals, captionColumn,
                                 [&state] { return state.groupTotalString; }, nullptr,
                                 [this]() -> const StatusSums& { return groupCode_; }));
}

// Defines the bands printJobEnd() prints after a job's last line, in this order: totals, cost
// types, burden, profit, billing schedule. The order matters because printJobEnd() changes job_
// and sets type_ and phase_ between prints, and the fields read those members as they print.
void JobStatusBody::addJobEndBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace job_status_page;
  const Font strong = bold(report.setup().font);
  // This accessor serves both the totals band and the profit band, but the cost can differ between
  // them. printJobEnd() adds the burden to job_.cost after the first and before the second: with a
  // cost of 9,000 and a burden of 500, the totals show 9,000 and the profit block 9,500.
  const auto jobSums = [this]() -> const StatusSums& { return job_; };

  Band totals(std::string(kStatusJobTotalsBand), kRow + 70);
  addFiguresRule(totals, "rule", 10);
  addFiguresRule(totals, "rule2", 40);
  addStatusFigures(totals, 60, jobSums);
  report.addBand(std::move(totals));

  Band type(std::string(kStatusTypeBand), kRow);
  type.add(layout::text("type", at(kStDescription, 0), [this, &state] { return costTypeName(type_, state.burdenTypeName); }));
  // at() needs type_ to be a key of types_. printJobEnd() guarantees that by setting type_ from
  // the map's own entry just before each print.
  addStatusFigures(type, 0, [this]() -> const StatusSums& { return types_.at(type_); });
  report.addBand(std::move(type));

  Band burden(std::string(kStatusBurdenBand), kRow);
  burden.add(layout::text("description", {0, 0, kStVariance.x - 10, kRow},
                          [this] { return burdenCaption(burdenPercent(*definition_)); }));
  // The amount comes from endJob(), which works it out from the job's cost before any burden is
  // added. It stands in the variance column because the caption takes up all the width to its
  // left.
  burden.add(layout::amount("burden", kStVariance, 0, [this] { return burden_.value(); }, "N-14_.2"));
  report.addBand(std::move(burden));

  // The job's totals, then the Estimate, Actual and Working views, over
  // eight shaded rows.
  Band profit(std::string(kStatusProfitBand), 60 + kProfitShadingRows * kRow);
  // printJobEnd() finds these boxes by the names "shade0" to "shade7" and sets their fill and
  // visibility before each print, so the names and the row count must match the ones it uses. They
  // start hidden, and without a border a hidden or pale row leaves no outline.
  for (int row = 0; row < kProfitShadingRows; ++row) {
    Control shade = Control::box("shade" + std::to_string(row), {0, 60 + row * kRow, kWidth, kRow});
    shade.border = std::nullopt;
    shade.hidden = true;
    profit.add(std::move(shade));
  }
  addFiguresRule(profit, "rule", 10);
  addFiguresRule(profit, "rule2", 40);
  addStatusFigures(profit, 60, jobSums);
  // The sums take the first shaded row and the next stays blank, so the three headings stand on
  // the third row and the figures on the four below.
  const int top = 60 + 2 * kRow;
  const Column estimateLabel{0, 1100}, estimate{1110, 1000};
  const Column actualLabel{2250, 1000}, actual{3260, 1000};
  const Column workingLabel{4400, 1100}, working{5510, 1000};
  const Column margin{6600, 900};
  profit.add(layout::caption("estimateHead", at(estimate, top), "Estimate", Align::Right).withFont(strong));
  profit.add(layout::caption("actualHead", at(actual, top), "Actual", Align::Right).withFont(strong));
  profit.add(layout::caption("workingHead", at(working, top), "Working", Align::Right).withFont(strong));
  profit.add(layout::caption("marginHead", at(margin, top), "Profit Margin", Align::Right).withFont(strong));
  struct Cell {
    const char* name;
    Column label, value;
    const char* words;
    Number figure;
    const char* picture;
  };
  const Number contract = [&state] { return state.contract.current.value(); };
  const Number billed = [&state] { return state.contract.billed.value(); };
  // The table is read column by column, four entries to a column, and the loop below derives the
  // row from the position alone. Estimate and Actual must therefore keep exactly four entries
  // each; only Working, being last, can be shorter. Adding a fifth line to Estimate would push
  // every later entry into a wrong row.
  const Cell cells[] = {
      {"contractEstimate", estimateLabel, estimate, "Contract Amount:", contract, "n14_.2"},
      {"budget", estimateLabel, estimate, "Total Budget:", [this] { return job_.budget.value(); }, kStContractPicture},
      {"grossEstimated", estimateLabel, estimate, "Gross Profit:",
       [this] { return jobProfit_.figures.grossEstimated.value(); }, kStContractPicture},
      {"percentEstimated", estimateLabel, estimate, "Profit % of Cost:",
       [this] { return jobProfit_.figures.percentEstimated.value(); }, kStProfitPercentPicture},
      {"billed", actualLabel, actual, "Billed to Date:", billed, kStContractPicture},
      {"costs", actualLabel, actual, "Total Costs:", [this] { return job_.cost.value(); }, kStContractPicture},
      {"grossActual", actualLabel, actual, "Gross Profit:", [this] { return jobProfit_.figures.grossActual.value(); },
       kStContractPicture},
      {"percentActual", actualLabel, actual, "Profit % of Cost:",
       [this] { return jobProfit_.figures.percentActual.value(); }, kStProfitPercentPicture},
      {"contractWorking", workingLabel, working, "Current Contract:", contract, kStContractPicture},
      {"costsWorking", workingLabel, working, "Total Costs:", [this] { return job_.cost.value(); }, kStContractPicture},
      {"difference", workingLabel, working, "Difference:", [this] { return jobProfit_.difference.value(); },
       kStContractPicture}};
  for (std::size_t i = 0; i < std::size(cells); ++i) {
    const Cell& cell = cells[i];
    // Entry 6, the actual gross profit, gives 6 % 4 = 2, the third row. Rows 2 and 3 sit 20 units
    // lower to make room for the rule drawn 10 units above each column's result.
    const int row = static_cast<int>(i % 4);
    const int y = top + (row + 1) * kRow + (row >= 2 ? 20 : 0);
    profit.add(layout::caption(std::string(cell.name) + "Label", at(cell.label, y), cell.words));
    profit.add(layout::amount(cell.name, cell.value, y, cell.figure, cell.picture));
    if (row == 2) profit.add(Control::line(std::string(cell.name) + "Rule", {cell.value.x, y - 10, cell.value.width, 0}));
  }
  // The same offset as row 2 of the cells, three rows plus 20, puts the margin level with the
  // gross profit and the difference.
  profit.add(layout::amount("margin", margin, top + 3 * kRow + 20,
                            [this] { return jobProfit_.figures.marginActual.value(); }, kStProfitPercentPicture));
  report.addBand(std::move(profit));

  const Column item{0, 400};
  // The description stops at 450 + 2710 = 3160, short of the budget column, so the schedule's
  // figures line up under the budget lines' columns.
  const Column billingDescription{450, kStBudget.x - 460};
  Band billingHead(std::string(kStatusBillingHeadBand), 2 * kRow + 40);
  const auto head = [&](const char* name, Column column, int row, const char* words, Align align) {
    billingHead.add(layout::caption(name, at(column, row * kRow), words, align).withFont(strong));
  };
  head("item", item, 1, "Item", Align::Left);
  head("description", billingDescription, 1, "Billing Description", Align::Left);
  head("scheduled", kStBudget, 0, "Scheduled", Align::Right);
  head("value", kStBudget, 1, "Value", Align::Right);
  head("billed", kStCost, 0, "Billed", Align::Right);
  head("toDate", kStCost, 1, "To-Date", Align::Right);
  head("balance", kStVariance, 1, "Balance", Align::Right);
  head("percent", kStSpent, 1, "% Billed", Align::Right);
  billingHead.add(Control::line("rule", {0, 2 * kRow + 20, kWidth, 0}));
  report.addBand(std::move(billingHead));

  // Every field here goes through phase_, which printJobEnd() points at one entry of
  // billing_.phases before each print. The band must not print without that step, and the phases
  // must not be changed while they are being printed, as the pointer refers into that list.
  Band billingLine(std::string(kStatusBillingLineBand), kRow + 20);
  billingLine.add(layout::amount("number", item, 0, [this] { return vlt::Decimal(phase_->number); }, "n_4"));
  billingLine.add(layout::text("description", at(billingDescription, 0), [this] { return phase_->description; }));
  billingLine.add(
      layout::amount("scheduled", kStBudget, 0, [this] { return phase_->scheduled.value(); }, kStBudgetPicture));
  billingLine.add(layout::amount("billed", kStCost, 0, [this] { return phase_->billed.value(); }, kStCostPicture));
  billingLine.add(
      layout::amount("balance", kStVariance, 0, [this] { return phase_->balance(); }, kStVariancePicture));
  billingLine.add(
      layout::amount("percent", kStSpent, 0, [this] { return phase_->percentBilled(); }, kStPercentPicture));
  billingLine.add(Control::line("rule", {0, kRow + 10, kWidth, 0}, 5));
  report.addBand(std::move(billingLine));

  Band billingTotals(std::string(kStatusBillingTotalsBand), kRow + 40);
  addFiguresRule(billingTotals, "rule", 15);
  billingTotals.add(layout::amount("scheduled", kStBudget, 30, [this] { return billing_.totals.scheduled.value(); }, kStBudgetPicture));
  billingTotals.add(layout::amount("billed", kStCost, 30, [this] { return billing_.totals.billed.value(); }, kStCostPicture));
  billingTotals.add(layout::amount("balance", kStVariance, 30, [this] { return billing_.totals.balance(); }, kStVariancePicture));
  // The percentage is asked of the totals row itself and is not a sum of the lines' percentages.
  billingTotals.add(layout::amount("percent", kStSpent, 30, [this] { return billing_.totals.percentBilled(); }, kStPercentPicture));
  report.addBand(std::move(billingTotals));
}

// Defines both forms of the closing totals, since grandBand() chooses between them only from the
// sums gathered during the run. The flat form also reads grandProfit_, which endRun() computes, so
// endRun() has to come before it prints. The run's cost includes each job's burden, which
// printJobEnd() adds to grand_ as well.
void JobStatusBody::addGrandBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace job_status_page;
  const Font strong = bold(report.setup().font);
  const auto grandSums = [this]() -> const StatusSums& { return grand_; };
  // Both forms open with the same ruled line, built by one function so that a change to it reaches
  // each of them.
  const auto grandLine = [&](Band& band) {
    band.add(Control::line("rule", {0, 10, kWidth, 0}));
    band.add(layout::caption("caption", {0, 30, kStBudget.x - 10, kRow}, "Grand Totals this Report").withFont(strong));
    addStatusFigures(band, 30, grandSums);
    band.add(Control::line("rule2", {0, 40 + kRow, kWidth, 0}));
  };

  Band line(std::string(bandName(AnalysisBand::GrandTotals)), kRow + 60);
  grandLine(line);
  report.addBand(std::move(line));

  // The height is exact: the margin note starts at 80 + 7 rows and takes one row, so another line
  // in either table needs a taller band.
  Band flat(std::string(bandName(AnalysisBand::GrandTotalsFlat)), 80 + 8 * kRow);
  grandLine(flat);
  const int top = 80 + kRow;
  const Column leftLabel{0, 1500}, left{1510, 1000};
  // The change orders' amount is the difference between the current and the original contract:
  // 120,000 less 100,000 prints 20,000. It is negative when changes reduced the contract; the
  // number in the label is the run's count of them.
  const std::pair<Text, Number> contract[] = {
      {[] { return std::string("Original Contract Totals:"); }, [&state] { return state.grand.original.value(); }},
      {[&state] { return fmt::format("Total Change Orders({}):", state.grand.changeOrders); },
       [&state] { return state.grand.current.value() - state.grand.original.value(); }},
      {[] { return std::string("Revised Contract Totals:"); }, [&state] { return state.grand.current.value(); }},
      {[] { return std::string("Actual Billed to Date:"); }, [&state] { return state.grand.billed.value(); }},
      {[] { return std::string("Unbilled Balance:"); }, [this] { return grandProfit_.figures.unbilled.value(); }}};
  for (int i = 0; i < 5; ++i) {
    flat.add(layout::text("leftLabel" + std::to_string(i), at(leftLabel, top + (i + 1) * kRow), contract[i].first));
    flat.add(layout::amount("left" + std::to_string(i), left, top + (i + 1) * kRow, contract[i].second,
                            kStContractPicture));
  }
  const Column rightLabel{3300, 1200}, estimate{4510, 1000}, actual{5520, 1000};
  flat.add(layout::caption("estimateHead", at(estimate, top), "Estimate", Align::Right).withFont(strong));
  flat.add(layout::caption("actualHead", at(actual, top), "Actual", Align::Right).withFont(strong));
  struct Row {
    const char* words;
    Number estimated, actual;
    const char* picture;
  };
  // Each entry fills one row in both columns and shares one picture between them. For total costs
  // the estimate is the run's budget and the actual is its cost to date.
  const Row rows[] = {
      {"Contract Amount:", [&state] { return state.grand.current.value(); }, [&state] { return state.grand.current.value(); },
       kStContractPicture},
      {"Total Costs:", [this] { return grand_.budget.value(); }, [this] { return grand_.cost.value(); },
       kStContractPicture},
      {"Gross Profit:", [this] { return grandProfit_.figures.grossEstimated.value(); }, [this] { return grandProfit_.figures.grossActual.value(); },
       kStContractPicture},
      {"Profit % of Cost:", [this] { return grandProfit_.figures.percentEstimated.value(); }, [this] { return grandProfit_.figures.percentActual.value(); },
       kStProfitPercentPicture},
      {"Profit % of Contract:", [this] { return grandProfit_.figures.marginEstimated.value(); }, [this] { return grandProfit_.figures.marginActual.value(); },
       kStProfitPercentPicture}};
  for (int i = 0; i < 5; ++i) {
    const int y = top + (i + 1) * kRow;
    flat.add(layout::caption("rightLabel" + std::to_string(i), at(rightLabel, y), rows[i].words));
    flat.add(layout::amount("estimate" + std::to_string(i), estimate, y, rows[i].estimated, rows[i].picture));
    flat.add(layout::amount("actual" + std::to_string(i), actual, y, rows[i].actual, rows[i].picture));
  }
  // The note stands one row below the last figure and ties it to the "Profit Margin" of each job's
  // profit block, as both print marginActual.
  flat.add(layout::caption("marginNote", at(actual, top + 6 * kRow), "(Profit Margin)", Align::Right));
  report.addBand(std::move(flat));
}

}  // namespace vltjc
