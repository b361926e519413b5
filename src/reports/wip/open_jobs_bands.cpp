/*
 * Builds the report's bands once, then prints the detail band once per job. Nearly all the values
 * are read through functions that hold references to the run state and the view, so both must
 * outlive the report's printing, and the caller points the view's row at a job before each
 * printOpenJobsDetail. The position tables are indexed by the same 0-based column numbers as the
 * figures, which keeps headings, percentages and amounts lined up.
 */
#include "reports/wip/open_jobs_bands.h"

#include <array>
#include <string>

#include "frame/description_footer.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"

namespace vltjc {

namespace {

constexpr int kOpenJobsRow = 145;
constexpr int kOpenJobsRuleLength = 9854;
constexpr std::array<int, kOpenJobsColumns> kOpenJobsHeadingX{1365, 1896, 2438, 2969, 3500, 4031, 4563, 5094,
                                                              5625, 6156, 6688, 7219, 7750, 8302, 8833, 9365};
// Each amount box starts 105 to the left of its heading position, give or take one for rounding:
// 1365 gives 1260, and 1896 gives 1792. Move both tables together, or the right-aligned figures
// leave their headings.
constexpr std::array<int, kOpenJobsColumns> kOpenJobsAmountX{1260, 1792, 2333, 2865, 3396, 3927, 4458, 4990,
                                                             5521, 6052, 6583, 7115, 7646, 8198, 8729, 9260};
constexpr int kOpenJobsAmountWidth = 520;

// One entry per column, in the order openJobsColumn numbers them, followed by overhead, total,
// invoice and net. An empty third line gets no control.
constexpr std::array<std::array<std::string_view, 3>, kOpenJobsColumns> kOpenJobsHeadings{{
    {"Engineering", "Labor", "ST Portion"}, {"Engineering", "Labor", "OT Portion"},
    {"Engineering", "Labor", "DT Portion"}, {"Shop", "Labor", "ST Portion"},
    {"Shop", "Labor", "OT Portion"},        {"Shop", "Labor", "DT Portion"},
    {"Field", "Labor", "ST Portion"},       {"Field", "Labor", "OT Portion"},
    {"Field", "Labor", "DT Portion"},       {"Raw", "Materials", ""},
    {"Direct", "Costs", ""},                {"Subcontract", "Costs", ""},
    {"Overhead", "Standard", ""},           {"Total", "Costs", ""},
    {"Invoice", "Amount(s)", ""},           {"Net", "Income", ""},
}};

// The four figure rows of a job: the figures they read and how many columns.
struct OpenJobsFigureRow {
  // Ends the names of the row's controls, so column 1 of the first row is "col1C1"; it must differ
  // between rows to keep the names apart.
  std::string_view suffix;
  // Rows lie 156 apart and are 145 high, which leaves 11 between them.
  int y;
  // Chooses the estimated figures over those to date.
  bool estimated;
  // Chooses the hours array, which has only the labour columns.
  bool hours;
};
constexpr std::array<OpenJobsFigureRow, 4> kOpenJobsFigureRows{{
    {"C1", 240, false, false}, {"C2", 396, false, true}, {"E1", 552, true, false}, {"E2", 708, true, true}}};

void addOpenJobsPageHeader(vlt::report::Report& report, const WipRunState& state, const OpenJobsView& view) {
  const Font strong = bold(report.setup().font);
  Font title = strong;
  title.size = 12;
  // The overhead line starts at 1229 and is one row high, and 40 more are left below it, so the
  // band is 1414 high.
  Band header("HEADER", 1229 + kOpenJobsRow + 40);
  header.add(Control::field("CompanyName", {0, 0, 5000, 200}, [&state] { return Value(state.companyName); }, "s40")
                 .withFont(strong));
  header.add(Control::text("title", {0, 313, 4302, 240}, std::string(kOpenJobsTitle)).withFont(title));
  header.add(Control::field("REPORTRUNDATE", {9365, 73, 635, kOpenJobsRow},
                            [&state] { return Value(vlt::report::DateValue{state.runDate}); }, "D1", Align::Right));
  header.add(Control::field("REPORTRUNTIME", {9365, 208, 635, kOpenJobsRow},
                            [&state] { return Value(vlt::report::TimeValue{state.runTime}); }, "T3", Align::Right));
  constexpr std::array<int, 3> kLineY{792, 938, 1083};
  for (std::size_t column = 0; column < kOpenJobsColumns; ++column)
    for (std::size_t line = 0; line < 3; ++line) {
      const std::string_view text = kOpenJobsHeadings[column][line];
      if (text.empty()) continue;
      // Names count from 1, so the second line of the first column is "col.1.2". The box runs from
      // 1260 to 1780 for that column, the same edges as its amounts.
      header.add(Control::text("col." + std::to_string(column + 1) + "." + std::to_string(line + 1),
                               {kOpenJobsHeadingX[column] - 105, kLineY[line], kOpenJobsAmountWidth, kOpenJobsRow},
                               std::string(text))
                     .withFont(strong)
                     .withAlign(Align::Right));
    }
  header.add(Control::text("Overheads", {802, 1229, 450, kOpenJobsRow}, "Overheads:").withFont(strong));
  // The percentages take the first twelve column positions, since overhead is charged on the cost
  // columns alone. The picture has six characters, which is just enough for the widest value,
  // "(999%)". The index is captured by value because the loop variable is gone when the field is
  // read.
  for (std::size_t n = 0; n < kOverheadColumns; ++n)
    header.add(Control::field(
        "OP" + std::to_string(n + 1), {kOpenJobsHeadingX[n] - 105, 1229, kOpenJobsAmountWidth, kOpenJobsRow},
        [&view, n] { return Value("(" + std::to_string(view.percentages[n]) + "%)"); }, "s6", Align::Right));
  report.setPageHeader(std::move(header));
}

}  // namespace

vlt::report::ReportSetup openJobsReportSetup() {
  return wipPageSetup("PrintHalvornCustom", vlt::report::Orientation::Landscape, 500, 7);
}

// The view's row may still be null here, because it is dereferenced only inside the field
// functions. It must point at a job by the time DETAIL prints.
void addOpenJobsBands(vlt::report::Report& report, const WipRunState& state, const OpenJobsView& view) {
  const Font strong = bold(report.setup().font);
  addOpenJobsPageHeader(report, state, view);
  report.setPageFooter(descriptionFooter(
      {.columns = {0, 2448, 4948}, .columnWidth = 2400, .row = 156, .pageX = 4635, .messageX = 5600,
       .messageWidth = 0},
      [&state](std::size_t i) { return state.description[i]; }, [] { return std::string(); }));

  // The last figure row ends at 708 + 145 = 853, so 189 of the height is left as space before the
  // next job's rule.
  Band detail("DETAIL", 1042);
  detail.add(Control::line("rule", {10, 10, kOpenJobsRuleLength, 0}));
  struct Caption {
    std::string_view label;
    int x;
    std::string_view name;
    int fieldX, width;
    std::string_view picture;
  };
  // The names here are also the keys tested in the field function below and used by
  // printOpenJobsDetail to set colours, so a renamed entry has to be changed in all three places.
  constexpr std::array<Caption, 4> kCaptions{{{"Job Number:", 10, "QJOBID", 677, 640, "s10"},
                                              {"Job Name:", 1323, "JOBNAME", 1865, 1771, "s50"},
                                              {"Salesman:", 4094, "JOBSALESMAN", 4615, 1700, "s30"},
                                              {"State:", 6344, "JOBSTATE", 6646, 200, "s2"}}};
  for (const Caption& c : kCaptions) {
    // The label fills the gap up to its field less 20: "State:" gets 6646 - 6344 - 20 = 282.
    detail.add(Control::text("label." + std::string(c.name), {c.x, 63, c.fieldX - c.x - 20, kOpenJobsRow},
                             std::string(c.label))
                   .withFont(strong));
    // Copied out of the loop's entry so that the function can hold it by value. The view refers to
    // a string literal and stays valid after this function returns, which a reference to the local
    // table would not.
    const std::string_view name = c.name;
    detail.add(Control::field(std::string(name), {c.fieldX, 63, c.width, kOpenJobsRow},
                              [&view, name] {
                                const OpenJobsRow& row = *view.row;
                                if (name == "QJOBID") return Value(row.jobId);
                                if (name == "JOBNAME") return Value(row.name);
                                if (name == "JOBSALESMAN") return Value(row.salesman);
                                // Any name not matched above ends here, so a fifth caption would
                                // show the state until it has a test of its own.
                                return Value(row.state);
                              },
                              c.picture));
  }
  for (const OpenJobsFigureRow& r : kOpenJobsFigureRows) {
    // Only the amount row carries the label; the hours row under it belongs to the same pair.
    if (!r.hours)
      detail.add(Control::text("label." + std::string(r.suffix), {10, r.y, 780, kOpenJobsRow},
                               r.estimated ? "Estimated Cost" : "Costs-to-Date")
                     .withFont(strong));
    detail.add(Control::text("unit." + std::string(r.suffix), {802, r.y, 450, kOpenJobsRow},
                             r.hours ? "Hours" : "$ Amount"));
    // Stopping at nine for hours also keeps the index inside the hours array, which is shorter
    // than the amounts.
    const std::size_t columns = r.hours ? kOpenJobsLabourColumns : kOpenJobsColumns;
    for (std::size_t column = 0; column < columns; ++column)
      detail.add(Control::field(
          "col" + std::to_string(column + 1) + std::string(r.suffix),
          {kOpenJobsAmountX[column], r.y, kOpenJobsAmountWidth, kOpenJobsRow},
          [&view, r, column] {
            // The row description is captured by value, so one function serves all four rows: "E2"
            // reads the estimated hours and "C1" the amounts to date.
            const OpenJobsFigures& f = r.estimated ? view.row->estimated : view.row->toDate;
            return Value(r.hours ? f.hours[column] : f.amounts[column]);
          },
          "n-12_.2", Align::Right));
  }
  report.addBand(std::move(detail));

  Band totals("TOTALS", 40);
  totals.add(Control::line("rule", {10, 10, kOpenJobsRuleLength, 0}));
  report.addBand(std::move(totals));
}

// The band is reused for every job, so both colours are assigned on each call, even when empty.
// Otherwise a red job's colour would carry over to the next one.
void printOpenJobsDetail(vlt::report::Report& report, std::optional<vlt::report::Rgb> statusColor) {
  Band& band = report.band("DETAIL");
  band["QJOBID"].color = statusColor;
  band["JOBNAME"].color = statusColor;
  report.print("DETAIL");
}

}  // namespace vltjc
