/*
 * Lays out the bonding report: it adds to a Report the page header and footer, a set of detail,
 * total, rule and legend bands for each format of the chosen code, and the bands the formats
 * share. Nothing is printed here. The fields hold functions that read the caller's
 * BondingPrintState by reference, so that state must outlive the report and be filled before a
 * band prints. The report needs its page setup, as bondingPageSetup gives it, before
 * addBondingBands, which reads the font and paper from it. When a code has several parts, their
 * headings lie on top of each other in one header, and showBondingPart picks the visible one.
 */
#include "bonding/bonding_bands.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"

namespace vltjc {

using vlt::report::DateValue;
using vlt::report::TimeValue;

namespace {

constexpr int kBondingLine = 140;
constexpr int kBondingMargin = 250;
constexpr int kDetailWithoutLimits = 6300;  // the detail area's height without the limit lines
// Widths are in thousandths of an inch: a landscape Letter sheet is 11000 wide, which leaves a
// body of 10500 between the side margins, and a Legal sheet is 14000, which leaves 13500.
constexpr int kBondingLetterBody = 11000 - 2 * kBondingMargin;
constexpr int kBondingLegalBody = 14000 - 2 * kBondingMargin;
constexpr int kBondingMarkWidth = 60;
// The two mark fields fill x 0 to 120, and the job ID starts right after them. Formats without
// marks keep the same indent, so the job ID stands at the same place in every format.
constexpr int kBondingJobIdX = 2 * kBondingMarkWidth;
constexpr int kBondingJobIdWidth = 600;
constexpr int kBondingNameX = kBondingJobIdX + kBondingJobIdWidth;
constexpr int kBondingLegendRows = 8;

struct BondingGeometry {
  int body;
  int figuresX;  // where the first column starts
};

// The letter formats leave 10500 - 2500 = 8000 for figures and the legal one 13500 - 1820 = 11680.
// A smaller figuresX narrows the job name, which ends 40 before it: 1740 wide on letter, 1060 on
// legal.
BondingGeometry bondingGeometryOf(BondingFormat format) {
  if (format == BondingFormat::LongLegal) return {kBondingLegalBody, 1820};
  return {kBondingLetterBody, 2500};
}

// A column's picture on job lines, and on total lines (where amounts print
// also when zero). Percentages are never narrowed: a job far over its
// estimate shows its whole percent.
std::string bondingPicture(BondingPicture kind, bool total) {
  switch (kind) {
    case BondingPicture::Amount2: return total ? "@n-17.2" : "@n-17.2b";
    case BondingPicture::Whole: return total ? "@n-15" : "@n-15b";
    case BondingPicture::Percent1: return "@n-10.1";
    case BondingPicture::MarginWhole: return "@n-6";
    // A picture here would format the value a second time; bondingColumnValue has already made it
    // text.
    case BondingPicture::PercentWhole: return {};  // the figure comes formatted, with its "%"
    case BondingPicture::Date: return "@d1b";
  }
  return {};
}

// Shares the space right of figuresX evenly and keeps 20 free between neighbours. Ten columns on
// letter are 800 apart, so index 3 starts at 2500 + 2400 = 4900 and is 780 wide. The division
// drops any remainder, which stays unused at the right edge. The count must not be zero.
Rect bondingColumnRect(const BondingGeometry& g, std::size_t count, std::size_t index, int y = 0) {
  const int width = (g.body - g.figuresX) / static_cast<int>(count);
  return {g.figuresX + static_cast<int>(index) * width, y, width - 20, kBondingLine};
}

// The value a column's field shows: a figure, a date, or the whole percent
// with its sign, blank when zero.
Value bondingColumnValue(const BondingColumn& column, const Decimal& figure) {
  if (column.picture == BondingPicture::Date) return DateValue{static_cast<std::int32_t>(figure.toInt64())};
  if (column.picture == BondingPicture::PercentWhole) {
    // Tests the figure before rounding, so 0.3 is not blanked and still gets its percent sign.
    if (figure.isZero()) return std::string();
    return vlt::clip(vlt::formatNumber(figure, "@n-12").valueOr("")) + "%";
  }
  return figure;
}

// Adds one right-aligned field per column. The function `figure` is copied into each field and
// called when the field's value is asked for; when it returns nothing the field is blank. Each
// field also refers to its column, so the layout must live as long as the report.
void addBondingColumns(Band& band, const BondingFormatLayout& layout, const BondingGeometry& g, bool total,
                const std::function<std::optional<Decimal>(const BondingColumn&)>& figure) {
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    const BondingColumn& column = layout.columns[i];
    // Skipping leaves a gap instead of closing up: positions come from the index among all
    // columns, so a total stands exactly under the job figures it adds up.
    if (total && !column.onTotalLines) continue;
    // The index makes the name unique even if two columns have the same letter or none: the first
    // column with letter A becomes "col.A0".
    band.add(Control::field("col." + column.letter + std::to_string(i), bondingColumnRect(g, layout.columns.size(), i),
                            [&column, figure]() -> Value {
                              const std::optional<Decimal> value = figure(column);
                              return value ? bondingColumnValue(column, *value) : Value(std::string());
                            },
                            bondingPicture(column.picture, total), Align::Right));
  }
}

// Adds one part's title, captions and column headings to the shared page header. The prefix, such
// as "p1.", keeps the names of the parts apart and is what showBondingPart looks for.
void addBondingHeading(Band& header, const BondingPrintState& state, BondingFormat format, const std::string& prefix,
                const Font& font) {
  const BondingFormatLayout& layout = bondingLayout(format);
  const BondingGeometry g = bondingGeometryOf(format);
  header.add(Control::text(prefix + "title", {0, kBondingLine, g.body, kBondingLine + 40}, layout.title)
                 .withFont(bold(Font{font.face, font.size + 3}))
                 .withAlign(Align::Center));
  header.add(Control::text(prefix + "effectiveCaption", {0, 2 * kBondingLine + 60, 1000, kBondingLine}, "Effective as of:"));
  header.add(Control::field(prefix + "effective", {1000, 2 * kBondingLine + 60, 900, kBondingLine},
                            [&state] { return Value(DateValue{state.effectiveDate}); }, "@d1"));
  // The three heading rows start at y 560, 700 and 840. The job captions use the third, level with
  // the bottom heading line, and the rule follows at 1010, inside the header's height of 1120.
  const int lettersY = 4 * kBondingLine;
  header.add(Control::text(prefix + "jobCaption", {kBondingJobIdX, lettersY + 2 * kBondingLine, kBondingJobIdWidth, kBondingLine}, "Job #")
                 .withFont(bold(font)));
  header.add(Control::text(prefix + "nameCaption",
                           {kBondingNameX, lettersY + 2 * kBondingLine, g.figuresX - kBondingNameX, kBondingLine}, "Description")
                 .withFont(bold(font)));
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    const BondingColumn& column = layout.columns[i];
    const std::string n = std::to_string(i);
    // One rectangle is moved down a line at a time, so letter, top and bottom text share the same
    // x and width as the figures below them.
    Rect at = bondingColumnRect(g, layout.columns.size(), i, lettersY);
    header.add(Control::text(prefix + "letter" + n, at, column.letter).withFont(bold(font)).withAlign(Align::Right));
    at.y += kBondingLine;
    header.add(Control::text(prefix + "top" + n, at, column.top).withFont(bold(font)).withAlign(Align::Right));
    at.y += kBondingLine;
    header.add(Control::text(prefix + "bottom" + n, at, column.bottom).withFont(bold(font)).withAlign(Align::Right));
  }
  header.add(Control::line(prefix + "rule", {0, lettersY + 3 * kBondingLine + 30, g.body, 0}));
}

