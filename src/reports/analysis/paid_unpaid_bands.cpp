// The paid versus unpaid invoices analysis' page: portrait letter with
// half-inch margins, 7.5 inches of body in Arial Narrow 8 point (positions
// as band_layout.h). Eleven columns under three group captions: "Budgets"
// (original, current), "Invoiced" (cost to date, %, remaining) and "Paid"
// (paid to date, %, unpaid remaining, balance to pay).
#include "platform/report/report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/paid_unpaid_body.h"

namespace vltjc {

namespace paid_page {

using namespace layout::page;

// Each column is a left edge and a width, and each starts 10 units after the one before it ends:
// kCode ends at 620 and kDescription starts at 630. The last, kBalance, ends at 7490. Widening a
// column means moving those to its right, or their figures overlap.
constexpr Column kCode{0, 620};
constexpr Column kDescription{630, 1200};
constexpr Column kOriginal{1840, 660};
constexpr Column kCurrent{2510, 660};
constexpr Column kCost{3180, 660};
constexpr Column kInvoicedPercent{3850, 250};
constexpr Column kRemaining{4110, 660};
constexpr Column kPaid{4780, 660};
constexpr Column kPaidPercent{5450, 260};
constexpr Column kUnpaid{5720, 760};
constexpr Column kBalance{6490, 1000};
// Total rows divide the space left of the figures differently: the caption ends at 1200 and the
// subtotal word runs from 1210 to 1830, 10 units short of kOriginal.
constexpr Column kCaption{0, 1200};
constexpr Column kSubtotalWord{1210, 620};

constexpr const char* kPaidMoney = "N-18_.2";
constexpr const char* kPaidPercentPicture = "n-4";

// Draws two heading rows starting at y, with a rule 10 units above and another 10 units below, so
// it takes up y - 10 to y + 2 * kRow + 10. The page header and the extended heading band are both
// given this function, which keeps their columns alike.
void addPaidHeadings(Band& band, int y, const std::string& prefix, const Font& font) {
  band.add(Control::line(prefix + "ruleAbove", {0, y - 10, kWidth, 0}));
  const HeadingRow over(band, y, prefix, font);
  over("budgets", kOriginal, kCurrent, "Budgets");
  over("invoiced", kCost, kRemaining, "Invoiced");
  over("paid", kPaid, kBalance, "Paid");
  const int y2 = y + kRow;
  const HeadingRow under(band, y2, prefix, font);
  under("code", kCode, "Cost Code", Align::Left);
  under("description", kDescription, "Description", Align::Left);
  under("original", kOriginal, "Original", Align::Right);
  under("current", kCurrent, "Current", Align::Right);
  under("cost", kCost, "Cost To-Date", Align::Right);
  under("invoicedPercent", kInvoicedPercent, "%", Align::Right);
  under("remaining", kRemaining, "Remaining", Align::Right);
  under("paidToDate", kPaid, "Paid to Date", Align::Right);
  under("paidPercent", kPaidPercent, "%", Align::Right);
  under("unpaid", kUnpaid, "Remaining", Align::Right);
  under("balance", kBalance, "Balance to Pay", Align::Right);
  band.add(Control::line(prefix + "rule", {0, y2 + kRow + 10, kWidth, 0}));
}

// The nine figures of a level in the grid.
void addPaidSums(Band& band, int y, const PaidSums& s) {
  // The callbacks keep a reference to s and read it when they are called, not now. The sums must
  // therefore outlive the band: callers pass the body's own members, and a temporary would leave
  // the callbacks dangling.
  band.add(layout::amount(
      "original", kOriginal, y, [&s] { return s.original.value(); }, kPaidMoney));
  band.add(layout::amount(
      "current", kCurrent, y, [&s] { return s.current.value(); }, kPaidMoney));
  band.add(layout::amount(
      "cost", kCost, y, [&s] { return s.costToDate.value(); }, kPaidMoney));
  // The percent is worked out from the summed amounts when the callback runs; percents of single
  // lines cannot be added up.
  band.add(layout::amount(
      "invoicedPercent", kInvoicedPercent, y, [&s] { return s.invoicedPercent(); }, kPaidPercentPicture));
  band.add(layout::amount(
      "remaining", kRemaining, y, [&s] { return s.remaining.value(); }, kPaidMoney));
  band.add(layout::amount(
      "paidToDate", kPaid, y, [&s] { return s.paid.value(); }, kPaidMoney));
  band.add(layout::amount(
      "paidPercent", kPaidPercent, y, [&s] { return s.paidPercent(); }, kPaidPercentPicture));
  band.add(layout::amount(
      "unpaid", kUnpaid, y, [&s] { return s.unpaid.value(); }, kPaidMoney));
  band.add(layout::amount(
      "balance", kBalance, y, [&s] { return s.balance.value(); }, kPaidMoney));
}

// Builds the one-row band of a subtotal level. A null word leaves out the control beside the
// caption, as the group code totals do.
Band paidSubtotal(AnalysisBand which, Text caption, const char* word, const PaidSums& s) {
  Band band(std::string(bandName(which)), kRow);
  band.add(layout::text("caption", at(kCaption, 0), std::move(caption)));
  if (word) band.add(layout::caption("subtotal", at(kSubtotalWord, 0), word));
  addPaidSums(band, 0, s);
  return band;
}

}  // namespace paid_page


vlt::report::ReportSetup PaidUnpaidBody::setup() const { return analysisPageSetup(); }

// Only lays out the bands; the line figures and sums are read later. The controls reach the state
// and this body through references, so both must live as long as the report that holds the bands.
void PaidUnpaidBody::addBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace paid_page;
  addHeader(report, state);
  addJobBands(report, state);
  addLineBands(report, state);
  addTotalBands(report, state);
}

