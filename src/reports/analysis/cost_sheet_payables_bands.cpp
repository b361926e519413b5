// The job cost sheet of payables costs' page: portrait letter with
// half-inch margins, 7.5 inches of body in Arial Narrow 7 point, twelve
// columns as the export has them: the vendor (or employee), invoice number,
// date and cost type, then the eight figures. The page header names the
// job being printed; the footer holds the page number and the company's
// footer message.
#include <array>

#include "platform/report/report.h"
#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/cost_sheet_payables_body.h"

namespace vltjc {

namespace payables_page {

using namespace layout::sheet;

// Positions are in thousandths of an inch. Figure column c starts at 3010 + 560 * c and is 550
// wide, so column 7 runs from 6930 to 7480, inside the 7500 of the body. The step is 10 more than
// the width, which keeps neighbouring figures apart; change the two together.
constexpr int kFiguresX = 3010;
constexpr int kFigureStep = 560;
constexpr int kFigureWidth = 550;

// The four left columns follow one another without overlap and end at 3000 (2890 + 110), 10 before
// the first figure column.
constexpr Column kVendor{0, 1700};
constexpr Column kInvoice{1720, 780};
constexpr Column kDate{2520, 360};
constexpr Column kType{2890, 110};
// Covers the date and type columns together, 2520 to 3000. The total rows print neither a date nor
// a type, so the mark has that space to itself.
constexpr Column kOverpaid{2520, 480};
// Spans the invoice, date and type columns, 1720 to 3000, so that a right-aligned caption ends
// just before the first figure.
constexpr Column kRowCaption{1720, 1280};

// Used for the projected cost of the three total rows alone; the other money figures take kMoney.
constexpr const char* kMoneyOrBlank = "n-15_.2b";
constexpr const char* kPercent = "n-10_.2~%~";

// Index 0 is the original estimate and 7 the balance to pay, in the order of the column headings.
// Index 4 gives x = 3010 + 4 * 560 = 5250. The cast is needed because a size_t product would
// narrow to int inside the braces, which does not compile.
constexpr Column figureColumn(std::size_t index) {
  return {kFiguresX + static_cast<int>(index) * kFigureStep, kFigureWidth};
}

Control figure(std::string name, std::size_t index, int y, Number value, const char* picture = kMoney) {
  return money(std::move(name), figureColumn(index), y, std::move(value), picture);
}

}  // namespace payables_page

// The page's own names, declared in each member that lays out bands (a
// directive at file scope would meet another page's names in a unity build).
#define VLTJC_PAYABLES_PAGE_NAMES           \
  using payables_page::Align;               \
  using payables_page::Band;                \
  using payables_page::Column;              \
  using payables_page::Control;             \
  using payables_page::Font;                \
  using payables_page::Value;               \
  using payables_page::kRow;                \
  using payables_page::kFigureStep;         \
  using payables_page::kVendor;             \
  using payables_page::kInvoice;            \
  using payables_page::kDate;               \
  using payables_page::kType;               \
  using payables_page::kOverpaid;           \
  using payables_page::kRowCaption;         \
  using payables_page::kMoneyOrBlank;       \
  using payables_page::kPercent;            \
  using payables_page::figureColumn;        \
  using payables_page::cell;                \
  using payables_page::figure;              \
  using payables_page::words

// Changes nothing but the font size of the setup shared by the analyses. addBands reads the font
// back from the report, so the report has to carry this setup before its bands are laid out.
vlt::report::ReportSetup CostSheetPayablesBody::setup() const {
  vlt::report::ReportSetup setup = analysisPageSetup();
  setup.font.size = 7;
  return setup;
}

// Lays out every band once; no figure is known yet. The controls hold callbacks that read this
// body's members and the state when they are called, so printing a band means setting those
// members first. The callbacks capture this and state by reference, so both must outlive the
// report's use of the bands.
void CostSheetPayablesBody::addBands(vlt::report::Report& report, const AnalysisState& state) {
  VLTJC_PAYABLES_PAGE_NAMES;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  Band header(std::string(bandName(AnalysisBand::Header)), 1020);
  addHeaderTitles(header, font, state, std::string(kCostSheetPayablesTitle), kRow);
  // Adds a bold caption and, 20 to its right, its value. The project manager's caption at 5000 is
  // 850 wide, so the value starts at 5870 and its 1630 end at 7500, the right edge of the body.
  const auto pair = [&](const std::string& name, int x, int captionWidth, int valueWidth, int y, const char* caption,
                        std::function<std::string()> value) {
    header.add(Control::text(name + "Caption", {x, y, captionWidth, kRow}, caption).withFont(strong));
    header.add(layout::text(name, {x + captionWidth + 20, y, valueWidth, kRow}, std::move(value)));
  };
  pair("customer", 0, 600, 2400, 420, "Customer:", [this] { return customerName_; });
  pair("jobId", 3100, 500, 1300, 420, "Job ID:", [&state] { return vlt::clip(state.job.JobID.str()); });
  pair("projectManager", 5000, 850, 1630, 420, "Project Manager:",
       [&state] { return vlt::clip(state.job.ProjectManager.str()); });
  pair("jobName", 0, 600, 2400, 420 + kRow, "Job Name:", [&state] { return vlt::clip(state.job.JobName.str()); });
  header.add(Control::text("grossCaption", {3100, 420 + kRow, 500, kRow}, "Gross SF:").withFont(strong));
  // Built by hand because pair makes text values only and this one is a number with a picture. Its
  // x of 3620 is where pair puts the job ID's value (3100 + 500 + 20), so the two line up.
  header.add(Control::field(
      "gross", {3620, 420 + kRow, 700, kRow}, [&state] { return Value(state.job.SquareFootage1.value()); }, "n12_.2",
      Align::Right));
  pair("siteManager", 5000, 850, 1630, 420 + kRow, "Site Manager:",
       [&state] { return vlt::clip(state.job.Superintendent.str()); });
  // Top of the two heading rows, 40 below the job's second row. The vendor, invoice and date
  // headings use the lower of the two, level with the second words of the figure headings.
  const int captions = 420 + 2 * kRow + 40;
  // Read through a callback, as the heading is a member that can change from "Vendor" after the
  // bands are laid out.
  header.add(
      layout::text("col.vendor", cell(kVendor, captions + kRow), [this] { return vendorCaption_; }).withFont(strong));
  header.add(words("col.invoice", kInvoice, captions + kRow, "Invoice #").withFont(strong));
  header.add(words("col.date", kDate, captions + kRow, "Date").withFont(strong));
  constexpr std::array<std::pair<const char*, const char*>, 8> kCaptions{{{"Original", "Estimate"},
                                                                         {"Original", "Contract"},
                                                                         {"Approved", "Revisions"},
                                                                         {"Revised", "Contract"},
                                                                         {"Actual Cost", "to Date"},
                                                                         {"Projected Costs", "to Complete"},
                                                                         {"Paid", "to Date"},
                                                                         {"Balance", "to Pay"}}};
  // In the body's weight: "Projected Costs" in bold would not fit its
  // column.
  for (std::size_t c = 0; c < kCaptions.size(); ++c) {
    // Headings take their place from figureColumn, as the figures do, so moving the columns moves
    // both.
    header.add(words("col.top" + std::to_string(c), figureColumn(c), captions, kCaptions[c].first, Align::Right));
    header.add(
        words("col.bottom" + std::to_string(c), figureColumn(c), captions + kRow, kCaptions[c].second, Align::Right));
  }
  header.add(Control::line("rule", {0, captions + 2 * kRow + 20, layout::kWidth, 0}));
  report.setPageHeader(std::move(header));

  Band footer(std::string(bandName(AnalysisBand::Footer)), 160);
  footer.add(Control::text("pageCaption", {3333, 0, 500, kRow}, "Page:"));
  footer.add(Control::text("page", {3854, 0, 400, kRow}, "{page}"));
  footer.add(Control::field("footerMessage", {4281, 0, 3219, kRow}, [&state] { return Value(state.footerMessage); },
                            "s100")
                 .withAlign(Align::Right));
  report.setPageFooter(std::move(footer));

  Band code("CQHEADER", kRow + 30);
  code.add(layout::text("heading", {0, 15, 5000, kRow}, [this] { return codeHeading_; }).withFont(strong));
  report.addBand(std::move(code));

  // One row of a line's charges. invoice_ is dereferenced without a test, so it must point to a
  // row that is still alive whenever this band prints.
  Band invoice("IQDETAIL", kRow);
  // Shows invoiceVendor_ and not the row's own vendorDisplay, because the name is left blank when
  // it repeats within a run of one vendor's rows.
  invoice.add(layout::text("vendor", cell(kVendor, 0), [this] { return invoiceVendor_; }));
  invoice.add(layout::text("invoiceNo", cell(kInvoice, 0), [this] { return invoice_->invoiceNo; }));
  invoice.add(Control::field(
      "date", cell(kDate, 0), [this] { return Value(vlt::report::DateValue{invoice_->date}); }, "d1b"));
  invoice.add(layout::text("type", cell(kType, 0), [this] { return std::string(1, typeLetter_); }));
  // A row fills two of the eight figure columns: 4, the cost to date, and 6, the paid to date.
  // Budgets belong to the line as a whole and cannot be split among its invoices.
  invoice.add(figure("amount", 4, 0, [this] { return invoice_->amount; }));
  invoice.add(figure("paid", 6, 0, [this] { return invoice_->paid; }));
  report.addBand(std::move(invoice));

  // The three total rows: a caption, the eight figures (the projected cost
  // blank when 0) and the overpaid mark.
  for (const char* name : {"TQTOTAL", "CQSTOTAL", "CQTOTAL"}) {
    // The three bands share one layout and the same members, so totalCaption_, shown_ and
    // shownOverpaid_ must be set anew before each of them prints, or it repeats the previous
    // total. The callbacks copy c, since the loop variable is gone by the time they run.
    Band totals(name, kRow + 20);
    totals.add(layout::text("caption", cell(kVendor, 0), [this] { return totalCaption_; }).withFont(strong));
    totals.add(layout::text("overpaid", cell(kOverpaid, 0), [this] { return shownOverpaid_ ? "Overpaid" : ""; }));
    for (std::size_t c = 0; c < 8; ++c)
      totals.add(figure("figure" + std::to_string(c), c, 0, [this, c] { return shown_.all()[c]; },
                        c == 5 ? kMoneyOrBlank : payables_page::kMoney));
    report.addBand(std::move(totals));
  }

  // The rows below are placed at 20 + row * kRow, with 9 the last row used. A further row needs a
  // greater band height.
  Band job("JOBTOTALS", 11 * kRow);
  job.pageBreakAfter = true;
  job.add(Control::line("rule", {0, 5, layout::kWidth, 0}));
  job.add(layout::text("prompt", cell(kVendor, 20), [this] { return totalCaption_; }).withFont(strong));
  const auto rowCaption = [&](const std::string& name, int row, const char* text) {
    job.add(words(name, kRowCaption, 20 + row * kRow, text, Align::Right).withFont(strong));
  };
  rowCaption("totalCosts", 0, "Total Costs:");
  // Reads the same shown_ as the total bands, which must hold the job's sums by now. Column 5
  // keeps the plain money picture here.
  for (std::size_t c = 0; c < 8; ++c)
    job.add(figure("sum" + std::to_string(c), c, 20, [this, c] { return shown_.all()[c]; }));
  // Prints four figures under the columns they are worked from: 0 original estimate, 3 revised
  // contract, 4 cost and 5 projected cost. The order of kAt must match that of the perGross and
  // perRentable arrays.
  const auto perFoot = [&](const std::string& name, int row, const char* text,
                           std::function<const std::array<vlt::Decimal, 4>&()> values) {
    rowCaption(name, row, text);
    constexpr std::array<std::size_t, 4> kAt{0, 3, 4, 5};
    for (std::size_t i = 0; i < kAt.size(); ++i)
      job.add(figure(name + std::to_string(i), kAt[i], 20 + row * kRow, [values, i] { return values()[i]; }));
  };
  // The written return type matters: without it the lambda would return a copy of the array, and
  // the reference handed on by the std::function would refer to a temporary already destroyed.
  perFoot("perGross", 2, "Cost/GSF:", [this]() -> const std::array<vlt::Decimal, 4>& { return jobFigures_.perGross; });
  perFoot("perRentable", 3, "Cost/RSF:",
          [this]() -> const std::array<vlt::Decimal, 4>& { return jobFigures_.perRentable; });
  const int contractY = 20 + 5 * kRow;
  rowCaption("contract", 5, "Contract:");
  // The contract figures come straight from the job record in the state, except the change orders,
  // so state.job must still be the job being totalled when this band prints.
  job.add(figure("originalContract", 1, contractY, [&state] { return state.job.OriginalContract.value(); }));
  job.add(figure("changeOrders", 2, contractY, [this] { return jobFigures_.changeOrders; }));
  job.add(figure("currentContract", 3, contractY, [&state] { return state.job.CurrentContract.value(); }));
  job.add(figure("billed", 4, contractY, [&state] { return state.job.Billed.value(); }));
  job.add(figure("contractProjected", 5, contractY, [] { return vlt::Decimal(); }));
  rowCaption("receipts", 6, "Receipts:");
  job.add(figure("received", 5, 20 + 6 * kRow, [&state] { return state.job.Received.value(); }));
  // The heading is too long for one column, so it starts one step before column 6, at 5810, and is
  // 1110 wide. It ends at 6920, the right edge of column 6, where the projected profits stand.
  const Column projectedProfit{figureColumn(6).x - kFigureStep, kFigureStep + figureColumn(6).width};
  job.add(words("projectedProfit", projectedProfit, 20 + 7 * kRow, "Projected Profit", Align::Right).withFont(strong));
  // Takes pointers to members, so one helper serves both the amounts and the percentages. Column 5
  // is skipped: the fifth value, the projected one, goes to column 6 under its own heading.
  const auto profits = [&](const std::string& name, int row, const char* text, bool percent,
                           std::array<vlt::Decimal payables_sheet::JobFigures::*, 5> values) {
    rowCaption(name, row, text);
    constexpr std::array<std::size_t, 5> kAt{1, 2, 3, 4, 6};
    for (std::size_t i = 0; i < kAt.size(); ++i)
      job.add(figure(name + std::to_string(i), kAt[i], 20 + row * kRow,
                     [this, member = values[i]] { return jobFigures_.*member; },
                     percent ? kPercent : payables_page::kMoney));
  };
  using F = payables_sheet::JobFigures;
  profits("profit", 8, "Profit:", false,
          {&F::originalProfit, &F::revisionsProfit, &F::revisedProfit, &F::toDateProfit, &F::projectedProfit});
  profits("profitPercent", 9, "Profit %:", true,
          {&F::originalPercent, &F::revisionsPercent, &F::revisedPercent, &F::toDatePercent, &F::projectedPercent});
  report.addBand(std::move(job));
}

#undef VLTJC_PAYABLES_PAGE_NAMES

}  // namespace vltjc