void addBondingFooter(Report& report, const BondingPrintState& state, int body, int headerHeight) {
  // Four rows of limits and the page line.
  int height = 5 * kBondingLine;
  if (!state.limitsPrinted) {
    const vlt::report::ReportSetup& setup = report.setup();
    const vlt::report::Size sheet =
        vlt::report::sheetSize(vlt::report::paperSize(setup.paper, setup.customPaper), setup.orientation);
    // Without limits the footer takes what the detail area of 6300 leaves over. On a sheet 8500
    // high with margins of 400 that is 8500 - 800 - 1120 - 6300 = 280, or two lines. A change to
    // the header's height therefore moves the footer, not the detail area.
    height = sheet.height - setup.margins.top - setup.margins.bottom - headerHeight - kDetailWithoutLimits;
  }
  const int pageLineY = height - kBondingLine;
  Band footer("FOOTER", height);
  const int columnWidth = body / 3;
  for (std::size_t i = 0; i < state.limits.size(); ++i) {
    // Limits run down four rows and then into the next of three columns: on a letter body index 5
    // goes to x 3500, y 140. Twelve fit.
    const int x = static_cast<int>(i / 4) * columnWidth;
    const int y = static_cast<int>(i % 4) * kBondingLine;
    // The number of fields is fixed now, but each text is read when its field is evaluated. The
    // limits must therefore be in the state before this call, and the list must not get shorter
    // afterwards.
    footer.add(Control::field("limit" + std::to_string(i + 1), {x, y, columnWidth - 50, kBondingLine},
                              [&state, i] { return Value(state.limits[i]); }));
  }
  footer.add(Control::text("pageCaption", {body / 2 - 400, pageLineY, 400, kBondingLine}, "Page:"));
  footer.add(Control::text("page", {body / 2, pageLineY, 400, kBondingLine}, "{page}"));
  footer.add(Control::field("footerMessage", {body / 2 + 500, pageLineY, body / 2 - 500, kBondingLine},
                            [&state] { return Value(state.footerMessage); })
                 .withAlign(Align::Right));
  report.setPageFooter(std::move(footer));
}