void PaidUnpaidBody::addHeader(vlt::report::Report& report, const AnalysisState& state) {
  using namespace paid_page;
  setHeadedPageHeader(report, state, std::string(kPaidUnpaidTitle), addPaidHeadings);
}

void PaidUnpaidBody::addJobBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace paid_page;
  addRuledJobTitle(report, state, kUnderlinedJobTitle);
  addExtendedHeadingBand(report, state, addPaidHeadings);
}

void PaidUnpaidBody::addLineBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace paid_page;
  // The three line bands show the same figures; the unpaid amount keeps its
  // sign in each, so a credit larger than its invoices never reads as owed.
  const auto lineBandOf = [&](std::string_view name) {
    Band line(std::string(name), kRow);
    // The callbacks capture state and this rather than values, since the line and its figures
    // change from one budget line to the next while the band is built once.
    line.add(layout::text("code", at(kCode, 0), [&state] { return state.costCodeDisplay; }));
    line.add(layout::text("description", at(kDescription, 0), [&state] { return state.line.Description.str(); }));
    line.add(layout::amount(
        "original", kOriginal, 0, [this] { return line_.original.value(); }, kPaidMoney));
    line.add(layout::amount(
        "current", kCurrent, 0, [this] { return line_.current.value(); }, kPaidMoney));
    line.add(layout::amount(
        "cost", kCost, 0, [this] { return line_.costToDate.value(); }, kPaidMoney));
    line.add(layout::amount(
        "invoicedPercent", kInvoicedPercent, 0, [this] { return line_.calcPercent; }, kPaidPercentPicture));
    line.add(layout::amount(
        "remaining", kRemaining, 0, [this] { return line_.remaining.value(); }, kPaidMoney));
    line.add(layout::amount(
        "paidToDate", kPaid, 0, [this] { return line_.paid.value(); }, kPaidMoney));
    line.add(layout::amount(
        "paidPercent", kPaidPercent, 0, [this] { return line_.paidPercent.value(); }, kPaidPercentPicture));
    line.add(layout::amount(
        "unpaid", kUnpaid, 0, [this] { return line_.unpaid.value(); }, kPaidMoney));
    line.add(layout::amount(
        "balance", kBalance, 0, [this] { return line_.balance.value(); }, kPaidMoney));
    report.addBand(std::move(line));
  };
  // These are the three names lineBand() can return; a further name there needs a band here as
  // well.
  lineBandOf(kPaidVendorBand);
  lineBandOf(kPaidUnitsBand);
  lineBandOf(kPaidOverBand);

  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(layout::amount(
      "amount", kCurrent, 0, [&state] { return state.changeOrder.detail.BudgetRevisionAmt.value(); }, kPaidMoney));
  // The texts borrow positions from the line grid: the label ends at 3430, the ID runs from 3440
  // to 4000, the description from 4110 to 5710 and the status from 5720 to 6320, so none overlaps
  // its neighbour.
  change.add(layout::caption("label", {kCost.x, 0, 250, kRow}, "C/O:"));
  change.add(layout::text("id", {kCost.x + 260, 0, 560, kRow},
                          [&state] { return state.changeOrder.detail.ChangeOrderID.str(); }));
  change.add(layout::text("description", {kRemaining.x, 0, 1600, kRow},
                          [&state] { return state.changeOrder.order.Description.str(); }));
  change.add(layout::text("status", {kUnpaid.x, 0, 600, kRow}, [&state] { return state.changeOrder.order.Status.str(); }));
  report.addBand(std::move(change));
}

