// The trade analysis' page: portrait letter with half-inch margins, 7.5
// inches of body in Arial Narrow 8 point (positions as band_layout.h); a
// landscape definition spreads the same columns.
#include "frame/report_output.h"
#include "platform/report/report.h"
#include "reportdefs/company_captions.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/contract_bands.h"
#include "reports/analysis/trade_analysis.h"
#include "reports/analysis/trade_body.h"

namespace vltjc {

namespace trade_page {

using namespace layout::page;

// Each column is a left edge and a width. The three end at 560, 1860 and 2750, which leaves a gap
// of 10 before the next one, the first amount at 2760 included.
constexpr Column kTradeCode{0, 560};
constexpr Column kTradeDescription{570, 1290};
constexpr Column kTradeContractor{1870, 880};
constexpr int kFirstAmount = 2760;
// The seven amounts share what is left of the body width equally; the integer division may leave a
// few units unused at the right edge.
constexpr int kTradeAmountWidth = (kWidth - kFirstAmount) / 7;
constexpr const char* kTradePicture = "N-15_.2";

constexpr Column tradeAmountColumn(int i) { return {kFirstAmount + i * kTradeAmountWidth, kTradeAmountWidth}; }

// Pairs a control's name with a pointer to the member it shows, so one loop can build the amounts
// of both line and total bands.
struct TradeColumn {
  const char* name;
  Money TradeAmounts::*field;
};
// The order decides the printed column, so it has to agree with the captions in sectionHeader and
// with the cells of tradeAmountCells.
constexpr TradeColumn kTradeColumns[] = {
    {"original", &TradeAmounts::original},       {"revisions", &TradeAmounts::revisions},
    {"estimate", &TradeAmounts::estimate},       {"jobCosts", &TradeAmounts::jobCosts},
    {"anticipated", &TradeAmounts::anticipated}, {"committed", &TradeAmounts::committed},
    {"savings", &TradeAmounts::savings},
};

// The controls keep a reference to the amounts and read them each time the band prints. The object
// passed must therefore outlive the band; the callers pass members of the printer, which are
// filled in later.
void addTradeAmounts(Band& band, int y, const TradeAmounts& amounts) {
  for (int i = 0; i < 7; ++i)
    band.add(layout::amount(
        kTradeColumns[i].name, tradeAmountColumn(i), y,
        [&amounts, field = kTradeColumns[i].field] { return (amounts.*field).value(); }, kTradePicture));
}

// A section's heading: its name over the line columns, the two groups'
// captions and the column captions, with rules.
Band sectionHeader(std::string_view name, const char* section, bool contractor, const Font& font) {
  const Font strong = bold(font);
  // Three text rows and a margin of 40, in which the closing rule lies 20 below the last row.
  Band band(std::string(name), 3 * kRow + 40);
  band.add(layout::caption("section", {0, 0, kTradeContractor.end(), kRow}, section).withFont(strong));
  // The group caption is centred over columns 0 to 2, and the next one over columns 3 to 5.
  band.add(layout::caption("estimateGroup", {tradeAmountColumn(0).x, 0, 3 * kTradeAmountWidth, kRow}, "Estimate",
                           Align::Center)
               .withFont(strong));
  band.add(layout::caption("committedGroup", {tradeAmountColumn(3).x, 0, 3 * kTradeAmountWidth, kRow},
                           "Committed Cost", Align::Center)
               .withFont(strong));
  // This caption sits on the second row, directly above "Overrun (-)" on the third, so the two
  // read as one heading for the last column.
  band.add(layout::caption("savingsOver", {tradeAmountColumn(6).x, kRow, kTradeAmountWidth, kRow}, "Savings (+)",
                           Align::Right)
               .withFont(strong));
  const int y = 2 * kRow;
  band.add(layout::caption("code", at(kTradeCode, y), "Cost Code").withFont(strong));
  band.add(layout::caption("description", at(kTradeDescription, y), "Description").withFont(strong));
  // The general section leaves out this caption, although its lines print through the same band
  // and still show a contractor if the row has one.
  if (contractor) band.add(layout::caption("contractor", at(kTradeContractor, y), "Contractor").withFont(strong));
  const char* captions[] = {"Original", "Revisions", "Total", "Job Cost", "Anticipated", "Total", "Overrun (-)"};
  // Controls are named col1 to col7 by position because the caption "Total" occurs twice.
  for (int i = 0; i < 7; ++i)
    band.add(layout::caption(std::string("col") + std::to_string(i + 1), at(tradeAmountColumn(i), y), captions[i],
                             Align::Right)
                 .withFont(strong));
  band.add(Control::line("rule", {0, 3 * kRow + 20, kWidth, 0}));
  return band;
}

Band tradeTotalsBand(std::string_view name, const char* caption, const TradeAmounts& amounts, const Font& font) {
  Band band(std::string(name), kRow + 40);
  band.add(Control::line("rule", {kFirstAmount, 15, kWidth - kFirstAmount, 0}));
  // The caption starts at 1090, just clear of the job name that the job totals band puts to its
  // left, which ends at 1070.
  constexpr int captionX = kTradeDescription.x + 520;
  band.add(layout::caption("caption", {captionX, 30, kTradeContractor.end() - captionX, kRow}, caption)
               .withFont(bold(font)));
  addTradeAmounts(band, 30, amounts);
  return band;
}

}  // namespace trade_page


vlt::report::ReportSetup TradePrinter::setup() { return analysisPageSetup(); }

// The state is filled before the common bands and the page header are built from it. The bands
// capture this printer by address, so it must stay in place for as long as the report uses them.
void TradePrinter::addBands(vlt::report::Report& report) {
  using namespace trade_page;
  state_.module = &module_;
  state_.companyName = companyName();
  state_.footerMessage = reportOutput().REPORTFOOTERMESSAGE;
  for (std::size_t i = 0; i < state_.description.size(); ++i)
    state_.description[i] = module_.LimitDescription[i].str();
  addCommonBands(report, state_);
  report.setPageHeader(analysisPageHeader(report.setup().font, state_, kTradeTitle));
  addHeadingBands(report);
  addLineBands(report);
  addTotalBands(report);
}

void TradePrinter::addHeadingBands(vlt::report::Report& report) {
  using namespace trade_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);
  Band title(std::string(bandName(AnalysisBand::JobTitle)), kRow + 60);
  // The prompt is empty for a job that is not complete, so the space to the left of the job number
  // stays blank.
  title.add(layout::text("prompt", {0, 15, 2000, kRow}, [this] { return completePrompt_; }).withFont(strong));
  title.add(layout::text("jobId", {2050, 15, 900, kRow}, [this] { return state_.job.JobID.str(); }).withFont(strong));
  // Only the printed name is cut to 30 characters; heading passes the uncut name on for the export
  // row.
  title.add(layout::text("jobName", {2960, 15, 2500, kRow}, [this] { return vlt::cut(state_.job.JobName.str(), 30); })
                .withFont(strong));
  report.addBand(std::move(title));

