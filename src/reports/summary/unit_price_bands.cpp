// Positions are thousandths of an inch from the left margin (a quarter of an
// inch) of a landscape letter page.
#include "reports/summary/unit_price_bands.h"

#include <functional>

#include "frame/description_footer.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/band_layout.h"

namespace vltjc {

namespace {

constexpr int kUnitRow = 104;
// Equals the right edge of the last column, 9354 + 948, so the rules span exactly the width of the
// table.
constexpr int kUnitWidth = 10302;

// The columns are listed left to right and do not overlap: this one ends at 660 and the next
// starts at 677. When a width changes, check the next column's start, and kUnitWidth if the last
// column moves.
constexpr layout::Column kCodeColumn{0, 660};
constexpr layout::Column kGroupColumn{677, 380};
constexpr layout::Column kDescriptionColumn{1073, 1590};
constexpr layout::Column kUnitsColumn{2677, 590};
constexpr layout::Column kLineColumn{3281, 490};
constexpr layout::Column kHoursColumn{3781, 800};
constexpr layout::Column kQuantityColumn{4594, 720};
// Only 180 wide, but the quantity column ends at 5314, leaving 426 free on its left. The
// "Complete" heading uses that space.
constexpr layout::Column kPercentColumn{5740, 180};
constexpr layout::Column kProductivityColumn{5927, 800};
constexpr layout::Column kAverageColumn{6740, 925};
constexpr layout::Column kHoursPriceColumn{7677, 830};
constexpr layout::Column kMaterialPriceColumn{8521, 820};
constexpr layout::Column kAssemblyPriceColumn{9354, 948};

// Gives a cell its column's position and width and the common row height, so headings and figures
// built through it line up.
Rect cellAt(layout::Column column, int y) { return {column.x, y, column.width, kUnitRow}; }

Control words(std::string name, layout::Column column, int y, std::string text, Align align = Align::Left) {
  return Control::text(std::move(name), cellAt(column, y), std::move(text)).withAlign(align);
}

// Takes no y, because these texts stand on the first of the detail band's two rows. The function
// is moved into the field and called when the band prints, not now.
Control textOf(std::string name, layout::Column column, std::function<std::string()> value, std::string_view picture) {
  return Control::field(
      std::move(name), cellAt(column, 0), [value = std::move(value)] { return Value(value()); }, picture);
}

// Takes a y, unlike textOf, so that one column can hold an estimated figure with the actual one
// beneath it.
Control figureOf(std::string name, layout::Column column, int y, std::function<Decimal()> value,
                 std::string_view picture) {
  return Control::field(
      std::move(name), cellAt(column, y), [value = std::move(value)] { return Value(value()); }, picture, Align::Right);
}

// Two kinds of data meet here: the wording from s.kind is copied into the controls now, while the
// date, time, company name and footer texts are read through the reference at print time.
void addHeader(Report& report, const UnitPriceState& s) {
  const Font strong = bold(report.setup().font);
  Font title = strong;
  title.size = 12;
  // Dereferenced while the bands are built, so the state must point to its kind before
  // addUnitPriceBands is called. Changing the kind later would not alter headings already made.
  const UnitPriceKindText& kind = *s.kind;

  // The height leaves room for the rule at the bottom, which falls at 1083 + 104 + 30 = 1217.
  Band header("HEADER", 1250);
  header.add(Control::field("REPORTRUNDATE", {0, 0, 1200, kUnitRow + 40},
                            [&s] { return Value(vlt::report::DateValue{s.runDate}); }, "D1"));
  header.add(Control::field("REPORTRUNTIME", {0, kUnitRow + 40, 1200, kUnitRow + 40},
                            [&s] { return Value(vlt::report::TimeValue{s.runTime}); }, "T3"));
  header.add(Control::field("CompanyName", {2000, 0, 6300, 220}, [&s] { return Value(s.companyName); }, "s40",
                            Align::Center)
                 .withFont(title));
  header.add(Control::text("REPORTTITLE", {2000, 240, 6300, 220}, std::string(kind.title))
                 .withAlign(Align::Center)
                 .withFont(title));

  // Three heading rows spaced by kUnitRow: 875 + 104 = 979 and 979 + 104 = 1083. A change to the
  // row height needs new values here.
  const int top = 875, middle = 979, bottom = 1083;
  const auto heading = [&](std::string name, layout::Column column, int y, std::string_view text,
                           Align align = Align::Right) {
    header.add(words(std::move(name), column, y, std::string(text), align).withFont(strong));
  };
  // Centres a heading over a group of columns, from the left edge of the first to the right edge
  // of the last. "Quantity" runs from 3781 to 5314, which is 1533 wide.
  const auto spanning = [&](std::string name, layout::Column from, layout::Column to, int y, std::string_view text) {
    header.add(Control::text(std::move(name), {from.x, y, to.end() - from.x, kUnitRow}, std::string(text))
                   .withAlign(Align::Center)
                   .withFont(strong));
  };
  heading("costCode", kCodeColumn, middle, "Cost Code", Align::Left);
  heading("group", kGroupColumn, middle, "Group", Align::Left);
  heading("description", kDescriptionColumn, middle, "Description", Align::Left);
  heading("material", kUnitsColumn, top, "Material", Align::Left);
  heading("units", kUnitsColumn, bottom, "Units", Align::Left);
  spanning("quantity", kHoursColumn, kQuantityColumn, top, "Quantity");
  heading("hoursQuantity", kHoursColumn, middle, kind.hours);
  heading("hour", kHoursColumn, bottom, "(Hour)");
  heading("materialQuantity", kQuantityColumn, middle, "Material");
  heading("unit", kQuantityColumn, bottom, "(Unit)");
  heading("percent", kPercentColumn, top, "%");
  // Built by hand because the word needs more than the percent column's 180. It starts 40 after
  // the quantity column, at 5354, and ends with the percent column at 5920, so it is 566 wide and
  // still right-aligned with the figures below.
  header.add(Control::text("complete", {kQuantityColumn.end() + 40, middle, kPercentColumn.end() - kQuantityColumn.end() - 40, kUnitRow}, "Complete")
                 .withAlign(Align::Right)
                 .withFont(strong));
  heading("ratio", kPercentColumn, bottom, kind.ratio);
  heading("productivity", kProductivityColumn, top, "Productivity");
  heading("analysis", kProductivityColumn, middle, "Analysis");
  heading("hoursPerUnit", kProductivityColumn, bottom, "(Hrs/Unit)");
  heading("average", kAverageColumn, top, "Average");
  heading("averageCost", kAverageColumn, middle, kind.average);
  heading("perHour", kAverageColumn, bottom, "($/Hr)");
  spanning("unitPrice", kHoursPriceColumn, kAssemblyPriceColumn, top, "Unit Price");
  heading("hoursPrice", kHoursPriceColumn, middle, kind.hours);
  heading("materialPrice", kMaterialPriceColumn, middle, "Material");
  heading("assemblyPrice", kAssemblyPriceColumn, middle, "Assembly");
  heading("hoursPerUnitPrice", kHoursPriceColumn, bottom, "($/Unit)");
  heading("materialPerUnit", kMaterialPriceColumn, bottom, "($/Unit)");
  heading("assemblyPerUnit", kAssemblyPriceColumn, bottom, "($/Unit)");
  header.add(Control::line("rule", {0, bottom + kUnitRow + 30, kUnitWidth, 0}));
  report.setPageHeader(std::move(header));

  // The third description column ends at 4948 + 2400 = 7348, which keeps it clear of the page
  // position at 7500.
  report.setPageFooter(descriptionFooter(
      {.columns = {0, 2448, 4948}, .columnWidth = 2400, .row = 150, .pageX = 7500, .messageX = 8200,
       .messageWidth = 2300},
      [&s](std::size_t i) { return s.description[i].str(); }, [&s] { return s.footerMessage; }));
}

// Adds three named bands and prints none of them. Their fields read the job, row, unit name and
// values through the reference, so the state must hold the current line's data before the matching
// band is printed.
void addBody(Report& report, const UnitPriceState& s) {
  const Font strong = bold(report.setup().font);
  Band job("JobHeader", kUnitRow + 110);
  job.add(Control::field("JOBID", {0, 0, 580, kUnitRow + 20}, [&s] { return Value(s.job.id); }, "s10").withFont(strong));
  job.add(Control::field("JOBNAME", {594, 0, 5000, kUnitRow + 20}, [&s] { return Value(s.job.name); }, "s50")
              .withFont(strong));
  job.add(Control::line("rule", {0, kUnitRow + 50, kUnitWidth, 0}));
  report.addBand(std::move(job));

  // Picked once while the bands are built, unlike the figures it formats, which are read at each
  // printing.
  const std::string_view percent = s.kind->percentPicture;
  // Two rows of 104 for estimated and actual, plus 60 of space before the next line.
  Band detail("Detail", 2 * kUnitRow + 60);
  detail.add(textOf("COSTCODE", kCodeColumn, [&s] { return s.row.costCode; }, "s10"));
  detail.add(textOf("GROUPCODE", kGroupColumn, [&s] { return s.row.groupCode; }, "s3"));
  detail.add(textOf("DESCRIPTION", kDescriptionColumn, [&s] { return s.row.description; }, "s30"));
  detail.add(textOf("UNITNAME", kUnitsColumn, [&s] { return s.unitName; }, "s8"));
  detail.add(words("estimated", kLineColumn, 0, "Estimated:"));
  detail.add(words("actual", kLineColumn, kUnitRow, "Actual:"));
  // Adds the two figures of one column under related names: "HOURS" gives ESTHOURS at y 0 and
  // ACTHOURS at y 104, level with the "Estimated:" and "Actual:" labels.
  const auto pair = [&](std::string name, layout::Column column, std::function<Decimal()> estimated,
                        std::function<Decimal()> actual, std::string_view picture) {
    detail.add(figureOf("EST" + name, column, 0, std::move(estimated), picture));
    detail.add(figureOf("ACT" + name, column, kUnitRow, std::move(actual), picture));
  };
  pair("HOURS", kHoursColumn, [&s] { return s.row.estHours; }, [&s] { return s.row.actHours; }, "n-16_.1B");
  pair("MATERIALQUANTITY", kQuantityColumn, [&s] { return s.row.estMaterialQuantity; },
       [&s] { return s.row.actMaterialQuantity; }, "n-16_.1B");
  // From here on the figures come from s.values instead of s.row. The two must describe the same
  // line when the band prints, or hours and quantities would stand beside another line's
  // percentages and prices.
  pair("PERCENTCOMPLETE", kPercentColumn, [&s] { return s.values.estPercent; }, [&s] { return s.values.actPercent; },
       percent);
  pair("PRODUCTANALYSIS", kProductivityColumn, [&s] { return s.values.estProductivity; },
       [&s] { return s.values.actProductivity; }, "n-18_.5B");
  pair("AVERAGECOST", kAverageColumn, [&s] { return s.values.estAverageCost; },
       [&s] { return s.values.actAverageCost; }, "n-16_.3B");
  pair("HOURSUNITPRICE", kHoursPriceColumn, [&s] { return s.values.estHoursUnitPrice; },
       [&s] { return s.values.actHoursUnitPrice; }, "n-18_.5B");
  pair("MATERIALUNITPRICE", kMaterialPriceColumn, [&s] { return s.values.estMaterialUnitPrice; },
       [&s] { return s.values.actMaterialUnitPrice; }, "n-18_.5B");
  pair("ASSEMBLYUNITPRICE", kAssemblyPriceColumn, [&s] { return s.values.estAssemblyUnitPrice; },
       [&s] { return s.values.actAssemblyUnitPrice; }, "n-18_.5B");
  report.addBand(std::move(detail));

  // A band without height or controls, there for its page break alone. Being separate, it can be
  // printed where a new page is wanted without tying the break to a job heading or detail line.
  Band pageBreak("PageBreak", 0);
  pageBreak.pageBreakAfter = true;
  report.addBand(std::move(pageBreak));
}

}  // namespace

vlt::report::ReportSetup unitPriceSetup(const UnitPriceKindText& kind) {
  vlt::report::ReportSetup setup;
  // The setup's title is the kind's procedure; the title printed on the page is kind.title, placed
  // by addHeader.
  setup.title = std::string(kind.procedure);
  setup.paper = vlt::report::Paper::Letter;
  setup.orientation = vlt::report::Orientation::Landscape;
  setup.margins = {250, 500, 250, 375};
  // The base font for the report. addHeader and addBody derive their bold fonts from the report's
  // setup, so a change here reaches them too, except for the size of 12 set on the titles.
  setup.font = Font{"Arial Narrow", 8};
  return setup;
}

// The report must already carry its setup, since both calls read its font. The state is kept by
// reference inside the bands and has to outlive the report's printing.
void addUnitPriceBands(Report& report, const UnitPriceState& state) {
  addHeader(report, state);
  addBody(report, state);
}

}  // namespace vltjc
