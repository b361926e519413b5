/*
 * Walks the job table once, hands every selected job to a collector of figures, and prints the
 * categories only after the last job has been read. The bands hold callbacks instead of values:
 * category_, caption_, line_ and the sums must be filled before report.print is called, and the
 * export row for a printed line is added right beside it. figures_ is created at the start of
 * print(), which the heading's callbacks count on. The grand total is not set back between prints,
 * so a body object serves one run.
 */
#include "reports/listings/job_totals_by_class.h"

#include <optional>

#include "frame/description_footer.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/text.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/export_cells.h"
#include "reports/listings/class_totals_figures.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr std::string_view kTotalsTitle = "Job Contract Totals by Classification";
constexpr int kTotalsRow = 170;
constexpr int kTotalsWidth = 7500;
// Counts and volumes stand side by side without touching: the current count runs from 2615 to
// 3215, its volume from 3281 to 4481, and the prior count starts at 4885.
constexpr int kCountWidth = 600;
constexpr int kVolumeWidth = 1200;
// Where the four figures start: current count and volume, prior count and volume.
constexpr int kFigureX[] = {2615, 3281, 4885, 5552};

// A number as the export writes it: plain decimal text, no grouping, no
// trailing zeros ("1234567.5").
std::string plainNumber(const vlt::Decimal& value) {
  std::string text = value.toString();
  // A whole number leaves here, or the loop below would cut zeros that count: "1200" would become
  // "12". "1200.00" loses its zeros, then the point, and gives "1200"; the point is also what
  // stops the loop.
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string plainCount(std::uint32_t count) { return std::to_string(count); }

class TotalsByClass final : public ListingReportBody {
 public:
  std::string procedure() const override { return "PrintJobTotalsByClass"; }
  vlt::report::ReportSetup setup() const override {
    return wipPageSetup(procedure(), vlt::report::Orientation::Portrait, 500, 9);
  }

  // The callbacks refer to this object and to `state` and run when a band or footer prints, so
  // both must outlive the report.
  void addBands(vlt::report::Report& report, const ListingPageState& state) override {
    const Font strong = bold(report.setup().font);
    Band header = listingPageHeader(700, state, strong, kTotalsRow, std::string(kTotalsTitle));
    header.add(Control::line("rule", {0, 640, kTotalsWidth, 0}));
    report.setPageHeader(std::move(header));
    report.setPageFooter(descriptionFooter(
        {.columns = {0, 2500, 5000}}, [&state](std::size_t i) { return state.description[i]; },
        [&state] { return state.footerMessage; }));

    // Two text rows of 170 from 60 down end at 400, the rule lies at 430 and the band is 480 high;
    // all of them follow kTotalsRow.
    Band heading("CATEGORYHDR", 2 * kTotalsRow + 140);
    heading.add(Control::field("CATEGORYTITLE", {458, 60, 2100, kTotalsRow}, [this] { return Value(category_); }, "s30")
                    .withFont(strong));
    heading.add(Control::field("CYTITLE", {2646, 60, 2200, kTotalsRow},
                               [this] { return Value(figures_->years().currentTitle); }, "s30")
                    .withFont(strong));
    heading.add(Control::field("PYTITLE", {4917, 60, 2200, kTotalsRow},
                               [this] { return Value(figures_->years().priorTitle); }, "s30")
                    .withFont(strong));
    for (const auto& [x, caption] : {std::pair{2646, "Number of Jobs"}, std::pair{3625, "Dollar Volume"},
                                     std::pair{4917, "Number of Jobs"}, std::pair{5896, "Dollar Volume"}})
      heading.add(Control::text(std::string("heading.") + std::to_string(x), {x, 60 + kTotalsRow, 1000, kTotalsRow},
                                caption));
    heading.add(Control::line("rule", {458, 2 * kTotalsRow + 90, kTotalsWidth - 458, 0}));
    report.addBand(std::move(heading));

    Band detail("DETAIL", kTotalsRow + 20);
    detail.add(Control::field("QCLASSIFICATION", {1042, 10, 1500, kTotalsRow}, [this] { return Value(caption_); },
                              "s30"));
    // The return type has to be spelled out: without it the lambda would return a copy, and the
    // reference handed on by std::function would dangle.
    addFigures(detail, 10, [this]() -> const ClassTotalsRow& { return line_; });
    report.addBand(std::move(detail));

    Band total("CATEGORYTOTAL", kTotalsRow + 100);
    total.add(Control::line("rule", {2615, 20, kTotalsWidth - 2615, 0}));
    // "Total" and the category's title as one text: bold, the word alone
    // would not fit the quarter inch before the title.
    total.add(Control::field("TOTALTITLE", {1042, 50, 1550, kTotalsRow}, [this] { return Value("Total " + category_); },
                             "s26")
                  .withFont(strong));
    addFigures(total, 50, [this]() -> const ClassTotalsRow& { return subtotal_; });
    report.addBand(std::move(total));

    Band grand("GRANDTOTAL", kTotalsRow + 100);
    grand.add(Control::text("GrandTotal", {1042, 50, 1500, kTotalsRow}, "Grand Total").withFont(strong));
    grand.add(Control::line("rule", {2615, 20, kTotalsWidth - 2615, 0}));
    addFigures(grand, 50, [this]() -> const ClassTotalsRow& { return grand_; });
    report.addBand(std::move(grand));
  }

  std::vector<DescriptionLine> describe(const JCLimitsRecord& definition,
                                        const ManagerRestriction& restriction) const override {
    // The note on jobs without a begin date is known only after the walk:
    // print() fills line 6 in then.
    return {DescriptionLine("Job Costing > Reports > Job Totals by Classification"),
            DescriptionLine("Report Title: " + vlt::clip(definition.ReportTitle.str())),
            DescriptionLine(definition.SKIP == 1 ? "Inactive Jobs Included" : "Inactive Jobs Excluded"),
            DescriptionLine(definition.UNFINISHED == 1 ? "Closed Jobs Included" : "Closed Jobs Excluded"),
            DescriptionLine(restriction.restricted() ? managedJobsOnly(restriction.employeeName) : "")};
  }

  bool print(ListingRun& run, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    figures_.emplace(fiscalYears(definition.DATETO));
    std::vector<std::string>& rows = run.rows();
    rows.push_back(run.companyName());
    rows.emplace_back(kTotalsTitle);
    rows.emplace_back();

    const std::int64_t jobs = JCHeader.records();
    std::int64_t read = 0;
    JCHeader.clear();
    // Returning true means "not cancelled": the run then ends with the three heading rows and no
    // totals.
    if (JCHeader.setFileOrder() != 0) return true;
    while (JCHeader.next() == 0) {
      // Asked before any job is left out, so a cancel is noticed and the report opened even while
      // the jobs read are not taken.
      if (!run.nextRecord()) return false;
      ++read;
      // Jobs left out count as read, since the share is of the whole table: 50 of 200 records give
      // 25. The test keeps an empty count from being divided by.
      if (jobs > 0) run.setProgress(static_cast<int>(read * 100 / jobs));
      // Tested ahead of takes(), so the note's number also includes undated jobs that the closed,
      // inactive or manager rule would have left out.
      if (JCH.BeginConstDate == 0) {
        figures_->countWithoutBeginDate();
        continue;
      }
      if (!takes(run, definition)) continue;
      figures_->add({vlt::clip(JCH.Classification.str()), vlt::clip(JCH.Category.str()), JCH.BeginConstDate,
                     JCH.CurrentContract});
    }
    // Index 5 is the sixth line. It is set between the walk and the printing, when the number is
    // final and the pages printRows fills can still show it.
    run.setDescriptionLine(5, noBeginDateNote(figures_->withoutBeginDate()));
    printRows(report, rows);
    return true;
  }

 private:
  // A closed job is judged by UNFINISHED, whatever its Active flag, because the second test asks
  // for open jobs. With SKIP 0 and UNFINISHED 1 a closed inactive job passes and an open inactive
  // one does not.
  static bool takes(ListingRun& run, const JCLimitsRecord& definition) {
    if (definition.UNFINISHED == 0 && JCH.Closed == 1) return false;
    if (definition.SKIP == 0 && JCH.Active == 0 && JCH.Closed == 0) return false;
    if (!run.restriction().restricted()) return true;
    const vlt::Result<bool> managed = managesJob(run.restriction().employee, JCH.JobID.str());
    // A failed lookup counts as "not managed", so the job is left out.
    return managed && *managed;
  }

  // One set of fields serves detail, total and grand total: `source` is asked for its row again
  // whenever a field prints. Each callback holds its own copy of `source`, as the parameter is
  // gone once this returns.
  void addFigures(Band& band, int y, std::function<const ClassTotalsRow&()> source) {
    const auto count = [source](bool current) {
      return [source, current] {
        return Value(vlt::Decimal(static_cast<std::int64_t>((current ? source().current : source().prior).jobs)));
      };
    };
    const auto volume = [source](bool current) {
      return [source, current] { return Value((current ? source().current : source().prior).volume); };
    };
    band.add(Control::field("cyNumber", {kFigureX[0], y, kCountWidth, kTotalsRow}, count(true), "n13", Align::Right));
    band.add(Control::field("cyVolume", {kFigureX[1], y, kVolumeWidth, kTotalsRow}, volume(true), "n-15.2B",
                            Align::Right));
    band.add(Control::field("pyNumber", {kFigureX[2], y, kCountWidth, kTotalsRow}, count(false), "n13", Align::Right));
    band.add(Control::field("pyVolume", {kFigureX[3], y, kVolumeWidth, kTotalsRow}, volume(false), "n-15.2B",
                            Align::Right));
  }

  // The order must match the column heads: current before prior, count before volume. Callers put
  // two cells in front, so the figures fall in the third to sixth columns.
  static std::vector<std::string> figureCells(const ClassTotalsRow& row) {
    return {plainCount(row.current.jobs), plainNumber(row.current.volume), plainCount(row.prior.jobs),
            plainNumber(row.prior.volume)};
  }

  // Takes category_ as it stands, so it must run before the next category's title is stored. The
  // sums are cleared last because the band's callbacks and the cells read them first.
  void printTotal(vlt::report::Report& report, std::vector<std::string>& rows) {
    report.print("CATEGORYTOTAL");
    std::vector<std::string> cells{"", "Total " + category_};
    for (std::string& cell : figureCells(subtotal_)) cells.push_back(std::move(cell));
    rows.push_back(exportRow(cells));
    rows.emplace_back();
    subtotal_ = {};
  }

  // Counts on rows grouped by category: one that came back later would get a second heading and
  // total.
  void printRows(vlt::report::Report& report, std::vector<std::string>& rows) {
    const FiscalYears& years = figures_->years();
    std::optional<std::string> current;
    for (const ClassTotalsRow& row : figures_->rows()) {
      // `current` starts empty, and an empty optional differs from any string, so even a blank
      // first category gets its heading, with no total ahead of it. Categories A, A, B give
      // heading A, two lines, total A, heading B, one line.
      if (row.category != current) {
        if (current) printTotal(report, rows);
        category_ = categoryTitle(row.category);
        report.print("CATEGORYHDR");
        rows.push_back(exportRow({category_, "", years.currentTitle, "", years.priorTitle}));
        rows.push_back("\t\tNumber of Jobs\tDollar Volume\tNumber of Jobs\tDollar Volume");
        current = row.category;
      }
      caption_ = row.classification.empty() ? "No Classification Assigned" : row.classification;
      // Copied before the print call, as the DETAIL callbacks read line_ and not `row`.
      line_ = row;
      report.print("DETAIL");
      std::vector<std::string> cells{"", caption_};
      for (std::string& cell : figureCells(row)) cells.push_back(std::move(cell));
      rows.push_back(exportRow(cells));
      // Both sums grow from the same row. Classes with 2 and 3 current jobs in one category and 4
      // in the next give subtotals of 5 and 4 and a grand total of 9.
      for (ClassTotalsRow* sum : {&subtotal_, &grand_}) {
        sum->current += row.current;
        sum->prior += row.prior;
      }
    }
    // No later row triggers the last category's total, so it is printed here. Without any rows
    // category_ is still empty and the caption is just "Total ".
    printTotal(report, rows);
    report.print("GRANDTOTAL");
    std::vector<std::string> cells{"", "Grand Total"};
    for (std::string& cell : figureCells(grand_)) cells.push_back(std::move(cell));
    rows.push_back(exportRow(cells));
  }

  std::optional<ClassTotals> figures_;
  std::string category_;  // the title of the category printing
  std::string caption_;   // the classification printing
  ClassTotalsRow line_, subtotal_, grand_;
};

}  // namespace

std::unique_ptr<ListingReportBody> totalsByClassBody() { return std::make_unique<TotalsByClass>(); }

// Each call makes a new body that lives until runListingReport returns, so no sums carry over from
// an earlier run.
void PrintJobTotalsByClass() { runListingReport(*totalsByClassBody()); }

vlt::Result<std::filesystem::path> printJobTotalsByClassToPdf(std::uint32_t limitId, const std::filesystem::path& pdf) {
  return printListingToPdf(limitId, kJobTotalsByClass, pdf, &PrintJobTotalsByClass);
}

}  // namespace vltjc
