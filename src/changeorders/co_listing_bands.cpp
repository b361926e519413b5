// Positions are thousandths of an inch from the left margin of a portrait
// letter page with half-inch margins: 7.5 inches of body.
#include "changeorders/co_listing_bands.h"

#include <functional>

#include "frame/description_footer.h"
#include "reportdefs/definition_report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"

namespace vltjc {

namespace {

// One printed line: 0.15 inch, room for the 8-point font (about 0.11 inch) with some space between
// lines.
constexpr int kRow = 150;
constexpr int kWidth = 7500;

// A horizontal slot shared by headings and figures, so both stay aligned when a column moves. The
// right edge from end() lets a heading span several columns.
struct ListingColumn {
  int x;
  int width;
  int end() const { return x + width; }
};

// Each column starts 10 after the one before it ends: the ID ends at 650 and the date starts at
// 660, and so on to the amount, which ends at 3890 just before the first cost type at 3900.
// Widening one means shifting those to its right, and the last cost type already ends at 7500, the
// full width.
constexpr ListingColumn kId{0, 650};
constexpr ListingColumn kDate{660, 560};
constexpr ListingColumn kDescription{1230, 1500};
constexpr ListingColumn kStatus{2740, 460};
constexpr ListingColumn kAmount{3210, 680};
// Six columns of 600: "Subcontracts" needs the room beside "Materials".
constexpr std::array<ListingColumn, 6> kTypes{
    ListingColumn{3900, 600}, ListingColumn{4500, 600}, ListingColumn{5100, 600},
    ListingColumn{5700, 600}, ListingColumn{6300, 600}, ListingColumn{6900, 600}};
// Matched by index with kTypes here and with kListingCostTypes and the amounts arrays, so all of
// them must keep the same order.
constexpr std::array<std::string_view, 6> kTypeHeadings{"Labor",     "Materials", "Subcontracts",
                                                        "Equipment", "General",   "Burden"};
// The captions left of an order's totals.
constexpr ListingColumn kTotalsCaption{2000, 1200};
// The job totals: their caption and six columns, three by status and three running.
constexpr ListingColumn kStatusCaption{1800, 850};
// Six adjoining columns of 800 from 2700 to 7500. The caption before them ends at 2650, which
// leaves a gap of 50.
constexpr std::array<ListingColumn, 6> kJobTotals{
    ListingColumn{2700, 800}, ListingColumn{3500, 800}, ListingColumn{4300, 800},
    ListingColumn{5100, 800}, ListingColumn{5900, 800}, ListingColumn{6700, 800}};

Rect at(ListingColumn column, int y) { return {column.x, y, column.width, kRow}; }

Control words(std::string name, Rect rect, std::string text, Align align = Align::Left) {
  return Control::text(std::move(name), rect, std::move(text)).withAlign(align);
}

// Takes a function instead of a string, so the control reads the listing state when it is
// evaluated and not while the bands are being built.
Control shows(std::string name, Rect rect, std::function<std::string()> value, std::string_view picture = {}) {
  return Control::field(std::move(name), rect, [value = std::move(value)] { return Value(value()); }, picture);
}

// Right-aligned in its column so that figures line up under one another. Callers pass their own
// picture where the default does not suit.
Control amount(std::string name, ListingColumn column, int y, std::function<Decimal()> value,
               std::string_view picture = "n-18_.2") {
  return Control::field(
      std::move(name), at(column, y), [value = std::move(value)] { return Value(value()); }, picture, Align::Right);
}

// The day number is wrapped as a DateValue so that the picture formats it as a date and not as a
// plain number.
Control date(std::string name, Rect rect, std::function<std::int32_t()> day, std::string_view picture) {
  return Control::field(
      std::move(name), rect, [day = std::move(day)] { return Value(vlt::report::DateValue{day()}); }, picture);
}

// The order's ID, date, description and status, as its detail and summary lines begin.
void addOrderColumns(Band& band, const ListingState& s) {
  band.add(shows("changeOrderID", at(kId, 0), [&s] { return s.order.ChangeOrderID.str(); }, "s10"));
  band.add(date("originationDate", at(kDate, 0), [&s] { return s.order.OriginationDate; }, "d01"));
  band.add(shows("description", at(kDescription, 0), [&s] { return s.order.Description.str(); }, "s30"));
  band.add(shows("status", at(kStatus, 0), [&s] { return s.order.Status.str(); }, "s8"));
}

// Each control keeps a reference to the array and its own copy of the index. Pass an array that
// lives in the listing state, never a temporary. The prefix and the cost type's character make the
// control's name, so totals are named apart from a line's amounts.
void addTypeColumns(Band& band, int y, const std::array<Decimal, 6>& amounts, const char* prefix) {
  for (std::size_t t = 0; t < kTypes.size(); ++t)
    band.add(amount(prefix + std::string(1, kListingCostTypes[t]), kTypes[t], y, [&amounts, t] { return amounts[t]; }));
}

// The caption ends at 3200, just left of the amount column. The rejected text starts at 4000 and
// runs to 4800, across the cost type columns, which this row leaves empty.
void addProfitRow(Band& band, int y, const ListingState& s) {
  band.add(words("profitCaption", at(kTotalsCaption, y), "Estimated Profit:", Align::Right));
  band.add(amount("estimatedProfit", kAmount, y, [&s] { return s.estimatedProfit; }));
  band.add(shows("rejected", {kTypes[0].x + 100, y, 800, kRow}, [&s] { return s.rejected; }, "s10"));
}

// The caption stops 50 short of the text, which takes the rest of the width. With x 150 and textX
// 1400 the caption is 1200 wide and the text 6100, ending at 7500.
Band textBand(std::string name, int x, std::string caption, int textX, std::function<std::string()> text) {
  Band band(std::move(name), kRow);
  band.add(words("caption", {x, 0, textX - x - 50, kRow}, std::move(caption)));
  band.add(Control::textBox("text", {textX, 0, kWidth - textX, kRow},
                            [text = std::move(text)] { return Value(text()); }));
  return band;
}

void addPageBands(Report& report, const ListingState& s) {
  const Font& font = report.setup().font;
  Font title = bold(font);
  title.size = 10;
  const Font strong = bold(font);

  // Seven rows make 1050. The lowest rule is at 930 (740 + 150 + 40), so 120 stays free above the
  // first band; a further heading row needs a taller band.
  Band header("HEADER", 7 * kRow);
  header.add(Control::line("rule1", {0, 0, kWidth, 0}));
  header.add(Control::line("rule2", {0, 20, kWidth, 0}));
  header.add(shows("COMPANYNAME", {0, 40, 4500, 190}, [&s] { return s.companyName; }, "s40").withFont(title));
  header.add(shows("REPORTTITLE", {0, 230, 4500, 190}, [&s] { return s.reportTitle; }, "s28").withFont(title));
  header.add(date("REPORTRUNDATE", {6000, 40, 1500, kRow}, [&s] { return s.runDate; }, "D1").withAlign(Align::Right));
  header.add(Control::field("REPORTRUNTIME", {6000, 40 + kRow, 1500, kRow},
                            [&s] { return Value(vlt::report::TimeValue{s.runTime}); }, "T3", Align::Right));
  const int y1 = 440, y2 = y1 + kRow, y3 = y2 + kRow;
  // Spans from the first cost type's left edge to the last one's right edge, 3900 to 7500, so it
  // stays centred over the group if those columns change.
  header.add(words("distribution", {kTypes.front().x, y1, kTypes.back().end() - kTypes.front().x, kRow},
                   "Cost Distribution", Align::Center)
                 .withFont(strong));
  header.add(words("changeOrder", at(kId, y2), "Change Order").withFont(strong));
  header.add(words("id", at(kId, y3), "ID").withFont(strong));
  header.add(words("date", at(kDate, y3), "Date").withFont(strong));
  header.add(words("descriptionHeading", at(kDescription, y3), "Description").withFont(strong));
  header.add(words("statusHeading", at(kStatus, y3), "Status").withFont(strong));
  header.add(words("amountHeading", at(kAmount, y3), "Amount", Align::Right).withFont(strong));
  // Uses the same slots and right alignment as the figures, so each heading ends where its amounts
  // end.
  for (std::size_t t = 0; t < kTypes.size(); ++t)
    header.add(words("type" + std::string(1, kListingCostTypes[t]), at(kTypes[t], y3), std::string(kTypeHeadings[t]),
                     Align::Right)
                   .withFont(strong));
  header.add(Control::line("rule3", {0, y3 + kRow + 20, kWidth, 0}));
  header.add(Control::line("rule4", {0, y3 + kRow + 40, kWidth, 0}));
  report.setPageHeader(std::move(header));

  // Three description columns 2450 wide, starting 2500 apart, leave gaps of 50 and end at 7450.
  // The column number is also the index into s.description, so a further column needs a further
  // entry there.
  report.setPageFooter(descriptionFooter(
      {.columns = {0, 2500, 5000}, .columnWidth = 2450, .row = kRow},
      [&s](std::size_t i) { return s.description[i].str(); }, [&s] { return s.footerMessage; }));
}

void addOrderBands(Report& report, const ListingState& s) {
  const Font strong = bold(report.setup().font);

  Band job("JOBHEADER", kRow + 40);
  job.add(shows("JOBTITLE", {0, 20, 6000, kRow}, [&s] { return s.jobTitle; }, "s50").withFont(strong));
  report.addBand(std::move(job));

  Band phase("PHASEHEADER", kRow + 20);
  phase.add(shows("PHASETITLE", {150, 10, kWidth - 150, kRow}, [&s] { return s.phaseTitle; }, "s150").withFont(strong));
  report.addBand(std::move(phase));

  // Shares its first columns with the summary band but shows s.amount, where the summary reads
  // ApprovedAmt from the order record. The two figures are set separately and can differ.
  Band detail("JCCOHDETAIL", kRow);
  addOrderColumns(detail, s);
  detail.add(amount("AMOUNT", kAmount, 0, [&s] { return s.amount; }, "n-19_.2"));
  report.addBand(std::move(detail));

  report.addBand(textBand("JCCOHDESC", 150, "Detailed Description:", 1400, [&s] { return s.memo; }));

  Band notes("NOTES", kRow);
  notes.add(date("date", {300, 0, 600, kRow}, [&s] { return static_cast<std::int32_t>(s.note.Date); }, "d1"));
  notes.add(shows("heading", {950, 0, 1200, kRow}, [&s] { return s.note.Heading.str(); }, "s20"));
  notes.add(Control::textBox("note", {2200, 0, kWidth - 2200, kRow}, [&s] { return Value(s.note.Note.str()); }));
  report.addBand(std::move(notes));

  Band costTitle("JCCODTITLE", kRow);
  costTitle.add(words("caption", {150, 0, 1000, kRow}, "Cost Detail:").withFont(strong));
  report.addBand(std::move(costTitle));

  // The description, quantity and unit sit between 300 and 2940, in place of the order's own
  // columns, so the revision and cost type figures still fall under the page headings.
  Band line("JCCODDETAIL", kRow);
  line.add(shows("CCDESCRIPTION", {300, 0, 1750, kRow}, [&s] { return s.costDescription; }, "s60"));
  line.add(amount("quantity", {2100, 500}, 0, [&s] { return s.detail.QuantityRevisionAmt.value(); }, "n10_.2B"));
  line.add(shows("unit", {2640, 0, 300, kRow}, [&s] { return s.detail.UnitName.str(); }, "s8"));
  line.add(amount("budgetRevision", kAmount, 0, [&s] { return s.detail.BudgetRevisionAmt.value(); }, "n-19_.2"));
  // Bound to typeAmounts, the figures of this line; the summary and totals bands use typeTotals
  // instead.
  addTypeColumns(line, 0, s.typeAmounts, "");
  report.addBand(std::move(line));

  report.addBand(textBand("JCCODDESC", 300, "Detailed Description:", 1550, [&s] { return s.specs; }));

  // The first row carries the order and its cost types, the second the estimated profit, hence two
  // rows of height.
  Band summary("JCCOHSUMMARY", 2 * kRow);
  addOrderColumns(summary, s);
  summary.add(amount("approved", kAmount, 0, [&s] { return s.order.ApprovedAmt.value(); }));
  addTypeColumns(summary, 0, s.typeTotals, "TOT");
  addProfitRow(summary, kRow, s);
  report.addBand(std::move(summary));

  // Reads the same typeTotals and estimatedProfit as the summary band. Neither band keeps figures
  // of its own, so the state must hold the right ones when each is printed.
  Band totals("COTOTALS", 2 * kRow + 40);
  totals.add(words("totalCaption", at(kTotalsCaption, 0), "Total Costs:", Align::Right));
  totals.add(amount("TOTCOSTS", kAmount, 0, [&s] { return s.totalCosts; }));
  addTypeColumns(totals, 0, s.typeTotals, "TOT");
  addProfitRow(totals, kRow, s);
  report.addBand(std::move(totals));
}

void addJobTotalBands(Report& report, const ListingState& s) {
  const Font strong = bold(report.setup().font);
  Band heading("JOBTOTALSHDR", 3 * kRow + 60);
  heading.add(Control::line("rule1", {0, 20, kWidth, 0}));
  heading.add(Control::line("rule2", {0, 40, kWidth, 0}));
  const int y1 = 80, y2 = y1 + kRow;
  // The first three columns (2700 to 5100) go under this heading and the last three (5100 to 7500)
  // under the running totals.
  heading.add(words("byType", {kJobTotals[0].x, y1, kJobTotals[2].end() - kJobTotals[0].x, kRow},
                    "Totals by Change Order Type", Align::Center)
                  .withFont(strong));
  heading.add(words("running", {kJobTotals[3].x, y1, kJobTotals[5].end() - kJobTotals[3].x, kRow}, "Running Totals",
                    Align::Center)
                  .withFont(strong));
  constexpr std::array<const char*, 3> kHeadings{" Contract ", " Budget ", " Profit "};
  // The three captions repeat over both groups: column index 4 gives 4 % 3 = 1, the budget caption
  // again.
  for (std::size_t c = 0; c < kJobTotals.size(); ++c)
    heading.add(words("heading" + std::to_string(c + 1), at(kJobTotals[c], y2), kHeadings[c % 3], Align::Right)
                    .withFont(strong));
  report.addBand(std::move(heading));

  // Both arrays are indexed by the numeric value of ListingStatus. Reordering that enum without
  // them would put a caption on another status's figures.
  constexpr std::array<const char*, kListingStatuses> kCaptions{"Internal:", "Approved:", "Pending:", "Rejected:"};
  constexpr std::array<char, kListingStatuses> kPrefixes{'I', 'A', 'P', 'R'};
  for (std::size_t st = 0; st < kListingStatuses; ++st) {
    // Refers to the element inside the state, so the functions below stay valid after this pass of
    // the loop. A local copy here would leave them with a dangling reference.
    const ListingStatusTotals& t = s.statuses[st];
    const std::string p(1, kPrefixes[st]);
    Band band(std::string(statusBand(static_cast<ListingStatus>(st))), kRow);
    band.add(words("caption", at(kStatusCaption, 0), kCaptions[st]));
    band.add(amount(p + "CONTRACT1", kJobTotals[0], 0, [&t] { return t.contract; }, "n-18_.2B"));
    band.add(amount(p + "BUDGET1", kJobTotals[1], 0, [&t] { return t.budget; }, "n-18_.2B"));
    band.add(amount(p + "PROFIT1", kJobTotals[2], 0, [&t] { return t.profit; }, "n-18_.2B"));
    // Rejected orders take no part in the running totals, so their line ends after the first three
    // columns.
    if (static_cast<ListingStatus>(st) != ListingStatus::Rejected) {
      band.add(amount(p + "CONTRACT2", kJobTotals[3], 0, [&t] { return t.runningContract; }, "n-18_.2B"));
      band.add(amount(p + "BUDGET2", kJobTotals[4], 0, [&t] { return t.runningBudget; }, "n-18_.2B"));
      band.add(amount(p + "PROFIT2", kJobTotals[5], 0, [&t] { return t.runningProfit; }, "n-18_.2B"));
    }
    // The band's name comes from statusBand, so code that asks that function for a status gets the
    // name registered here.
    report.addBand(std::move(band));
  }
}

}  // namespace

std::string_view statusBand(ListingStatus status) {
  switch (status) {
    case ListingStatus::Internal: return "INTERNAL";
    case ListingStatus::Approved: return "APPROVED";
    case ListingStatus::Pending: return "PENDING";
    case ListingStatus::Rejected: return "REJECTED";
  }
  // Reached only by a value outside the four statuses, which gets an empty name. Without a default
  // case, compilers can warn when a new status is not handled above.
  return {};
}

vlt::report::ReportSetup listingSetup() {
  vlt::report::ReportSetup setup;
  setup.paper = vlt::report::Paper::Letter;
  // The 500 on each side leaves 7500 of the 8500 wide letter page, which must match kWidth.
  setup.margins = {500, 400, 500, 400};
  setup.font = Font{"Arial Narrow", 8};
  return setup;
}

// The controls keep references into `state` and not copies, so it must outlive the report's
// printing, and changing it between bands changes what the next one shows.
void addListingBands(Report& report, const ListingState& state) {
  addPageBands(report, state);
  addOrderBands(report, state);
  addJobTotalBands(report, state);

  // Has no height or controls; its only effect is the page break after it.
  Band pageBreak("PAGEBREAK", 0);
  pageBreak.pageBreakAfter = true;
  report.addBand(std::move(pageBreak));
  report.addBand(Band("SPACE", kRow));
  Band line("LINE", 40);
  // Runs from the amount column's left edge at 3210 to the right margin, above or below figures
  // only, leaving the text columns unruled.
  line.add(Control::line("rule", {kAmount.x, 20, kWidth - kAmount.x, 0}));
  report.addBand(std::move(line));
}


// Only portrait positions are kept here; landscape applies a factor to the report, so there is no
// second set of columns to maintain.
void fitListingToLandscape(Report& report) { fitLandscape(report, kChangeOrderListingFrame.landscapeFactor); }

}  // namespace vltjc
