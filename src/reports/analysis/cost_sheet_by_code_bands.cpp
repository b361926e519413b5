// The job cost sheet by cost code's page: portrait letter with half-inch
// margins, 7.5 inches of body in Arial Narrow 7 point, so a transaction's
// description, date, code, quantity and four unit costs stand on one row
// beside the seven amount columns. The amount columns stand at the same
// places in every band, so budgets, costs and transactions line up under
// the summary's captions.
#include <array>

#include "platform/report/report.h"
#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/cost_sheet_by_code_body.h"

namespace vltjc {

namespace code_sheet_page {

using namespace layout::sheet;

// The step exceeds the width by 4, the gap between neighbours. The seventh column starts at 4040 +
// 6 * 494 = 7004 and ends at 7494.
constexpr int kAmountsX = 4040;
constexpr int kAmountWidth = 490;
constexpr int kAmountStep = 494;

constexpr Column kDescription{0, 1480};
constexpr Column kCode{1500, 500};
constexpr Column kLeftCaptions{2700, 1300};

// Takes the same index as an Amounts entry: 3, material, starts at 4040 + 3 * 494 = 5522.
constexpr Column amountColumn(std::size_t index) {
  return {kAmountsX + static_cast<int>(index) * kAmountStep, kAmountWidth};
}

// The seven columns' two-line captions; the last one's second line differs
// between the summary ("Budget") and the sheet (none).
void addColumnCaptions(Band& band, int y, bool summary) {
  // The order must be that of the columns columnOf gives, since captions and amounts meet only
  // through the index. A column added to kColumns needs a caption here, or its pair holds null
  // pointers.
  constexpr std::array<std::pair<const char*, const char*>, code_sheet::kColumns> kCaptions{{
      {"Labor", "Regular"},
      {"Equipment", "Owned"},
      {"Equipment", "Rented"},
      {"", "Material"},
      {"", "Subcontracts"},
      {"", "General"},
      {"", "Total"},
  }};
  for (std::size_t c = 0; c < kCaptions.size(); ++c) {
    const auto [top, bottom] = kCaptions[c];
    // On the summary the last column reads "Total" over "Budget"; on the sheet it has an empty
    // line over "Total", level with the other second lines.
    const bool total = c == code_sheet::kTotal;
    const char* upper = total && summary ? "Total" : top;
    const char* lower = total && summary ? "Budget" : bottom;
    // In the body's weight: "Subcontracts" in bold would not fit its column.
    band.add(words("colTop" + std::to_string(c), amountColumn(c), y, upper, Align::Right));
    band.add(words("colBottom" + std::to_string(c), amountColumn(c), y + kRow, lower, Align::Right));
  }
}

// Lays out seven money fields named by prefix and index, so "budget" gives budget0 to budget6. The
// function is copied into each field and called for the amounts when the band prints, because
// code_ and detail_ hold something else for each printing.
void addAmounts(Band& band, const std::string& prefix, int y, std::function<const code_sheet::Amounts&()> amounts) {
  for (std::size_t c = 0; c < code_sheet::kColumns; ++c)
    band.add(money(prefix + std::to_string(c), amountColumn(c), y, [amounts, c] { return amounts()[c]; }));
}

constexpr int kRuleX = kAmountsX;
constexpr int kRuleWidth = layout::kWidth - kAmountsX;

}  // namespace code_sheet_page

// The page's own names, declared in each member that lays out bands (a
// directive at file scope would meet another page's names in a unity build).
#define VLTJC_CODE_SHEET_PAGE_NAMES                                                                         \
  using code_sheet_page::Align;                                                                            \
  using code_sheet_page::Band;                                                                             \
  using code_sheet_page::Column;                                                                           \
  using code_sheet_page::Control;                                                                          \
  using code_sheet_page::Font;                                                                             \
  using code_sheet_page::Value;                                                                            \
  using code_sheet_page::kRow;                                                                             \
  using code_sheet_page::kAmountsX;                                                                        \
  using code_sheet_page::kAmountStep;                                                                      \
  using code_sheet_page::kDescription;                                                                     \
  using code_sheet_page::kCode;                                                                            \
  using code_sheet_page::kLeftCaptions;                                                                    \
  using code_sheet_page::kRuleX;                                                                           \
  using code_sheet_page::kRuleWidth;                                                                       \
  using code_sheet_page::amountColumn;                                                                     \
  using code_sheet_page::cell;                                                                               \
  using code_sheet_page::money;                                                                            \
  using code_sheet_page::words;                                                                            \
  using code_sheet_page::addColumnCaptions;                                                                \
  using code_sheet_page::addAmounts

// Only the font size differs from the page setup the analyses share; the bold captions are derived
// from the report's font, so they follow it.
vlt::report::ReportSetup CostSheetByCodeBody::setup() const {
  vlt::report::ReportSetup setup = analysisPageSetup();
  setup.font.size = 7;
  return setup;
}

// The bands are added once and printed many times. Their functions hold this body and state by
// pointer and reference, so both must outlive the printing.
void CostSheetByCodeBody::addBands(vlt::report::Report& report, const AnalysisState& state) {
  report.setPageHeader(analysisPageHeader(report.setup().font, state, std::string(kCostSheetByCodeTitle)));
  addCommonBands(report, state);
  addSummaryBands(report, state);
  addSheetBands(report);
}

// Lays out SUMMARYHEADER, SUMMARYDETAIL and SUMMARYTOTAL, which printJob prints in that order. The
// band names are the link between the two, so a name changed here must change there.
void CostSheetByCodeBody::addSummaryBands(vlt::report::Report& report, const AnalysisState& state) {
  VLTJC_CODE_SHEET_PAGE_NAMES;
  const Font strong = bold(report.setup().font);

  Band heading("SUMMARYHEADER", 5 * kRow + 60);
  heading.add(words("job", {0, 500}, 0, "Job").withFont(strong));
  // print finds this control and the next by the names jobId and jobName to colour them.
  heading.add(Control::field("jobId", {300, 0, 800, kRow}, [&state] { return Value(vlt::clip(state.job.JobID.str())); },
                             "s10")
                  .withFont(strong));
  heading.add(Control::field("jobName", {1150, 0, 2800, kRow},
                             [&state] { return Value(vlt::clip(state.job.JobName.str())); }, "s50")
                  .withFont(strong));
  // This rule and budgetRuleRight run through the middle of the title's row, at 1.5 * kRow, and
  // leave columns 2 to 4 open for the title: the left one covers columns 0 and 1, the right one
  // starts at 4040 + 5 * 494 = 6510.
  heading.add(Control::line("budgetRuleLeft", {kRuleX, 2 * kRow - kRow / 2, 2 * kAmountStep, 0}));
  heading.add(words("budgetTitle", {kRuleX + 2 * kAmountStep, 3 * kAmountStep - 4}, 2 * kRow - kRow, "Budget Amounts",
                    Align::Center)
                  .withFont(strong));
  heading.add(Control::line("budgetRuleRight",
                            {kRuleX + 5 * kAmountStep, 2 * kRow - kRow / 2, kRuleWidth - 5 * kAmountStep, 0}));
  // Row 3 is the second line of the column captions that start at row 2, so all captions end on
  // the same row.
  heading.add(words("codeDescription", kDescription, 3 * kRow, "Code Description").withFont(strong));
  heading.add(words("costCode", kCode, 3 * kRow, "Cost Code").withFont(strong));
  addColumnCaptions(heading, 2 * kRow, true);
  heading.add(Control::line("rule", {0, 4 * kRow + 20, layout::kWidth, 0}));
  report.addBand(std::move(heading));

  Band detail("SUMMARYDETAIL", kRow);
  detail.add(Control::field("description", cell(kDescription, 0), [this] { return Value(code_->description); }, "s40"));
  detail.add(Control::field("costCode", cell(kCode, 0), [this] { return Value(code_->costCode); }, "s10"));
  // The return type is spelled out because a plain lambda would return a copy, and the reference
  // handed on by the std::function would outlive it.
  addAmounts(detail, "budget", 0, [this]() -> const code_sheet::Amounts& { return code_->budget; });
  report.addBand(std::move(detail));

  // The last figure starts at 30 + 3.5 * kRow and ends a row lower, which leaves about 10 + kRow /
  // 2 free in the band.
  Band totals("SUMMARYTOTAL", 5 * kRow + 40);
  totals.add(Control::line("rule", {kRuleX, 10, kRuleWidth, 0}));
  totals.add(words("totalsCaption", kLeftCaptions, 30, "Budget Amount Totals:", Align::Right).withFont(strong));
  addAmounts(totals, "total", 30, [this]() -> const code_sheet::Amounts& { return jobBudget_; });
  // The captions stand under columns 4 and 5, from 6016 to 6994, 10 short of the total column
  // their values use.
  const Column label{kAmountsX + 4 * kAmountStep, 2 * kAmountStep - 10};
  const Column value = amountColumn(code_sheet::kTotal);
  // The offsets of 3, 5 and 7 half rows put the three figures a row apart, half a row clear of the
  // totals.
  totals.add(words("contractCaption", label, 30 + 3 * kRow / 2, "Current Contract:", Align::Right));
  totals.add(money("contract", value, 30 + 3 * kRow / 2, [&state] { return state.job.CurrentContract.value(); }));
  totals.add(words("costCaption", label, 30 + 5 * kRow / 2, "Cost to Date:", Align::Right));
  totals.add(money("costToDate", value, 30 + 5 * kRow / 2, [this] { return jobCost_; }));
  totals.add(words("remainingCaption", label, 30 + 7 * kRow / 2, "Remaining Budget:", Align::Right));
  // Subtracted when the band prints, after printJob has added up the job's codes; costs of 1200 on
  // a budget of 1000 give -200.
  totals.add(money("remaining", value, 30 + 7 * kRow / 2, [this] { return jobBudget_[code_sheet::kTotal] - jobCost_; }));
  report.addBand(std::move(totals));
}

// Lays out COSTCODEHEADER, which prints once per job, and the three bands of a code's sheet:
// COSTCODE to open it, COSTCODEDETAIL for each transaction and COSTCODETOTAL to close it.
void CostSheetByCodeBody::addSheetBands(vlt::report::Report& report) {
  VLTJC_CODE_SHEET_PAGE_NAMES;
  // The ledger lines' own columns, between the code's and the amounts.
  constexpr Column kDate{1500, 340};
  constexpr Column kDetailCode{1860, 420};
  constexpr Column kQuantity{2290, 340};
  // These match the entries of unitCost index for index. The last column ends at 3690 + 340 =
  // 4030, 10 before the amounts.
  constexpr std::array<Column, 4> kUnitCosts{Column{2640, 340}, Column{2990, 340}, Column{3340, 340},
                                             Column{3690, 340}};
  constexpr const char* kUnit = "n-8_.2";
  const Font strong = bold(report.setup().font);

  Band heading("COSTCODEHEADER", 3 * kRow + 40);
  heading.add(words("description", kDescription, kRow, "Description").withFont(strong));
  heading.add(words("date", kDate, kRow, "Date").withFont(strong));
  heading.add(words("codeTop", kDetailCode, 0, "Cost").withFont(strong));
  heading.add(words("codeBottom", kDetailCode, kRow, "Code").withFont(strong));
  heading.add(words("quantityTop", kQuantity, 0, "Qty or", Align::Right).withFont(strong));
  heading.add(words("quantityBottom", kQuantity, kRow, "Hours", Align::Right).withFont(strong));
  constexpr std::array<std::pair<const char*, const char*>, 4> kUnitCaptions{
      {{"Hour", "Cost"}, {"Hour", "Cost"}, {"Hour", "Cost"}, {"Material", "Qty Cost"}}};
  for (std::size_t u = 0; u < kUnitCaptions.size(); ++u) {
    heading.add(words("unitTop" + std::to_string(u), kUnitCosts[u], 0, kUnitCaptions[u].first, Align::Right)
                    .withFont(strong));
    heading.add(words("unitBottom" + std::to_string(u), kUnitCosts[u], kRow, kUnitCaptions[u].second, Align::Right)
                    .withFont(strong));
  }
  // The captions start at row 0, so their second line is level with the sheet's other captions at
  // kRow.
  addColumnCaptions(heading, 0, false);
  heading.add(Control::line("rule", {0, 2 * kRow + 20, layout::kWidth, 0}));
  report.addBand(std::move(heading));

  Band code("COSTCODE", kRow + 40);
  Font underlined = strong;
  underlined.underline = true;
  code.add(Control::field("description", cell(kDescription, 0), [this] { return Value(code_->description); }, "s40")
               .withFont(underlined));
  code.add(Control::field("costCode", cell(kCode, 0), [this] { return Value(code_->costCode); }, "s10")
               .withFont(underlined));
  report.addBand(std::move(code));

  // printCode moves each transaction into detail_ and sets this band's background before every
  // print.
  Band detail("COSTCODEDETAIL", kRow);
  detail.add(Control::field("description", cell(kDescription, 0), [this] { return Value(detail_.description); }, "s40"));
  detail.add(Control::field(
      "date", cell(kDate, 0), [this] { return Value(vlt::report::DateValue{detail_.date}); }, "d1b"));
  detail.add(Control::field("costCode", cell(kDetailCode, 0), [this] { return Value(detail_.costCode); }, "s10"));
  detail.add(money("quantity", kQuantity, 0, [this] { return detail_.quantity; }, kUnit));
  // u is captured by value because the loop is over by the time the function runs.
  for (std::size_t u = 0; u < kUnitCosts.size(); ++u)
    detail.add(money("unitCost" + std::to_string(u), kUnitCosts[u], 0, [this, u] { return detail_.unitCost[u]; }, kUnit));
  addAmounts(detail, "amount", 0, [this]() -> const code_sheet::Amounts& { return detail_.amount; });
  report.addBand(std::move(detail));

  Band totals("COSTCODETOTAL", 4 * kRow + 60);
  totals.add(Control::line("rule", {0, 10, layout::kWidth, 0}));
  // The column starts at 2290 and is 1730 wide, so the right-aligned captions end at 4020, 20
  // before the first amount.
  const Column label{kQuantity.x, kAmountsX - kQuantity.x - 20};
  totals.add(words("budgetCaption", label, 30, "Budget:", Align::Right).withFont(strong));
  addAmounts(totals, "budget", 30, [this]() -> const code_sheet::Amounts& { return code_->budget; });
  totals.add(words("costsCaption", label, 30 + kRow, "Costs:", Align::Right).withFont(strong));
  addAmounts(totals, "cost", 30 + kRow, [this]() -> const code_sheet::Amounts& { return code_->cost; });
  totals.add(words("differenceCaption", label, 30 + 2 * kRow, "Difference:", Align::Right).withFont(strong));
  // Each column subtracts on its own. The total column uses the two totals, so it includes cost
  // types without a column, and an overrun comes out negative.
  for (std::size_t c = 0; c < code_sheet::kColumns; ++c)
    totals.add(money("difference" + std::to_string(c), amountColumn(c), 30 + 2 * kRow,
                     [this, c] { return code_->budget[c] - code_->cost[c]; }));
  // The code and its percentage share the rows of the budget and costs captions, and their fields
  // end at 1500 or before, clear of those captions at 2290.
  totals.add(words("codeCaption", {0, 780}, 30, "Cost Code:").withFont(strong));
  totals.add(Control::field("code", {800, 30, 700, kRow}, [this] { return Value(code_->costCode); }, "s10"));
  totals.add(words("percentCaption", {0, 780}, 30 + kRow, "Percent Complete:").withFont(strong));
  totals.add(money("percentComplete", {800, 500}, 30 + kRow, [this] { return percentComplete_; }, "n-8.2~%~"));
  report.addBand(std::move(totals));
}

#undef VLTJC_CODE_SHEET_PAGE_NAMES

}  // namespace vltjc