  Band heading(std::string(bandName(AnalysisBand::ExtendedHeader)), 7 * kRow + 60);
  addExtendedHeading(heading, state_, font);
  report.addBand(std::move(heading));

  report.addBand(sectionHeader(kTradeHeaderBand, "Trades", true, font));
  report.addBand(sectionHeader(kGeneralHeaderBand, "General Requirements", false, font));
  // This header is a single row without column captions, since fee lines keep the columns of the
  // sections above.
  Band fees(std::string(kFeeHeaderBand), kRow + 40);
  fees.add(layout::caption("section", {0, 20, kTradeContractor.end(), kRow}, "Insurance and Fees").withFont(strong));
  report.addBand(std::move(fees));
}

void TradePrinter::addLineBands(vlt::report::Report& report) {
  using namespace trade_page;
  Band line(std::string(kTradeLineBand), kRow);
  line.add(layout::text("code", at(kTradeCode, 0), [this] { return row_.code; }));
  line.add(layout::text("description", at(kTradeDescription, 0), [this] { return row_.description; }));
  line.add(layout::text("contractor", at(kTradeContractor, 0), [this] { return row_.contractor; }));
  // Binding to row_.amounts works because the printer assigns each new row into the same member.
  addTradeAmounts(line, 0, row_.amounts);
  report.addBand(std::move(line));

  Band change(std::string(bandName(AnalysisBand::ChangeOrder)), kRow);
  change.add(layout::caption("label", {kTradeDescription.x, 0, 250, kRow}, "C/O:"));
  change.add(layout::text("id", {kTradeDescription.x + 260, 0, 560, kRow},
                          [this] { return changeOrder_.detail.ChangeOrderID.str(); }));
  // The description runs from 1400 to 2750, the right edge of the contractor column, so it stays
  // clear of the status that follows.
  change.add(layout::text("description", {kTradeDescription.x + 830, 0, kTradeContractor.end() - kTradeDescription.x - 830, kRow},
                          [this] { return vlt::cut(changeOrder_.order.Description.str(), 30); }));
  // The status takes the place of the Original amount, and the order's amount goes under
  // Revisions, the column it belongs to.
  change.add(layout::text("status", at(tradeAmountColumn(0), 0), [this] { return changeOrder_.order.Status.str(); }));
  change.add(layout::amount(
      "amount", tradeAmountColumn(1), 0, [this] { return changeOrder_.detail.BudgetRevisionAmt.value(); },
      kTradePicture));
  report.addBand(std::move(change));
}

void TradePrinter::addTotalBands(vlt::report::Report& report) {
  using namespace trade_page;
  const Font& font = report.setup().font;
  report.addBand(tradeTotalsBand(kTradeTotalsBand, "Trade Totals:", trades_, font));
  report.addBand(tradeTotalsBand(kGeneralTotalsBand, "General Requirements Totals:", general_, font));
  // The two bands differ only in the page break. The break is a property of the band, so printJob
  // chooses between them by name for each job.
  for (const std::string_view name : {kJobTotalsNoPageBand, kJobTotalsPagedBand}) {
    Band band = tradeTotalsBand(name, "Job Totals:", job_, font);
    // The height set by tradeTotalsBand holds one row; the profit line needs a second, starting at
    // 30 + kRow.
    band.height = 2 * kRow + 100;
    band.add(layout::text("jobName", {0, 30, kTradeDescription.x + 500, kRow},
                          [this] { return vlt::cut(state_.lastJobDescription, 30); })
                 .withFont(bold(font)));
    band.add(layout::caption("profitLabel", {kTradeDescription.x, 30 + kRow, 2800, kRow},
                             "Profit as a Percent of Final Contract:"));
    // The percent stands in the estimate's Total column and shows the margin that printJob stores
    // just before it prints the band.
    band.add(layout::amount(
        "profit", tradeAmountColumn(2), 30 + kRow, [this] { return profitMargin_; }, "n-10_.2~%~"));
    if (name == kJobTotalsPagedBand) band.pageBreakAfter = true;
    report.addBand(std::move(band));
  }
}

}  // namespace vltjc
