/*
 * Lays out, gathers, prints and exports a summary with one line per job, driven by the column list
 * in layout_. addBands builds bands whose fields read view_ at print time; gatherOwnFigures
 * prepares the gathering, and addJob then stores a listing row and its amounts under the same job
 * ID. print turns the stored jobs into ordered lines, fills view_ for the line at hand and has
 * printBand write the band and its export row from that one view. A subclass supplies amounts,
 * which can be summed, and cells, which turns amounts or sums into column figures.
 */
#include "reports/summary/summary_lines.h"

#include <algorithm>

#include "platform/runtime/text.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/summary_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr int kSummaryRow = 170;
// A figure's right edge is its column's x plus one of these widths: at x 4000 an amount ends at
// 4700 and a percentage at 4350.
constexpr int kSummaryFigureWidth = 700;
constexpr int kSummaryPercentWidth = 350;
constexpr int kSummaryFigureGap = 20;
constexpr std::int32_t kSummaryClosedColor = 255;     // red
// Windows colour values keep red in the lowest byte and green in the next, so 32768 is 128 × 256,
// a half-strength green.
constexpr std::int32_t kSummaryInactiveColor = 32768;  // green

}  // namespace

SummaryLineReport::SummaryLineReport(SummaryLineLayout layout) : layout_(std::move(layout)) {}

vlt::report::ReportSetup SummaryLineReport::setup() const {
  return wipPageSetup(procedure(), vlt::report::Orientation::Portrait, 500, 8);
}

// The field functions hold this object and the state by reference and run when a band prints, so
// both must outlive the printing.
void SummaryLineReport::addBands(vlt::report::Report& report, const WipRunState& state) {
  const Font strong = bold(report.setup().font);
  Font titleFont = strong;
  titleFont.size = 12;
  const int width = layout_.width;

  Band header("HEADER", 917);
  addRunHeading(header, state, strong, layout_.dateX, width, kSummaryRow);
  header.add(Control::text("title", {0, 260, 5000, 240}, std::string(layout_.title)).withFont(titleFont));
  header.add(Control::line("rule1", {0, 600, width, 0}));
  header.add(Control::text("heading.Job", {0, 660, 600, kSummaryRow}, "Job").withFont(strong));
  for (std::size_t i = 0; i < layout_.columns.size(); ++i) {
    const SummaryColumn& column = layout_.columns[i];
    // A heading may run as far as the next heading's start, and the last one as far as the body's
    // width. With headings at 3000 and 3800, the first is 800 wide.
    const int next = i + 1 < layout_.columns.size() ? layout_.columns[i + 1].headingX : width;
    header.add(Control::text("heading." + std::to_string(i + 1), {column.headingX, 660, next - column.headingX, kSummaryRow},
                             std::string(column.heading))
                   .withFont(strong));
  }
  header.add(Control::line("rule2", {0, 870, width, 0}));
  report.setPageHeader(std::move(header));
  report.setPageFooter(descriptionFooter(
      layout_.footer, [&state](std::size_t i) { return state.description[i]; },
      [&state] { return state.footerMessage; }));

  // Job lines, class totals and grand totals get their figures from this one function, which keeps
  // their columns aligned.
  const auto addFigures = [this](Band& band, int y) {
    int previousEnd = 0;
    for (std::size_t i = 0; i < layout_.columns.size(); ++i) {
      const SummaryColumn& column = layout_.columns[i];
      // A figure keeps its right edge but starts clear of the figure on its
      // left, so a wide amount prints smaller instead of running into it.
      const int end = column.x + (column.percent ? kSummaryPercentWidth : kSummaryFigureWidth);
      // With two amounts at x 5000 and 5600, the first ends at 5700, so the second starts at 5720
      // instead of 5600. Its right edge stays at 6300, leaving it 580 wide.
      const int left = i == 0 ? column.x : std::max(column.x, previousEnd + kSummaryFigureGap);
      previousEnd = end;
      // The index is captured by value because the function outlives the loop. cells must return
      // at least one figure per column, or at() throws when the band prints.
      band.add(Control::field("figure." + std::to_string(i + 1), {left, y, end - left, kSummaryRow},
                              [this, i] { return Value(view_.cells.at(i)); }, column.percent ? "n-7.1" : "n-18_.2",
                              Align::Right));
    }
  };

  Band detail("DETAIL1", kSummaryRow + 20);
  detail.add(Control::field("QJOBID", {0, 10, 600, kSummaryRow}, [this] { return Value(view_.jobId); }, "s10"));
  detail.add(Control::field("JOBNAME", {625, 10, layout_.nameWidth, kSummaryRow},
                            [this] { return Value(view_.jobName); }, "s50"));
  addFigures(detail, 10);
  report.addBand(std::move(detail));

  Band heading("CLASSHDR", kSummaryRow + 60);
  heading.add(Control::field("CLASSIFICATION", {0, 40, 3000, kSummaryRow}, [this] { return Value(view_.caption); },
                             "s20")
                  .withFont(strong));
  report.addBand(std::move(heading));

  Band classTotals("CLASSFTR", kSummaryRow + 80);
  classTotals.add(Control::line("rule", {layout_.ruleFrom, 20, layout_.ruleTo - layout_.ruleFrom, 0}));
  classTotals.add(Control::field("CLASSTOTALSTR", {365, 50, 1600, kSummaryRow}, [this] { return Value(view_.caption); },
                                 "s30")
                      .withFont(strong));
  addFigures(classTotals, 50);
  report.addBand(std::move(classTotals));

  Band grand("TOTALS", kSummaryRow + 80);
  grand.add(Control::line("rule", {layout_.ruleFrom, 20, layout_.ruleTo - layout_.ruleFrom, 0}));
  // The flag affects the printed band alone; the export row carries "Grand Totals" either way.
  if (layout_.grandCaption)
    grand.add(Control::text("GrandTotals", {365, 50, 1600, kSummaryRow}, "Grand Totals").withFont(strong));
  addFigures(grand, 50);
  report.addBand(std::move(grand));
}