void PaidUnpaidBody::addTotalBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace paid_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  addGroupLine(report, kOriginal.x, kWidth - kOriginal.x);

  // Three leading spaces set the second level's caption in from the first level's; the group code
  // totals do the same.
  report.addBand(paidSubtotal(
      AnalysisBand::SecondTotals, [&state] { return "   " + state.lastGroupDescription2; }, "Subtotal:", second_));
  report.addBand(paidSubtotal(
      AnalysisBand::FirstTotals, [&state] { return state.lastGroupDescription; }, "Subtotal:", first_));
  report.addBand(paidSubtotal(
      AnalysisBand::GroupCodeTotals, [&state] { return "   " + state.groupTotalString; }, nullptr, groupCode_));

  // A cost type's row: its sums without the two percents.
  Band type(std::string(bandName(AnalysisBand::CostTypeTotals)), kRow);
  type.add(layout::text("caption", {200, 0, 1630, kRow}, [&state] { return state.costTypeCaption; }));
  // Looks the sums up at each call, because state.costType differs from row to row. The explicit
  // reference return type avoids copying a whole PaidSums for each figure.
  const auto typeOf = [this, &state]() -> const PaidSums& { return typeSums(state.costType); };
  // An entry holds a control's name, its column and the PaidSums member it prints. The percents
  // could not stand here, being methods and not data members.
  const std::pair<const char*, std::pair<Column, Money PaidSums::*>> typeColumns[] = {
      {"original", {kOriginal, &PaidSums::original}}, {"current", {kCurrent, &PaidSums::current}},
      {"cost", {kCost, &PaidSums::costToDate}},       {"remaining", {kRemaining, &PaidSums::remaining}},
      {"paidToDate", {kPaid, &PaidSums::paid}},       {"unpaid", {kUnpaid, &PaidSums::unpaid}},
      {"balance", {kBalance, &PaidSums::balance}}};
  // typeOf and the member pointer are copied into each callback, since the locals they come from
  // are gone by the time the band prints.
  for (const auto& [name, column] : typeColumns)
    type.add(layout::amount(
        name, column.first, 0, [typeOf, field = column.second] { return (typeOf().*field).value(); }, kPaidMoney));
  report.addBand(std::move(type));

  Band job(std::string(bandName(AnalysisBand::JobTotals)), kRow + 50);
  // Two rules 20 units apart make a double line over the figures; the row starts at 40, which
  // leaves 10 units of the band's height beneath it.
  job.add(Control::line("rule1", {kOriginal.x, 0, kWidth - kOriginal.x, 0}));
  job.add(Control::line("rule2", {kOriginal.x, 20, kWidth - kOriginal.x, 0}));
  job.add(layout::text("jobName", {0, 40, 1200, kRow}, [&state] { return state.lastJobDescription; }).withFont(strong));
  job.add(layout::caption("caption", {kSubtotalWord.x, 40, kSubtotalWord.width, kRow}, "Job Totals:").withFont(strong));
  addPaidSums(job, 40, job_);
  report.addBand(std::move(job));

  addJobContractBand(report, jobBlock_, "Original Contract", "n-14_.2");

  // Shared by the plain grand totals and the extended footer, so both show the same row. It may
  // capture locals by reference because it is called only within this method; the callbacks it
  // leaves behind refer to grand_, a member.
  const auto grandRow = [&](Band& band) {
    band.add(Control::line("rule1", {0, 0, kWidth, 0}));
    band.add(Control::line("rule2", {0, 20, kWidth, 0}));
    band.add(layout::caption("caption", {0, 40, kOriginal.x - 10, kRow}, "Grand Totals for this Report").withFont(strong));
    addPaidSums(band, 40, grand_);
  };
  Band grand(std::string(bandName(AnalysisBand::GrandTotals)), kRow + 60);
  grandRow(grand);
  report.addBand(std::move(grand));

  Band footer(std::string(bandName(AnalysisBand::ExtendedFooter)), 10 * kRow + 60);
  grandRow(footer);
  // The grid starts at 2 * kRow while the totals row above ends at 40 + kRow, so the two stay
  // apart as long as kRow is at least 40.
  addContractGrid(footer, 2 * kRow, grandBlock_, font, "Original Contract Totals:", "Revised Contract Totals:",
                  "n-18_.2");
  report.addBand(std::move(footer));
}

}  // namespace vltjc