// Adds the bands that belong to one format, under the names bondingBandNames gives it. The job,
// group and grand total bands share one column layout and differ in where their figures come from:
// the current job, state.group or state.grand.
void addBondingFormatBands(Report& report, const BondingPrintState& state, BondingFormat format) {
  const BondingFormatLayout& layout = bondingLayout(format);
  const BondingBandNames names = bondingBandNames(format);
  const BondingGeometry g = bondingGeometryOf(format);
  const Font& font = report.setup().font;

  Band detail(names.detail, kBondingLine);
  if (layout.marks) {
    detail.add(Control::text("markBilled", {0, 0, kBondingMarkWidth, kBondingLine}, kBilledOverContractMark));
    detail.add(Control::text("markCost", {kBondingMarkWidth, 0, kBondingMarkWidth, kBondingLine}, kCostOverEstimateMark));
  }
  // Follows the job pointer each time the field is evaluated, so state.job must point to a job
  // whenever the detail band prints.
  detail.add(Control::field("jobId", {kBondingJobIdX, 0, kBondingJobIdWidth, kBondingLine}, [&state] { return Value(state.job->JOBID); }));
  detail.add(Control::field("jobName", {kBondingNameX, 0, g.figuresX - kBondingNameX - 40, kBondingLine},
                            [&state] { return Value(state.job->JOBNAME); }));
  addBondingColumns(detail, layout, g, false, [&state](const BondingColumn& column) -> std::optional<Decimal> {
    return bondingJobValue(column.value, *state.job, state.columns);
  });
  report.addBand(std::move(detail));

  Band group(names.group, kBondingLine);
  group.add(Control::field("label", {kBondingJobIdX, 0, g.figuresX - kBondingJobIdX, kBondingLine},
                           [&state] { return Value(state.groupLabel); })
                .withFont(bold(font)));
  addBondingColumns(group, layout, g, true,
             [&state](const BondingColumn& column) { return bondingTotalValue(column.value, state.group); });
  report.addBand(std::move(group));

  Band grand(names.grand, kBondingLine);
  grand.add(Control::text("label", {kBondingJobIdX, 0, g.figuresX - kBondingJobIdX, kBondingLine}, "Grand Totals:").withFont(bold(font)));
  addBondingColumns(grand, layout, g, true,
             [&state](const BondingColumn& column) { return bondingTotalValue(column.value, state.grand); });
  report.addBand(std::move(grand));

  if (!report.find(names.rule)) {  // the letter long format's parts share theirs
    Band rule(names.rule, 40);
    rule.add(Control::line("rule", {g.figuresX, 20, g.body - g.figuresX, 0}));
    report.addBand(std::move(rule));
  }

  // The explanations of the marks go last, billed before cost; the naming further down relies on
  // that order.
  std::vector<std::pair<std::string, std::string>> lines;
  for (const BondingLegendLine& line : layout.legend) lines.emplace_back(line.letter, line.text);
  if (layout.marks) {
    lines.emplace_back(kBilledOverContractMark, kBilledOverContractLegend);
    lines.emplace_back(kCostOverEstimateMark, kCostOverEstimateLegend);
  }
  const int rows = std::min<int>(kBondingLegendRows, static_cast<int>(lines.size()));
  // The four extra lines are the upper rule, the title, the lower rule and one blank line at the
  // end. Ten legend lines give eight rows and a height of 12 * 140 = 1680.
  Band legend(names.legend, (rows + 4) * kBondingLine);
  legend.add(Control::line("ruleAbove", {0, kBondingLine / 2, g.body, 0}));
  legend.add(Control::text("title", {0, kBondingLine, g.body, kBondingLine}, "Legend of Columns")
                 .withFont(bold(font))
                 .withAlign(Align::Center));
  legend.add(Control::line("ruleBelow", {0, 2 * kBondingLine + kBondingLine / 2, g.body, 0}));
  const int columnWidth = g.body / 3;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The division must come before the multiplication, since it yields a whole column number.
    // With eight rows, index 9 falls in column 1, row 1: on letter x 3500 and y (3 + 1) * 140 =
    // 560.
    const int x = static_cast<int>(i) / kBondingLegendRows * columnWidth;
    const int y = (3 + static_cast<int>(i) % kBondingLegendRows) * kBondingLine;
    std::string name = "legend" + std::to_string(i);
    // The two mark lines get fixed names that do not shift with the number of legend lines before
    // them.
    if (layout.marks && i == layout.legend.size()) name = "legendBilled";
    if (layout.marks && i == layout.legend.size() + 1) name = "legendCost";
    legend.add(Control::text(name + ".letter", {x, y, 150, kBondingLine}, lines[i].first));
    legend.add(Control::text(name, {x + 150, y, columnWidth - 200, kBondingLine}, lines[i].second));
  }
  report.addBand(std::move(legend));
}

}  // namespace