void SummaryLineReport::exportHeading(const WipRunState& state, std::vector<std::string>& rows) const {
  rows.clear();
  rows.push_back(state.companyName);
  rows.emplace_back(layout_.title);
  rows.emplace_back();
  // One "Job" title covers both ID and name, because a job's export row puts the two in a single
  // cell.
  std::vector<std::string> titles{"Job"};
  for (const SummaryColumn& column : layout_.columns) titles.emplace_back(column.heading);
  rows.push_back(exportRow(titles));
}

// Must run before the first addJob, which dereferences gathering_. The CalcRun is opened before
// the gathering is made and stays open through the walk until print closes it.
std::optional<SummaryDescriptionOptions> SummaryLineReport::gatherOwnFigures(const JCLimitsRecord& definition) {
  calculation_ = std::make_unique<CalcRun>();
  gathering_.emplace(definition, UnpostedReceivables::WithinDatesWithReceipts);
  return SummaryDescriptionOptions{};
}

std::vector<DescriptionLine> SummaryLineReport::describe(const JCLimitsRecord& definition,
                                                         const ManagerRestriction& restriction,
                                                         const SummaryDescriptionOptions&) const {
  return describeSummary(layout_.letter, definition, restriction);
}

void SummaryLineReport::addJob(const JCHeaderRecord& job, const JobAmounts&) {
  ListingJob row;
  row.jobId = vlt::clip(job.JobID.str());
  row.jobName = vlt::clip(job.JobName.str());
  row.classification = job.Classification.str();
  row.closed = job.Closed == 1;
  row.active = job.Active != 0;
  // Keyed by the same clipped ID that the listing row carries, which is how print finds the
  // amounts again once the jobs are sorted.
  amounts_[row.jobId] = amounts(job, *gathering_);
  jobs_.push_back(std::move(row));
}

