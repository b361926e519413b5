/*
 * Builds the report's bands with named controls, then for one chart moves, sizes, fills or hides
 * those controls and prints. addScheduleChartBands has to run first, because the printing code
 * finds bands and controls by name, including numbered ones such as MONTH12 and CFROM3.
 * printScheduleChart fits the page to the layout, fills the calendar rows and day numbers, prints
 * DAILY and then refills one activity band for each drawn row. The controls are reused from row to
 * row, so a line that a row does not need has to be hidden before the band prints.
 */
#include "scheduling/schedule_chart_bands.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/report/color.h"
#include "platform/report/text_meter.h"
#include "scheduling/schedule_chart_axis.h"

namespace vltjc {

using vlt::report::Align;
using vlt::report::Band;
using vlt::report::Control;
using vlt::report::Font;
using vlt::report::Rect;
using vlt::report::Value;

namespace {

constexpr vlt::report::Rgb kChartBlue{0, 0, 255};
constexpr vlt::report::Rgb kStripeGrey{240, 240, 240};
constexpr int kBandX = 500;
constexpr int kDetailTop = 1250;
constexpr int kCellHeight = 167;
constexpr int kYearCells = 4;
constexpr int kMonthCells = 36;
constexpr int kWeekCells = 31;
constexpr int kDayNumbers = 50;
constexpr int kNetworkRowHeight = 250;
constexpr int kBarRowHeight = 130;
// A connector piece starts 30 units above its row and ends at 223. The next row's piece starts at
// 250 - 30 = 220, so the two overlap by 3 units and the line looks unbroken. Change these two
// values together with kNetworkRowHeight.
constexpr int kConnectorTop = -30;
constexpr int kConnectorLength = 253;
constexpr int kLegendX = 8177;
constexpr int kLegendTextX = 8479;
constexpr int kRunDateX = 9333;
constexpr int kTitleWidth = 8000;
constexpr int kLegendGap = 20;  // between a text and what follows it
constexpr int kDayNumberWidth = 300;
constexpr int kPageLabelX = 4740;
constexpr int kPageNumberX = 5000;

Control chartLine(std::string name, Rect rect, int thickness, vlt::report::Rgb color) {
  Control line = Control::line(std::move(name), rect, thickness);
  line.color = color;
  return line;
}

Control cellBox(std::string name, int y) { return Control::box(std::move(name), {0, y, 0, kCellHeight}); }

// Cells are made with no place or width; placeCells supplies both for each chart. It looks them up
// by the names built here ("MONTH1BOX" for the frame, "MONTH1" for the text, counting from 1), so
// both functions must build them alike.
void addCalendarRow(Band& band, std::string_view head, std::string_view label, std::string_view cell, int cells,
                    int y, int textY) {
  band.add(cellBox(std::string(head) + "HEADBOX", y));
  band.add(Control::text(std::string(head) + "LABEL", {10, textY, 0, 145}, std::string(label)).withAlign(Align::Center));
  for (int k = 1; k <= cells; ++k) {
    band.add(cellBox(std::string(cell) + std::to_string(k) + "BOX", y));
    band.add(Control::text(std::string(cell) + std::to_string(k), {0, textY, 0, 145}, "").withAlign(Align::Center));
  }
}

// A row of calendar cells from `cells`; those the run does not place print nothing.
void placeCells(Band& band, std::string_view cell, int count, const std::vector<AxisCell>& cells) {
  for (int k = 1; k <= count; ++k) {
    Control& box = band[std::string(cell) + std::to_string(k) + "BOX"];
    Control& text = band[std::string(cell) + std::to_string(k)];
    const bool placed = k <= static_cast<int>(cells.size());
    // The test for a missing cell comes first, so the vector is never read past its end. A cell
    // that exists but has no width is hidden too, though its position is still updated below.
    // Entries of `cells` beyond `count` have no control and are not drawn.
    box.hidden = text.hidden = !placed || cells[static_cast<std::size_t>(k - 1)].width <= 0;
    if (!placed) continue;
    const AxisCell& c = cells[static_cast<std::size_t>(k - 1)];
    box.rect.x = text.rect.x = c.x;
    box.rect.width = text.rect.width = c.width;
    text.caption = c.text;
  }
}

void setHeadWidth(Band& band, std::string_view head, int width) {
  // The box starts at x = 10, so taking 10 off the width makes it end exactly at the left column:
  // 10 + 640 = 650 for the network diagram. Only y is kept from the old rectangle, because it
  // differs by calendar row.
  band[std::string(head) + "HEADBOX"].rect = {10, band[std::string(head) + "HEADBOX"].rect.y, width - 10, kCellHeight};
  band[std::string(head) + "LABEL"].rect.width = width - 10;
}

// Sets only x and length; height on the row and thickness stay as addDetailBands made them. An
// empty value hides the line, which keeps the previous row's line from printing again.
void setLine(Control& line, const std::optional<ChartLine>& drawn) {
  line.hidden = !drawn.has_value();
  if (!drawn) return;
  line.rect.x = drawn->x;
  line.rect.width = drawn->length;
}

// Makes the bands of both chart kinds, since the kind is only known when a chart is printed. The
// bar chart's line names carry a final "A", which printScheduleChart adds as a suffix to reach
// them.
void addDetailBands(vlt::report::Report& report) {
  Band network("DETAILBAND", kNetworkRowHeight);
  network.add(Control::text("QNUMBER", {52, 10, 560, 145}, ""));
  network.add(Control::text("DESC", {0, 30, 4000, 130}, ""));
  network.add(chartLine("REDLINE1", {0, 187, 0, 0}, 15, vlt::colors::Red));
  network.add(chartLine("REDLINE2", {0, 219, 0, 0}, 15, vlt::colors::Red));
  network.add(chartLine("BLUETHICK", {0, 208, 0, 0}, 30, kChartBlue));
  network.add(chartLine("BLUETHIN", {0, 208, 0, 0}, 10, kChartBlue));
  for (std::size_t k = 1; k <= kConnectorsPerRow; ++k)
    network.add(chartLine("CFROM" + std::to_string(k), {0, kConnectorTop, 0, kConnectorLength}, 10, kChartBlue));
  report.addBand(std::move(network));

  Band bars("DETAILBAND2", kBarRowHeight);
  // The stripe has two parts. This one ends at 20 + 1970 = 1990, and GRAYBAR is later placed from
  // leftColumn + 10 = 2010, which leaves a gap around the vertical rule at 2000.
  Control stripeLeft = Control::box("GRAYBAR2", {20, 0, 1970, kBarRowHeight}, kStripeGrey);
  stripeLeft.border.reset();
  bars.add(std::move(stripeLeft));
  Control stripe = Control::box("GRAYBAR", {0, 0, 0, kBarRowHeight}, kStripeGrey);
  stripe.border.reset();
  bars.add(std::move(stripe));
  bars.add(Control::text("QNUMBER:2", {52, 0, 340, 130}, ""));
  bars.add(Control::text("QDESCRIPTION", {396, 0, 1500, 130}, ""));
  bars.add(chartLine("REDLINE1A", {0, 52, 0, 0}, 15, vlt::colors::Red));
  bars.add(chartLine("REDLINE2A", {0, 83, 0, 0}, 15, vlt::colors::Red));
  bars.add(chartLine("BLUETHICKA", {0, 62, 0, 0}, 30, kChartBlue));
  bars.add(chartLine("BLUETHINA", {0, 62, 0, 0}, 10, kChartBlue));
  report.addBand(std::move(bars));
}

// Each position is set from a base constant plus the layout's shift, never by adding to the
// current position, so applying another layout to the same report does not pile up shifts.
void applyLayout(vlt::report::Report& report, const ScheduleChartLayout& layout, const ScheduleChartValues& values) {
  report.setup().paper = layout.legal ? vlt::report::Paper::Legal : vlt::report::Paper::Letter;
  report.setup().orientation = layout.landscape ? vlt::report::Orientation::Landscape : vlt::report::Orientation::Portrait;

  Band& header = report.band("HEADER1");
  for (std::string_view name : {"REPORTRUNDATE", "REPORTRUNTIME"}) header[name].rect.x = kRunDateX + layout.runDateShift;
  // The legend moves with the run date, so it stays on a portrait page.
  for (std::string_view name : {"LEGENDRED1", "LEGENDRED2", "LEGENDBLUE1", "LEGENDBLUE2"})
    header[name].rect.x = kLegendX + layout.runDateShift;
  for (std::string_view name : {"PROMPT5", "PROMPT5:2", "PROMPT5:3"})
    header[name].rect.x = kLegendTextX + layout.runDateShift;
  // The company and the chart's title end before the legend, wherever it
  // stands; a longer one prints in smaller letters.
  for (std::string_view name : {"COMPANYNAME", "JOBSTRING"})
    header[name].rect.width = std::min(kTitleWidth, kLegendX + layout.runDateShift - kLegendGap - header[name].rect.x);

  Band& footer = report.band("FOOTER");
  footer.at = vlt::report::Point{kBandX, layout.footerY};
  footer["PAGELABEL"].rect.x = kPageLabelX + layout.pageNumberShift;
  footer["REPORTPAGENO"].rect.x = kPageNumberX + layout.pageNumberShift;
  footer["DAYHEADBOX"].rect.width = values.leftColumn - 10;
  footer["DAYHEAD"].rect.width = values.leftColumn - 10;
  footer["DAYBOX"].rect.x = values.leftColumn;
  footer["DAYBOX"].rect.width = values.chartWidth;

  Band& form = report.band("FORM1");
  form["VL1"].rect.height = layout.ruleLength;
  // The second rule marks the edge between the left column and the chart, so it moves with the
  // chart kind: 650 for the network diagram, 2000 for the bar chart.
  form["VL2"].rect = {values.leftColumn, kDetailTop, 0, layout.ruleLength};
  report.band("DAILY").height = 3 * kCellHeight + 20;
}

void fillTimeAxis(vlt::report::Report& report, const ScheduleChartValues& values) {
  const ScheduleTimeAxis axis = scheduleTimeAxis(values);
  Band& daily = report.band("DAILY");
  for (std::string_view head : {"YEAR", "MONTH", "WEEK"}) setHeadWidth(daily, head, values.leftColumn);
  placeCells(daily, "YEAR", kYearCells, axis.years);
  placeCells(daily, "MONTH", kMonthCells, axis.months);
  placeCells(daily, "WEEK", kWeekCells, axis.weeks);
  daily["WEEKLABEL"].caption = values.span <= kWeekRowDays ? "Week" : "";

  Band& footer = report.band("FOOTER");
  // On a long span the day numbers stand closer than they are wide: a number
  // that would run into the one before it is left out, so those shown read.
  const vlt::report::Font font = vlt::report::Font{vlt::report::familyFor(report.setup().font.face),
                                                   report.setup().font.size};
  // The smallest int lets the first number pass the test below wherever it stands; adding the gap
  // to it cannot overflow.
  int shownEnd = std::numeric_limits<int>::min();
  for (int k = 1; k <= kDayNumbers; ++k) {
    Control& number = footer["DS" + std::to_string(k)];
    const bool inAxis = k <= static_cast<int>(axis.dayNumbers.size());
    number.hidden = !inAxis;
    if (!inAxis) continue;
    number.rect.x = axis.dayNumbers[static_cast<std::size_t>(k - 1)].x;
    number.caption = axis.dayNumbers[static_cast<std::size_t>(k - 1)].text;
    number.rect.width = kDayNumberWidth;
    // The next number is measured against the end of the last one shown, not of the last one
    // tried. If a number at 650 is 100 wide, shownEnd is 750 and the next must start at 770 or
    // later; one at 740 is hidden and leaves shownEnd as it was.
    number.hidden = number.rect.x < shownEnd + kLegendGap;
    if (!number.hidden) shownEnd = number.rect.x + vlt::report::textWidth(font, number.caption);
  }
}

}  // namespace

// Paper and orientation are only starting values, which applyLayout replaces before anything
// prints. The title here is the procedure name; the heading on the page comes from
// ScheduleChartHeading.
vlt::report::ReportSetup scheduleChartSetup(const std::string& procedure) {
  vlt::report::ReportSetup setup;
  setup.title = procedure;
  setup.paper = vlt::report::Paper::Letter;
  setup.orientation = vlt::report::Orientation::Landscape;
  setup.margins = {kBandX, kBandX, kBandX, kBandX};
  setup.font = Font{"Arial Narrow", 8};
  return setup;
}

// For example, a bar chart of job "1201" named "Depot" gives "Critical Path Bar Chart for Job 1201
// - Depot".
std::string scheduleChartTitle(bool network, const std::string& jobId, const std::string& jobName) {
  return std::string(network ? "Critical Path Network Diagram for Job " : "Critical Path Bar Chart for Job ") + jobId +
         " - " + jobName;
}

// The field controls hold a reference to `heading` and read it when they are evaluated, so the
// caller must keep that object alive until the report has finished printing. The font for the two
// large texts is copied from the report's setup, which must therefore be in place already.
void addScheduleChartBands(vlt::report::Report& report, const ScheduleChartHeading& heading) {
  Font big = report.setup().font;
  big.size = 20;
  // Starting at 500 with a height of 1250 - 500 = 750, the header ends where the body begins.
  Band header("HEADER1", kDetailTop - kBandX);
  header.at = vlt::report::Point{kBandX, kBandX};
  header.add(Control::field("COMPANYNAME", {10, 10, kTitleWidth, 300}, [&heading] { return Value(heading.companyName); }, "s40")
                 .withFont(big));
  header.add(
      Control::field("JOBSTRING", {10, 313, kTitleWidth, 300}, [&heading] { return Value(heading.title); }, "s100").withFont(big));
  header.add(Control::field("REPORTRUNDATE", {kRunDateX, 10, 600, 125},
                            [&heading] { return Value(vlt::report::DateValue{heading.runDate}); }, "D1"));
  header.add(Control::field("REPORTRUNTIME", {kRunDateX, 135, 600, 125},
                            [&heading] { return Value(vlt::report::TimeValue{heading.runTime}); }, "T3"));
  header.add(Control::text("PROMPT5", {kLegendTextX, 135, 800, 125}, "Critical Path"));
  header.add(chartLine("LEGENDRED1", {kLegendX, 187, 167, 0}, 15, vlt::colors::Red));
  header.add(chartLine("LEGENDRED2", {kLegendX, 219, 167, 0}, 15, vlt::colors::Red));
  header.add(Control::text("PROMPT5:2", {kLegendTextX, 302, 800, 125}, "Activity Duration"));
  header.add(chartLine("LEGENDBLUE1", {kLegendX, 365, 167, 0}, 30, kChartBlue));
  header.add(Control::text("PROMPT5:3", {kLegendTextX, 469, 800, 125}, "Lag Time"));
  header.add(chartLine("LEGENDBLUE2", {kLegendX, 531, 167, 0}, 10, kChartBlue));
  report.setPageHeader(std::move(header));

  // The three rows start at 10, 177 and 344, one cell height of 167 apart, so their boxes share
  // edges. The last ends at 511, and the band's 521 units leave 10 free above and below.
  Band daily("DAILY", 3 * kCellHeight + 20);
  addCalendarRow(daily, "YEAR", "Year", "YEAR", kYearCells, 10, 21);
  addCalendarRow(daily, "MONTH", "Month", "MONTH", kMonthCells, 177, 188);
  addCalendarRow(daily, "WEEK", "Week", "WEEK", kWeekCells, 344, 354);
  report.addBand(std::move(daily));
  addDetailBands(report);

  Band footer("FOOTER", 400);
  footer.at = vlt::report::Point{kBandX, 7750};
  // Widths here fit the network diagram's left column of 650; applyLayout resizes both boxes for
  // the chart at hand.
  footer.add(Control::box("DAYHEADBOX", {10, 0, 640, kCellHeight}));
  footer.add(Control::text("DAYHEAD", {10, 10, 640, 145}, "Project Day").withAlign(Align::Center));
  footer.add(Control::box("DAYBOX", {650, 0, 0, kCellHeight}));
  for (int k = 1; k <= kDayNumbers; ++k) footer.add(Control::text("DS" + std::to_string(k), {0, 10, kDayNumberWidth, 145}, ""));
  footer.add(Control::text("PAGELABEL", {kPageLabelX, 250, 250, 125}, "Page"));
  footer.add(Control::text("REPORTPAGENO", {kPageNumberX, 250, 400, 125}, "{page}"));
  footer.add(Control::field("REPORTFOOTERMESSAGE", {6146, 250, 3635, 125},
                            [&heading] { return Value(heading.footerMessage); }, "s100"));
  report.setPageFooter(std::move(footer));

  Band form("FORM1", 0);
  form.at = vlt::report::Point{kBandX, kBandX};
  form.add(Control::line("VL1", {10, kDetailTop, 0, 6000}, 10));
  form.add(Control::line("VL2", {650, kDetailTop, 0, 6000}, 10));
  report.setPageForm(std::move(form));
}

// Layout and axis come before the first print, because they change controls in DAILY, the footer
// and the page form. An empty schedule still prints the calendar rows.
void printScheduleChart(vlt::report::Report& report, const ScheduleChartLayout& layout,
                        const ScheduleChartValues& values, const std::vector<CPQRow>& schedule,
                        ConnectorQueue& connectors) {
  applyLayout(report, layout, values);
  fillTimeAxis(report, values);
  report.print("DAILY");

  const std::vector<ScheduleChartRow> rows = scheduleChartRows(schedule, values, connectors);
  Band& band = report.band(values.network ? "DETAILBAND" : "DETAILBAND2");
  const std::string_view suffix = values.network ? "" : "A";
  if (!values.network) {
    band["GRAYBAR"].rect.x = values.leftColumn + 10;
    band["GRAYBAR"].rect.width = values.chartWidth;
  }
  for (const ScheduleChartRow& drawn : rows) {
    // `drawn.row` indexes the schedule as passed in, not the list of printed rows, since rows
    // before the chart's start are skipped. Texts come from the schedule, positions from `drawn`.
    const CPQRow& row = schedule[drawn.row];
    Control& red1 = band[std::string("REDLINE1") + std::string(suffix)];
    Control& red2 = band[std::string("REDLINE2") + std::string(suffix)];
    Control& bar = band[std::string("BLUETHICK") + std::string(suffix)];
    // A critical row puts both red lines on the same stretch and hides the blue bar; any other row
    // does the reverse.
    setLine(red1, drawn.critical ? drawn.bar : std::nullopt);
    setLine(red2, drawn.critical ? drawn.bar : std::nullopt);
    setLine(bar, drawn.critical ? std::nullopt : drawn.bar);
    setLine(band[std::string("BLUETHIN") + std::string(suffix)], drawn.lag);
    if (values.network) {
      band["QNUMBER"].caption = row.QNumber;
      band["DESC"].caption = row.QDisplay;
      band["DESC"].rect.x = drawn.labelX;
      for (std::size_t k = 1; k <= kConnectorsPerRow; ++k) {
        Control& line = band["CFROM" + std::to_string(k)];
        // Lines beyond this row's connectors are hidden: with three connectors, CFROM4 to CFROM9
        // do not print.
        line.hidden = k > drawn.connectors.size();
        if (!line.hidden) line.rect.x = drawn.connectors[k - 1];
      }
      report.print("DETAILBAND");
    } else {
      band["GRAYBAR"].hidden = band["GRAYBAR2"].hidden = !drawn.stripe;
      band["QNUMBER:2"].caption = row.QNumber;
      band["QDESCRIPTION"].caption = row.QDescription;
      report.print("DETAILBAND2");
    }
  }
}

}  // namespace vltjc