// The names are given by position, in the order detail, group, grand, rule, legend. Both long
// letter parts return LINE for the rule, so addBondingFormatBands looks for that band before
// adding it.
BondingBandNames bondingBandNames(BondingFormat format) {
  switch (format) {
    case BondingFormat::LongLetterPart1: return {"DETAILONE", "GROUPONE", "GRANDONE", "LINE", "LEGENDONE"};
    case BondingFormat::LongLetterPart2: return {"DETAILTWO", "GROUPTWO", "GRANDTWO", "LINE", "LEGENDTWO"};
    case BondingFormat::LongLegal: return {"DETAILTHREE", "GROUPTHREE", "GRANDTHREE", "LONGLINE", "LEGENDTHREE"};
    case BondingFormat::ShortModified:
      return {"DETAILCUSTOM", "GROUPTOTALSCUSTOM", "GRANDTOTALSCUSTOM", "LINECUSTOM", "LEGENDCUSTOM"};
    case BondingFormat::Short: break;
  }
  return {"DETAILSHORT", "GROUPTOTALSSHORT", "GRANDTOTALSSHORT", "LINESHORT", "LEGENDSHORT"};
}

vlt::report::ReportSetup bondingPageSetup(std::string_view formatCode) {
  vlt::report::ReportSetup setup;
  setup.title = "PrintJCBonding";
  // The paper must suit the formats bondingFormatsOf returns for the same code: the 13500 body of
  // LongLegal needs the Legal sheet, and the other formats are laid out for Letter.
  setup.paper = formatCode == "1" ? vlt::report::Paper::Legal : vlt::report::Paper::Letter;
  setup.orientation = vlt::report::Orientation::Landscape;
  setup.margins = {kBondingMargin, 400, kBondingMargin, 400};
  setup.font = Font{"Arial Narrow", 7};
  return setup;
}