// The caller fills view_ first, since the band's fields and the export cells both read it. bars_
// must already be set, as it is at the start of print.
void SummaryLineReport::printBand(vlt::report::Report& report, std::string_view band, std::vector<std::string>& rows,
                                  const std::string& first) {
  report.band(band).background = bars_->next();
  report.print(band);
  // A class heading has no figures, and view_.cells may still hold those of the line before, so it
  // exports its caption and stops here.
  if (band == "CLASSHDR") {
    rows.push_back(first);
    return;
  }
  std::vector<std::string> cells{first};
  for (std::size_t i = 0; i < layout_.columns.size(); ++i)
    cells.push_back(layout_.columns[i].percent ? exportNumber(view_.cells[i], "n-7.1~%~")
                                               : exportAmount(view_.cells[i]));
  rows.push_back(exportRow(cells));
  if (band != "DETAIL1") rows.emplace_back();
}

bool SummaryLineReport::print(vlt::report::Report& report, const JCLimitsRecord& definition,
                              std::vector<std::string>& rows, const std::function<bool()>& goOn) {
  // The engine's figures are already in amounts_ by now, so the calculation run can end before
  // printing starts.
  calculation_.reset();
  if (summary::orientation(definition) == 'L') fitLandscape(report, kAnalysisFrame.landscapeFactor);
  const std::vector<ListingLine> lines =
      listingLines(jobs_, {ListingKind::Custom, summary::groupByClassification(definition) != 0,
                           summary::sortByJobName(definition) == 1});
  bars_.emplace(summary::readabilityBars(definition) != 0, summary::barColor(definition));
  const bool colourCoding = summary::colorCodingByStatus(definition) != 0;
  // The sums take their size from the first job in the map. amounts must therefore return the same
  // number of entries for every job, though that number need not match the column count.
  const std::size_t width = amounts_.empty() ? 0 : amounts_.begin()->second.size();
  SummaryAmounts classSums(width), grandSums(width);
  for (const ListingLine& line : lines) {
    // Asked before each line; a stop returns false and leaves the bands and export rows already
    // written in place.
    if (!goOn()) return false;
    switch (line.kind) {
      case ListingLineKind::ClassHeading:
        view_.caption = line.caption;
        printBand(report, "CLASSHDR", rows, vlt::clip(line.caption));
        break;
      case ListingLineKind::Job: {
        const SummaryAmounts& amounts = amounts_.at(line.job->jobId);
        view_.jobId = line.job->jobId;
        view_.jobName = line.job->jobName;
        view_.cells = cells(amounts);
        std::optional<vlt::report::Rgb> colour;
        // Closed is tested first, so a job that is both closed and inactive takes the closed
        // colour.
        if (colourCoding && line.job->closed) colour = vlt::report::Rgb::fromWindows(kSummaryClosedColor);
        else if (colourCoding && !line.job->active) colour = vlt::report::Rgb::fromWindows(kSummaryInactiveColor);
        Band& detail = report.band("DETAIL1");
        // Assigned for each job, even when empty, because the band is reused and would otherwise
        // keep the previous job's colour.
        detail["QJOBID"].color = colour;
        detail["JOBNAME"].color = colour;
        printBand(report, "DETAIL1", rows, view_.jobId + "  " + view_.jobName);
        for (std::size_t i = 0; i < width; ++i) {
          // The raw amounts are added, not the printed cells, so that cells can work a ratio from
          // the finished sums.
          classSums[i] += amounts[i];
          grandSums[i] += amounts[i];
        }
        break;
      }
      case ListingLineKind::ClassTotals:
        view_.caption = line.caption;
        view_.cells = cells(classSums);
        printBand(report, "CLASSFTR", rows, vlt::clip(line.caption));
        // The class sums restart while the grand sums run on: jobs of 100 and 250 in one class and
        // 40 in the next give class totals of 350 and 40 and a grand total of 390.
        classSums.assign(width, vlt::Decimal());
        break;
      case ListingLineKind::GrandTotals:
        view_.cells = cells(grandSums);
        printBand(report, "TOTALS", rows, "Grand Totals");
        break;
    }
  }
  return true;
}

}  // namespace vltjc
