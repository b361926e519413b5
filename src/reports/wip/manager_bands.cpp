/*
 * Lays out the printed schedule by project manager and prints its lines. addManagerBands builds
 * each band once; its fields fetch their values through functions that hold references to the run
 * state and the line view, so both must outlive the report's printing. For each line, the view
 * must point to the line before printManagerLine is called, since that function picks the band and
 * colours from its own argument while the fields read the view. The export heading carries the
 * same columns as tab-separated text.
 */
#include "reports/wip/manager_bands.h"

#include <array>
#include <functional>

#include "frame/description_footer.h"
#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"

namespace vltjc {

namespace {

constexpr int kWipRow = 160;
constexpr int kWipBodyWidth = 9500;
// Windows colour numbers keep red in the lowest byte and green in the next: 255 is full red, and
// 32768 is 128 times 256, a half-strength green.
constexpr std::int32_t kClosedJobColor = 255;     // red
constexpr std::int32_t kInactiveJobColor = 32768;  // green

// The seven figures' columns: where each starts and how wide it is, on a
// job line and on a totals line (whose figures sit a little to the left).
struct WipFigureColumn {
  int jobX;
  int totalX;
  int width;
};
// One index runs through this table, kWipFigureNames and wipFigure, so a column added or moved
// here must be changed in all three.
constexpr std::array<WipFigureColumn, 7> kWipFigures{{
    {3198, 3188, 850},  // C cost
    {4073, 4073, 880},  // D budget
    {5000, 5000, 400},  // E percent
    {5427, 5427, 900},  // F contract
    {6365, 6354, 900},  // G earned
    {7302, 7292, 900},  // H invoiced
    {8250, 8240, 900},  // I work in progress
}};
constexpr std::array<std::string_view, 7> kWipFigureNames{"COSTS", "BUDGET", "PERCENT", "CONTRACT",
                                                       "EARNED", "BILLED", "WIP"};

const Decimal& wipFigure(const WipFigures& f, std::size_t i) {
  // The array holds addresses only, so the returned reference points into f and stays valid after
  // the array is gone. The index is not checked and must be below 7.
  const std::array<const Decimal*, 7> all{&f.cost, &f.budget, &f.percent, &f.contract, &f.earned, &f.billed, &f.wip};
  return *all[i];
}

// These names must match the bands that addManagerBands adds, because printing looks a band up by
// name.
std::string_view wipBandOf(ManagerLineKind kind) {
  switch (kind) {
    case ManagerLineKind::DepartmentHeading: return "DEPHDR";
    case ManagerLineKind::ManagerHeading: return "MGRHDR";
    case ManagerLineKind::Job: return "DETAIL1";
    case ManagerLineKind::ManagerTotals: return "MGRFTR";
    case ManagerLineKind::DepartmentTotals: return "DEPFTR";
    case ManagerLineKind::Space: return "SPACE";
    case ManagerLineKind::GrandTotals: return "TOTALS";
  }
  return {};
}

void addWipFigures(Band& band, const std::string& prefix, bool total, int y, const ManagerLineView& view) {
  for (std::size_t i = 0; i < kWipFigures.size(); ++i) {
    const WipFigureColumn& c = kWipFigures[i];
    // Index 2 is the percentage, the one figure with a percent sign and a single decimal; the
    // others print as amounts with two.
    const std::string_view picture = i == 2 ? "n-9.1~%~" : "n-18_.2";
    // The prefix keeps names apart between bands, as in JOBCOSTS and TOTALCOSTS. The index is
    // captured by value because the loop is long over when the field is printed.
    band.add(Control::field(
        prefix + std::string(kWipFigureNames[i]), {total ? c.totalX : c.jobX, y, c.width, kWipRow},
        [&view, i] { return Value(wipFigure(view.line->figures, i)); }, picture, Align::Right));
  }
}

Band wipCaptionBand(std::string name, int height, std::string_view picture, const Font& font,
                 const ManagerLineView& view) {
  Band band(std::move(name), height);
  // The caption ends at 3100, short of the first totals figure at 3188, so a long one cannot run
  // into the amounts.
  band.add(Control::field("caption", {0, 0, 3100, kWipRow}, [&view] { return Value(view.line->caption); }, picture)
               .withFont(font));
  return band;
}

void addWipPageHeader(vlt::report::Report& report, const WipRunState& state) {
  const Font strong = bold(report.setup().font);
  Font title = strong;
  title.size = 12;
  Band header("HEADER", 9 * kWipRow);
  header.add(Control::field("CompanyName", {0, 0, 5000, 200}, [&state] { return Value(state.companyName); }, "s60")
                 .withFont(strong));
  header.add(Control::field("REPORTRUNDATE", {7500, 0, 2000, kWipRow},
                            [&state] { return Value(vlt::report::DateValue{state.runDate}); }, "D1", Align::Right));
  header.add(Control::field("REPORTRUNTIME", {7500, kWipRow, 2000, kWipRow},
                            [&state] { return Value(vlt::report::TimeValue{state.runTime}); }, "T3", Align::Right));
  header.add(Control::text("title", {0, 260, kWipBodyWidth, 220}, std::string(kWipByManagerTitle)).withFont(title));
  header.add(Control::line("rule1", {0, 520, kWipBodyWidth, 0}));
  header.add(Control::line("rule2", {0, 545, kWipBodyWidth, 0}));
  // The three heading rows start at 600, 760 and 920, and the closing rule falls at 1110, which
  // leaves 330 of the 1440 band height as space above the first line.
  const int letters = 600, headings = letters + kWipRow, formulas = headings + kWipRow;
  struct Heading {
    int x;
    int letterX;
    std::string_view letter, text, formula;
  };
  // An empty letter or formula means that no control is made for it. The heading text also becomes
  // part of the control names, so two columns must not share a text.
  constexpr std::array<Heading, 10> kHeadings{{
      {0, 0, "", "Project Manager", ""},
      {844, 0, "", "Job ID", ""},
      {1510, 0, "", "Job Name", ""},
      {3469, 3698, "C", "Cost to Date", ""},
      {4458, 4573, "D", "Budget", ""},
      {5031, 5260, "E", "% Complete", "(C / D)"},
      {5646, 5969, "F", "Contract Amount", ""},
      {6573, 6865, "G", "Amount Earned", "(E x F)"},
      {7490, 7802, "H", "Invoiced to Date", ""},
      {8417, 8771, "I", "Work In Progress", "(G - H)"},
  }};
  for (const Heading& h : kHeadings) {
    const std::string name(h.text);
    if (!h.letter.empty())
      header.add(Control::text("letter." + name, {h.letterX, letters, 200, kWipRow}, std::string(h.letter)).withFont(strong));
    header.add(Control::text("heading." + name, {h.x, headings, 900, kWipRow}, name).withFont(strong));
    if (!h.formula.empty())
      header.add(
          Control::text("formula." + name, {h.x, formulas, 900, kWipRow}, std::string(h.formula)).withFont(strong));
  }
  header.add(Control::line("rule3", {0, formulas + kWipRow + 30, kWipBodyWidth, 0}));
  report.setPageHeader(std::move(header));
}

}  // namespace

vlt::report::ReportSetup managerReportSetup() {
  return wipPageSetup("PrintJCWorkInProgress2", vlt::report::Orientation::Landscape, 750, 8);
}

void addManagerBands(vlt::report::Report& report, const WipRunState& state, const ManagerLineView& view) {
  const Font strong = bold(report.setup().font);
  addWipPageHeader(report, state);
  // The message starts at 4281 and takes the rest of the body, 5219, to end on the right edge.
  report.setPageFooter(descriptionFooter(
      {.columns = {104, 2552, 5052}, .columnWidth = 2400, .row = kWipRow, .pageX = 3333, .messageX = 4281,
       .messageWidth = kWipBodyWidth - 4281},
      [&state](std::size_t i) { return state.description[i]; }, [&state] { return state.footerMessage; }));

  // Both heading bands read the caption of the line in view; the schedule has already worded it
  // for a department or a manager.
  report.addBand(wipCaptionBand("DEPHDR", kWipRow + 20, "s50", strong, view));
  report.addBand(wipCaptionBand("MGRHDR", kWipRow + 20, "s50", strong, view));

  Band detail("DETAIL1", kWipRow);
  for (const auto& [name, x, width, picture] :
       std::array<std::tuple<std::string_view, int, int, std::string_view>, 2>{
           {{"QJOBID", 844, 650, "s10"}, {"JOBNAME", 1510, 1650, "s50"}}}) {
    // Settled before the lambda is made, which then copies a plain bool and does not depend on the
    // loop's variables. The source follows line->job, so this band may print only for job lines,
    // the ones that carry a job.
    const bool id = name == "QJOBID";
    detail.add(Control::field(std::string(name), {x, 0, width, kWipRow},
                              [&view, id] { return Value(id ? view.line->job->jobId : view.line->job->jobName); },
                              picture));
  }
  addWipFigures(detail, "JOB", false, 0, view);
  report.addBand(std::move(detail));

  for (const std::string_view name : {"MGRFTR", "DEPFTR"}) {
    Band totals = wipCaptionBand(std::string(name), 2 * kWipRow, "s60", strong, view);
    // The rule starts at the first figure, 3188, and is 6312 wide, so it reaches the right edge of
    // the body and leaves the caption without a line.
    totals.add(Control::line("rule", {kWipFigures.front().totalX, 10, kWipBodyWidth - kWipFigures.front().totalX, 0}));
    addWipFigures(totals, std::string(name), true, 30, view);
    report.addBand(std::move(totals));
  }
  // The grand totals have two rules, at 10 and 35, so the text and figures start at 50 where the
  // other totals have theirs at 0 and 30; the 40 extra height makes room for this.
  Band grand("TOTALS", 2 * kWipRow + 40);
  grand.add(Control::text("caption", {0, 50, 3100, kWipRow}, "Grand Totals").withFont(strong));
  grand.add(Control::line("rule1", {kWipFigures.front().totalX, 10, kWipBodyWidth - kWipFigures.front().totalX, 0}));
  grand.add(Control::line("rule2", {kWipFigures.front().totalX, 35, kWipBodyWidth - kWipFigures.front().totalX, 0}));
  addWipFigures(grand, "TOTAL", true, 50, view);
  report.addBand(std::move(grand));
  // A band without controls prints as one blank row, which gives the schedule's Space lines their
  // gap.
  report.addBand(Band("SPACE", kWipRow));
}

void addManagerExportHeading(const WipRunState& state, std::vector<std::string>& rows) {
  rows.push_back(state.companyName);
  rows.emplace_back(kWipByManagerTitle);
  rows.emplace_back();
  // Three leading tabs skip manager, job ID and job name, so C stands over the cost. In the
  // formula row five tabs reach % Complete, and two more each reach the earned and
  // work-in-progress columns.
  rows.emplace_back("\t\t\tC\tD\tE\tF\tG\tH\tI");
  rows.emplace_back(
      "Project Manager\tJob ID\tJob Name\tCost to Date\tBudget\t% Complete\tContract Amount\tAmount Earned\t"
      "Invoiced to Date\tWork In Progress");
  rows.emplace_back("\t\t\t\t\t(C / D)\t\t(E x F)\t\t(G - H)");
}

void printManagerLine(vlt::report::Report& report, const ManagerLine& line, std::optional<vlt::report::Rgb> fill,
                      bool colorCoding) {
  Band& band = report.band(wipBandOf(line.kind));
  // The band object is reused for each line of its kind, so the fill is assigned even when empty;
  // otherwise a bar from an earlier line would remain.
  band.background = fill;
  if (line.kind == ManagerLineKind::Job && colorCoding) {
    std::optional<vlt::report::Rgb> color;
    // Closed is tested first, so a job that is both closed and inactive prints red.
    if (line.job->closed)
      color = vlt::report::Rgb::fromWindows(kClosedJobColor);
    else if (!line.job->active)
      color = vlt::report::Rgb::fromWindows(kInactiveJobColor);
    // An open, active job assigns an empty colour here, which clears what the job before it may
    // have left.
    band["QJOBID"].color = color;
    band["JOBNAME"].color = color;
  }
  report.print(wipBandOf(line.kind));
}

}  // namespace vltjc