void addBondingBands(Report& report, const BondingPrintState& state, std::string_view formatCode) {
  const std::vector<BondingFormat> formats = bondingFormatsOf(formatCode);
  // The first format's geometry serves the header, the footer and the shared bands, so the list
  // must not be empty and the formats of one code must have the same body width. The two long
  // letter parts do.
  const BondingGeometry g = bondingGeometryOf(formats.front());
  const Font& font = report.setup().font;

  constexpr int kHeaderHeight = 8 * kBondingLine;
  Band header("HEADER", kHeaderHeight);
  header.add(Control::field("company", {0, 0, g.body / 2, kBondingLine + 40}, [&state] { return Value(state.companyName); })
                 .withFont(bold(Font{font.face, font.size + 3})));
  header.add(Control::field("runDate", {g.body - 1500, 0, 700, kBondingLine}, [&state] { return Value(DateValue{state.runDate}); },
                            "@d1")
                 .withAlign(Align::Right));
  header.add(Control::field("runTime", {g.body - 700, 0, 700, kBondingLine}, [&state] { return Value(TimeValue{state.runTime}); },
                            "@T3")
                 .withAlign(Align::Right));
  for (std::size_t part = 0; part < formats.size(); ++part)
    addBondingHeading(header, state, formats[part], "p" + std::to_string(part) + ".", font);
  report.setPageHeader(std::move(header));
  addBondingFooter(report, state, g.body, kHeaderHeight);

  for (BondingFormat format : formats) addBondingFormatBands(report, state, format);

  Band sortHeader("SORTHEADER", kBondingLine + 40);
  sortHeader.add(Control::field("heading", {kBondingJobIdX, 20, g.body / 2, kBondingLine}, [&state] { return Value(state.heading); })
                     .withFont(bold(font)));
  report.addBand(std::move(sortHeader));

  Band customer("DETAILCUSTOMER", kBondingLine);
  customer.add(Control::field("customer", {kBondingNameX + 100, 0, g.figuresX - kBondingNameX, kBondingLine},
                              [&state] { return Value(state.customer); }));
  report.addBand(std::move(customer));

  Band underOver("UNDEROVERSHORT", kBondingLine);
  // Splits the figure area into an under half and an over half: on letter the captions start at
  // 2500 and 6500, each with its amount 1200 further right. The picture has no "b", so a zero
  // amount prints too.
  const int half = (g.body - g.figuresX) / 2;
  underOver.add(Control::text("underCaption", {g.figuresX, 0, 1200, kBondingLine}, "Under Billings:").withFont(bold(font)));
  underOver.add(Control::field("under", {g.figuresX + 1200, 0, 1000, kBondingLine},
                               [&state] { return Value(state.grand.UNDERBILLINGS); }, "@n-15", Align::Right));
  underOver.add(
      Control::text("overCaption", {g.figuresX + half, 0, 1200, kBondingLine}, "Over Billings:").withFont(bold(font)));
  underOver.add(Control::field("over", {g.figuresX + half + 1200, 0, 1000, kBondingLine},
                               [&state] { return Value(state.grand.OVERBILLINGS); }, "@n-15", Align::Right));
  report.addBand(std::move(underOver));

  report.addBand(Band("SPACE", kBondingLine));
  // Has no height, so printing it takes no room on the page; its effect is the break that follows
  // it.
  Band pageBreak("PAGEBREAK", 0);
  pageBreak.pageBreakAfter = true;
  report.addBand(std::move(pageBreak));

  // Must come after setPageHeader, since it looks the headings up in the report. Without it the
  // headings of all parts would print over each other until a part was chosen.
  showBondingPart(report, 0);
}

// Shows the header controls of one part and hides those of the others; call it before the pages of
// another part are printed. Names without a part prefix, such as "company" or "runDate", are left
// as they are.
void showBondingPart(Report& report, int part) {
  const std::string shown = "p" + std::to_string(part) + ".";
  for (Control& control : report.band("HEADER").controls()) {
    const std::string& name = control.name();
    // Matches "p", one character and a dot, so parts 0 to 9 can be told apart. With part 1,
    // "p1.title" is shown and "p0.title" hidden. The length test comes first so that short names
    // are not read past their end.
    if (name.size() > 3 && name[0] == 'p' && name[2] == '.') control.hidden = name.compare(0, 3, shown) != 0;
  }
}

}  // namespace vltjc
