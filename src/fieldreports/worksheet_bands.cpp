// Positions are thousandths of an inch from the left margin of a portrait
// letter page with half-inch margins: 7.5 inches of body.
#include "fieldreports/worksheet_bands.h"

#include <functional>

#include "frame/description_footer.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/band_layout.h"

namespace vltjc {

namespace {

// Height of one text row. Cell heights, band heights and most header offsets derive from it, while
// offsets such as 220 and 480 are fixed, so a taller row also needs those checked.
constexpr int kWorksheetRow = 170;
constexpr int kWorksheetWidth = 7500;

// Each column is {x, width}, used by the headings and the detail cells alike so that they line up.
// Neighbours are 50 apart (kCode ends at 900, kDescription starts at 950), and kNewValue ends at
// 6850 + 650 = 7500, the full body width; widening one column means moving those to its right.
constexpr layout::Column kCode{0, 900};
constexpr layout::Column kDescription{950, 2000};
constexpr layout::Column kBudget{3000, 800};
constexpr layout::Column kOldUnits{3850, 800};
constexpr layout::Column kNewUnits{4700, 650};
constexpr layout::Column kUnitName{5400, 500};
constexpr layout::Column kOldValue{5950, 850};
constexpr layout::Column kNewValue{6850, 650};

Rect cell(layout::Column column, int y) { return {column.x, y, column.width, kWorksheetRow}; }

Control caption(std::string name, Rect rect, std::string text, Align align = Align::Left) {
  return Control::text(std::move(name), rect, std::move(text)).withAlign(align);
}

// The callable is stored in the control and run when the field is evaluated, not when the band is
// built. What it captures by reference must therefore outlive the report.
Control shown(std::string name, Rect rect, std::function<std::string()> value, std::string_view picture,
              Align align = Align::Left) {
  return Control::field(
      std::move(name), rect, [value = std::move(value)] { return Value(value()); }, picture, align);
}

// Takes a Decimal instead of text, so the picture does the formatting. The cell is fixed at y 0,
// which suits one-row bands only.
Control figure(std::string name, layout::Column column, std::function<Decimal()> value, std::string_view picture) {
  return Control::field(
      std::move(name), cell(column, 0), [value = std::move(value)] { return Value(value()); }, picture, Align::Right);
}

// The lambdas below hold a reference to s: a value changed between two prints shows in the next
// one without rebuilding the bands, but s may not move or die while the report is in use.
void addWorksheetPageBands(Report& report, const WorksheetState& s) {
  const Font& font = report.setup().font;
  Font title = bold(font);
  title.size = 12;
  const Font strong = bold(font);

  // The height is 8 * 170 + 120 = 1480. The lowest item, the rule, lies at 1360, which leaves 120
  // of space before the first band.
  Band header("HEADER", 8 * kWorksheetRow + 120);
  header.add(Control::field("REPORTRUNDATE", {0, 0, 1200, kWorksheetRow},
                            [&s] { return Value(vlt::report::DateValue{s.runDate}); }, "D1"));
  header.add(Control::field("REPORTRUNTIME", {0, kWorksheetRow, 1200, kWorksheetRow},
                            [&s] { return Value(vlt::report::TimeValue{s.runTime}); }, "T3"));
  header.add(shown("COMPANYNAME", {1500, 0, 4500, 200}, [&s] { return s.companyName; }, "s40", Align::Center)
                 .withFont(title));
  header.add(caption("TITLE", {1500, 220, 4500, 200}, "Field Report Worksheet", Align::Center).withFont(title));
  header.add(caption("DATELINE", {4300, 480, 3200, kWorksheetRow}, "Date:________/________/________"));
  header.add(caption("BYLINE", {4300, 480 + kWorksheetRow + 40, 3200, kWorksheetRow},
                     "By:_____________________________________"));
  // The 80 places of the picture match the length to which the walk cuts the managers' text.
  header.add(shown("ManagerString", {0, 480, 4200, kWorksheetRow}, [&s] { return s.managerString; }, "s80"));
  // Filled only when each job starts a page; when jobs run on it stays blank and the JobHeader
  // band carries the job.
  header.add(shown("JobString", {0, 480 + kWorksheetRow + 40, 4200, kWorksheetRow}, [&s] { return s.jobString; },
                   "s47")
                 .withFont(strong));
  // y1 = 480 + 510 = 990 holds the group captions and y2 = 1160 the column headings beneath them.
  const int y1 = 480 + 3 * kWorksheetRow, y2 = y1 + kWorksheetRow;
  // The group captions are centred over the columns they span. Cost Account runs from 0 to the
  // right edge of the description, 950 + 2000 = 2950; Quantity runs from the budget to the unit
  // names, 5400 + 500 - 3000 = 2900 wide.
  header.add(caption("costAccount", {kCode.x, y1, kDescription.x + kDescription.width, kWorksheetRow},
                     "Cost Account", Align::Center)
                 .withFont(strong));
  header.add(caption("quantity", {kBudget.x, y1, kUnitName.x + kUnitName.width - kBudget.x, kWorksheetRow},
                     "Quantity", Align::Center)
                 .withFont(strong));
  // This heading and the two value headings below come from the state because their words depend
  // on the company's method.
  header.add(shown("OldNewTitle", {kOldValue.x, y1, kWorksheetWidth - kOldValue.x, kWorksheetRow},
                   [&s] { return s.headings.oldNewTitle; }, "s16", Align::Center)
                 .withFont(strong));
  header.add(caption("code", cell(kCode, y2), "Code").withFont(strong));
  header.add(caption("description", cell(kDescription, y2), "Description").withFont(strong));
  header.add(caption("budget", cell(kBudget, y2), "Budget", Align::Right).withFont(strong));
  header.add(caption("old", cell(kOldUnits, y2), "Old", Align::Right).withFont(strong));
  header.add(caption("new", cell(kNewUnits, y2), "New", Align::Center).withFont(strong));
  header.add(caption("units", cell(kUnitName, y2), "Units").withFont(strong));
  header.add(shown("Old", cell(kOldValue, y2), [&s] { return s.headings.oldValue; }, "s9", Align::Right)
                 .withFont(strong));
  header.add(shown("New", cell(kNewValue, y2), [&s] { return s.headings.newValue; }, "s10", Align::Center)
                 .withFont(strong));
  header.add(Control::line("rule", {0, y2 + kWorksheetRow + 30, kWorksheetWidth, 0}));
  report.setPageHeader(std::move(header));

  // The last footer column ends at 5000 + 2450 = 7450, just inside the body width.
  report.setPageFooter(descriptionFooter(
      {.columns = {0, 2500, 5000}, .columnWidth = 2450, .row = 150},
      [&s](std::size_t i) { return s.description[i].str(); }, [&s] { return s.footerMessage; }));
}

// The method bands share this layout and differ only in name and in the picture of the value
// column, which is fixed when the control is made.
Band detailBand(std::string name, const WorksheetState& s, std::string_view valuePicture) {
  Band band(std::move(name), kWorksheetRow + 40);
  band.add(shown("EntryMask", cell(kCode, 0), [&s] { return s.line.EntryMask.str(); }, "s14"));
  band.add(shown("Description", cell(kDescription, 0), [&s] { return s.line.Description.str(); }, "s30"));
  // Ready-made text rather than a figure, so that the cell can stay empty when budgets are not
  // asked for instead of showing a zero.
  band.add(shown("OriginalUnitBudget", cell(kBudget, 0), [&s] { return s.originalUnitBudget; }, "s20", Align::Right));
  band.add(figure("UnitsToDate", kOldUnits, [&s] { return s.line.UnitsToDate.value(); }, "n18_.2"));
  band.add(caption("newUnits", cell(kNewUnits, 0), "_________", Align::Center));
  band.add(shown("UnitName", cell(kUnitName, 0), [&s] { return s.line.UnitName.str(); }, "s8"));
  band.add(figure("Value", kOldValue, [&s] { return s.value; }, valuePicture));
  band.add(caption("newValue", cell(kNewValue, 0), "_________", Align::Center));
  return band;
}

void addWorksheetLineBands(Report& report, const WorksheetState& s) {
  const Font strong = bold(report.setup().font);
  // Both series bands read the same costCodeHdr, so the caption must be set right before each
  // print. Level 2 is told apart by its indent of 300 and its lower height.
  Band level1("CostCodeHdrLv1", kWorksheetRow + 40);
  level1.add(shown("CostCodeHdr", {0, 20, 3000, kWorksheetRow}, [&s] { return s.costCodeHdr; }, "s20")
                 .withFont(strong));
  report.addBand(std::move(level1));
  Band level2("CostCodeHdrLv2", kWorksheetRow + 20);
  level2.add(shown("CostCodeHdr", {300, 10, 3000, kWorksheetRow}, [&s] { return s.costCodeHdr; }, "s20")
                 .withFont(strong));
  report.addBand(std::move(level2));

  // The digit ending each name is the company's method; the walk builds the name from that number,
  // so renaming a band here breaks the print there. Method 1 shows a percentage, the others an
  // amount.
  report.addBand(detailBand("CostCodeDtlEst1", s, "n8.2~%~"));
  report.addBand(detailBand("CostCodeDtlEst2", s, "n-18_.2"));
  report.addBand(detailBand("CostCodeDtlEst3", s, "n-18_.2"));

  Band sub("CostCodeSub", kWorksheetRow);
  sub.add(caption("subcontractor", {kDescription.x, 0, 900, kWorksheetRow}, "Subcontractor:"));
  sub.add(shown("VendorName", {kDescription.x + 950, 0, 3000, kWorksheetRow}, [&s] { return s.vendorName; }, "s35"));
  report.addBand(std::move(sub));

  // Has no height and no controls; printing it serves only to end the page.
  Band pageBreak("PageBreak", 0);
  pageBreak.pageBreakAfter = true;
  report.addBand(std::move(pageBreak));
  report.addBand(Band("Space", kWorksheetRow));
  // The band is 250 high: the rule at 20, then the job's text from 60 to 230.
  Band job("JobHeader", kWorksheetRow + 80);
  job.add(Control::line("rule", {0, 20, kWorksheetWidth, 0}));
  job.add(shown("JobString2", {0, 60, 6000, kWorksheetRow}, [&s] { return s.jobString2; }, "s47").withFont(strong));
  report.addBand(std::move(job));
}

}  // namespace

// A method outside 1 to 3, such as the 0 of a company without a Systems row, gives three empty
// headings, in step with the walk, which prints no detail lines for it.
WorksheetHeadings worksheetHeadings(int method) {
  switch (method) {
    case 1: return {"% Complete", "Old %", "New %"};
    case 2: return {"Completion Cost", "Old Total", "New Total"};
    case 3: return {"Cost-to-Complete", "Old Total", "Additional"};
    default: return {};
  }
}

// Letter paper is 8500 wide, and half-inch side margins leave 7500, which is kWorksheetWidth.
// Changing the paper or those margins means reworking the columns too.
vlt::report::ReportSetup worksheetSetup() {
  vlt::report::ReportSetup setup;
  setup.paper = vlt::report::Paper::Letter;
  setup.margins = {500, 400, 500, 400};
  setup.font = Font{"Arial Narrow", 9};
  return setup;
}

// The fonts are taken from report.setup(), so the report must already have its setup when this is
// called.
void addWorksheetBands(Report& report, const WorksheetState& state) {
  addWorksheetPageBands(report, state);
  addWorksheetLineBands(report, state);
}

}  // namespace vltjc
