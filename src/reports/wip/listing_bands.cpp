/*
 * Lays out the listing's page and bands and turns a line's figures into printed rows and export
 * rows. The controls hold callbacks that read the caller's ListingView and WipRunState as a band
 * prints, so both must outlive the report, and the caller fills the view before printing.
 * listingRowValues alone decides which figure stands in which column; bands and export both draw
 * on it, which keeps them alike. Bands are added first; showListingBalance then finds them by name
 * and hides one of the two controls sharing the last column.
 */
#include "reports/wip/listing_bands.h"

#include <fmt/format.h>

#include "frame/description_footer.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "reportdefs/definition_report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

namespace {

// Positions and sizes count thousandths of an inch: the 7500 body is 7.5 inches, a row 1/8 inch.
constexpr int kListingRow = 125;
constexpr int kListingText = 150;
constexpr int kListingBody = 7500;
// These four index both ListingRowValues and kStandardColumns. Moving a column means changing them
// together with the plain indexes in listingRowValues, kCustomColumns and listingExportRow.
constexpr std::size_t kDifferenceColumn = 10;
constexpr std::size_t kPercentColumn = 11;
constexpr std::size_t kHoursColumn = 3;
constexpr std::size_t kBurdenColumn = 8;
constexpr std::string_view kAmountPicture = "n-18_.2";
constexpr std::string_view kHoursPicture = "n-10_.2";
constexpr std::string_view kPercentPicture = "n-9.1~%~";

// The name becomes the end of a control's name, as in "Actual.PERCENT", and showListingBalance
// matches on it. An empty heading means addPageHeader supplies the text.
struct ListingColumn {
  std::string_view name;
  std::string_view heading;
  int x;
  int width;
};

// The standard listing's columns, in the order of ListingRowValues.
constexpr std::array<ListingColumn, kListingColumns> kStandardColumns{{
    {"CONTRACT", "Contract/Billed", 420, 700},
    {"RECEIVED", "Received", 1120, 680},
    {"LABOR", "Labor", 1800, 680},
    {"HOURS", "Hours", 2480, 520},
    {"MATERIAL", "Materials", 3000, 680},
    {"SUBCONTRACT", "Subcontracts", 3680, 680},
    {"EQUIPMENT", "Equipment", 4360, 640},
    {"GENERAL", "General", 5000, 640},
    {"BURDEN", "", 5640, 620},
    {"TOTAL", "Cost Totals", 6260, 660},
    // One of the last two shows (the percent or balance switch), in one place.
    {"DIFFERENCE", "", 6920, 580},
    {"PERCENT", "", 6920, 580},
}};

// The custom listing's columns: which of the standard values, and where.
struct CustomColumn {
  // Index into ListingRowValues, not the column's place in the custom listing.
  std::size_t value;
  ListingColumn column;
};
// Hours (3), equipment (6), burden (8) and difference (10) are left out. Cost Totals still takes
// value 9, which counts equipment and burden, so the columns shown need not add up to it.
constexpr std::array<CustomColumn, 8> kCustomColumns{{
    {0, {"CONTRACT", "Contract/Billed", 400, 900}},
    {1, {"RECEIVED", "Received", 1330, 900}},
    {2, {"LABOR", "Labor", 2260, 880}},
    {4, {"MATERIAL", "Materials", 3170, 880}},
    {5, {"SUBCONTRACT", "Subcontracts", 4080, 880}},
    {7, {"GENERAL", "General", 4990, 880}},
    {9, {"TOTAL", "Cost Totals", 5900, 900}},
    {11, {"PERCENT", "Percent", 6830, 600}},
}};

// Goes by the value's index, so a figure has the same picture in both listings whatever its place
// on the page.
std::string_view columnPicture(std::size_t i) {
  if (i == kHoursColumn) return kHoursPicture;
  if (i == kPercentColumn) return kPercentPicture;
  return kAmountPicture;
}

// Keeps the names of two rows on one band apart: "Estimate.TOTAL" and "Actual.TOTAL".
std::string rowPrefix(ListingRow row) { return std::string(listingRowCaption(row)) + "."; }

// One row of figures on a band: its caption at the left, then the columns.
void addFigureRow(Band& band, ListingRow row, int y, const ListingView& view, bool custom) {
  const std::string prefix = rowPrefix(row);
  band.add(Control::text(prefix + "caption", {0, y, 420, kListingRow}, std::string(listingRowCaption(row))));
  // A column the row never fills has no control: an empty value would
  // print as 0.00.
  const ListingRowValues filled = listingRowValues(ListingFigures{}, row);
  // Which columns are filled depends on the row alone, never on the amounts, so blank figures can
  // answer it before there is a line. Estimate thus gets no RECEIVED or DIFFERENCE control, and
  // the period rows no PERCENT.
  const auto add = [&](std::size_t value, const ListingColumn& c) {
    if (!filled[value]) return;
    band.add(Control::field(
        prefix + std::string(c.name), {c.x, y, c.width, kListingRow},
        [&view, row, value] {
          // Worked afresh from the current line as each control prints, so the caller only has to
          // move view.line on; line must not be null by then.
          const std::optional<Decimal> v = listingRowValues(view.line->figures, row)[value];
          return v ? Value(*v) : Value(std::string());
        },
        columnPicture(value), Align::Right));
  };
  if (custom) {
    for (const CustomColumn& c : kCustomColumns) add(c.value, c.column);
    return;
  }
  // Difference and percent both land at x 6920 where the row fills both; showListingBalance must
  // run before printing to leave just one of them visible.
  for (std::size_t i = 0; i < kListingColumns; ++i) add(i, kStandardColumns[i]);
}

// Opens a class or closes it. The caption comes from view.line at print time, so line must already
// point to that class's line for the header as well as the footer.
Band captionBand(std::string name, int height, int y, std::string_view picture, const Font& font,
                 const ListingView& view) {
  Band band(std::move(name), height);
  band.add(Control::field(
               "caption", {0, y, 4500, kListingText}, [&view] { return Value(view.line->caption); }, picture)
               .withFont(font));
  return band;
}

// The column headings are fixed as text while the header is built, except the standard listing's
// last one, which is a field so that it can follow view.balance.
void addPageHeader(vlt::report::Report& report, const WipRunState& state, const ListingView& view,
                   const std::string& burdenName, bool custom) {
  const Font strong = bold(report.setup().font);
  Font title = strong;
  title.size = 12;
  Band header("HEADER", 900);
  header.add(Control::field(
                 "CompanyName", {0, 0, 5000, 200}, [&state] { return Value(state.companyName); }, "s40")
                 .withFont(strong));
  header.add(Control::field(
      "REPORTRUNDATE", {6604, 73, 896, kListingText}, [&state] { return Value(vlt::report::DateValue{state.runDate}); },
      "D1", Align::Right));
  header.add(Control::field(
      "REPORTRUNTIME", {6604, 208, 896, kListingText},
      [&state] { return Value(vlt::report::TimeValue{state.runTime}); }, "T3", Align::Right));
  header.add(Control::text("title", {0, 313, 5000, 250}, std::string(kWipListingTitle)).withFont(title));
  header.add(Control::line("rule1", {0, 729, kListingBody, 0}));
  header.add(Control::text("col.Job", {0, 740, 420, kListingText}, "Job").withFont(strong));
  // Takes the x and width of the figures below and the same right alignment, so a heading ends
  // where its figures end.
  const auto heading = [&](const ListingColumn& c, std::string text) {
    header.add(Control::text("col." + std::string(c.name), {c.x, 740, c.width, kListingText}, std::move(text))
                   .withFont(strong)
                   .withAlign(Align::Right));
  };
  if (custom) {
    for (const CustomColumn& c : kCustomColumns) heading(c.column, std::string(c.column.heading));
  } else {
    for (std::size_t i = 0; i < kListingColumns; ++i) {
      std::string text(kStandardColumns[i].heading);
      // The burden column is named by the caller; the name is cut to 10 characters for its narrow
      // column.
      if (i == kBurdenColumn) text = vlt::cut(burdenName, 10);
      // The two share one place, so a heading for each would print one over the other;
      // PERCENTPROMPT below stands for both.
      if (i == kPercentColumn || i == kDifferenceColumn) continue;
      heading(kStandardColumns[i], text);
    }
    // "Percent", or "Balance" over the difference column.
    header.add(Control::field(
                   "PERCENTPROMPT",
                   {kStandardColumns[kDifferenceColumn].x, 740, kListingBody - kStandardColumns[kDifferenceColumn].x,
                    kListingText},
                   [&view] { return Value(std::string(view.balance ? "Balance" : "Percent")); }, {}, Align::Right)
                   .withFont(strong));
  }
  header.add(Control::line("rule2", {0, 885, kListingBody, 0}));
  report.setPageHeader(std::move(header));
}

void addPageFooter(vlt::report::Report& report, const WipRunState& state) {
  report.setPageFooter(descriptionFooter(
      {.columns = {0, 2729, 5385},
       .columnWidth = 2600,
       .row = 156,
       .pageX = 3333,
       .messageX = 4562,
       .messageWidth = 2927},
      [&state](std::size_t i) { return state.description[i]; }, [&state] { return state.footerMessage; }));
}

// The job, class and grand total period rows are all built here. They form a band of their own,
// apart from Estimate and Actual, so they can be left out of a run without period figures. Three
// rows of 125 and 20 spare make a height of 395.
Band periodBand(std::string name, const ListingView& view) {
  Band band(std::move(name), 3 * kListingRow + 20);
  addFigureRow(band, ListingRow::Month, 0, view, false);
  addFigureRow(band, ListingRow::Year, kListingRow, view, false);
  addFigureRow(band, ListingRow::Prior, 2 * kListingRow, view, false);
  return band;
}

// The only band that reads view.line->job, so a job line must have its job set, while class and
// total lines print without one.
Band detailBand(const ListingView& view, bool custom, const Font& strong) {
  Band detail("DETAIL1", 52 + kListingText + 2 * kListingRow + 20);
  detail.add(Control::field(
                 "JOBNAMESTRING", {0, 52, kListingBody, kListingText},
                 [&view] { return Value(view.line->job->title()); }, "s100")
                 .withFont(strong));
  addFigureRow(detail, ListingRow::Estimate, 177, view, custom);
  addFigureRow(detail, ListingRow::Actual, 302, view, custom);
  return detail;
}

// Repeats the class caption over the class's own sums; its percents are worked from those sums,
// not from the jobs' percents.
Band classFooterBand(const ListingView& view, bool custom, const Font& strong) {
  Band footer = captionBand("CLASSFTR", 460, 31, custom ? "s30" : "s40", strong, view);
  footer.add(Control::line("rule", {0, 156, kListingBody, 0}));
  addFigureRow(footer, ListingRow::Estimate, 187, view, custom);
  addFigureRow(footer, ListingRow::Actual, 312, view, custom);
  return footer;
}

// The caption is fixed, so the line's own caption is not read; view.line must point to the grand
// sums when this band prints.
Band totalsBand(const ListingView& view, bool custom, const Font& strong) {
  Band totals("TOTALS", 480);
  totals.add(Control::text("caption", {0, 31, 3000, kListingText}, "Grand Totals").withFont(strong));
  totals.add(Control::line("rule", {0, 167, kListingBody, 0}));
  addFigureRow(totals, ListingRow::Estimate, 208, view, custom);
  addFigureRow(totals, ListingRow::Actual, 333, view, custom);
  return totals;
}

// Three lines of two prompt and amount pairs: the contract runs down the left from original
// through approved to current, with pending, rejected and internal changes on the right.
Band changeOrderBand(const ListingView& view) {
  Band band("CHANGEORDERDETAIL", 3 * 135 + 20);
  // Holds callbacks rather than values, because counts and totals differ from job to job while the
  // band is built once.
  struct Pair {
    int y;
    std::function<std::string()> leftPrompt;
    std::function<Decimal()> leftAmount;
    std::function<std::string()> rightPrompt;
    std::function<Decimal()> rightAmount;
  };
  // A reference to the view's member, not a copy: the callbacks capturing it go on reading the
  // view after this function returns. A local copy would be gone by the time they run.
  const ChangeOrderStatusTotals& co = view.changeOrders;
  const std::array<Pair, 3> pairs{{
      {0, [] { return std::string("Original Contract:"); }, [&view] { return view.originalContract; },
       [&co] { return changeOrderPrompt(co.pending.count, "Pending"); }, [&co] { return co.pending.total.value(); }},
      {135, [&co] { return changeOrderPrompt(co.approved.count, "Approved"); },
       [&co] { return co.approved.total.value(); }, [&co] { return changeOrderPrompt(co.rejected.count, "Rejected"); },
       [&co] { return co.rejected.total.value(); }},
      {271, [] { return std::string("Current Contract:"); }, [&view] { return view.currentContract; },
       [&co] { return changeOrderPrompt(co.internal.count, "Internal"); }, [&co] { return co.internal.total.value(); }},
  }};
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Pair& p = pairs[i];
    const std::string n = std::to_string(i);
    // The callback is copied into the control, since pairs ends with this function.
    band.add(
        Control::field("leftPrompt" + n, {344, p.y, 1083, kListingRow}, [f = p.leftPrompt] { return Value(f()); }));
    band.add(Control::field(
        "leftAmount" + n, {1167, p.y, 1300, kListingRow}, [f = p.leftAmount] { return Value(f()); }, kAmountPicture,
        Align::Right));
    band.add(
        Control::field("rightPrompt" + n, {2552, p.y, 1115, kListingRow}, [f = p.rightPrompt] { return Value(f()); }));
    band.add(Control::field(
        "rightAmount" + n, {3438, p.y, 1300, kListingRow}, [f = p.rightAmount] { return Value(f()); }, kAmountPicture,
        Align::Right));
  }
  return band;
}

// Prints the single note held in view.note; for several notes the caller replaces it and prints
// the band again.
Band noteBand(const ListingView& view) {
  Band band("NOTEDETAIL", kListingText);
  band.add(Control::field(
      "NOTE:Date", {100, 0, 480, kListingText}, [&view] { return Value(vlt::report::DateValue{view.note.Date}); },
      "d1b"));
  band.add(Control::field(
      "NOTE:Heading", {604, 0, 1300, kListingText}, [&view] { return Value(view.note.Heading.str()); }, "s20"));
  band.add(
      Control::textBox("NOTE:Note", {1927, 0, 5094, kListingText}, [&view] { return Value(view.note.Note.str()); }));
  return band;
}

// Export amounts have their own picture, apart from the printed one. If formatting yields no
// value, a run of # marks fills the cell, so the row keeps its columns.
std::string fullAmount(const Decimal& value) { return vlt::formatNumber(value, "n-15.2").valueOr("###############"); }
std::string fullPercent(const Decimal& value) { return vlt::formatNumber(value, "n-7.1~%~").valueOr("########"); }

}  // namespace

// Also the first part of the control names and the first cell of an export row, so changing a
// caption changes all three.
std::string_view listingRowCaption(ListingRow row) {
  switch (row) {
    case ListingRow::Estimate: return "Estimate";
    case ListingRow::Actual: return "Actual";
    case ListingRow::Month: return "Month";
    case ListingRow::Year: return "Year";
    case ListingRow::Prior: return "Prior";
  }
  return {};
}

// Values a row does not set stay empty rather than zero; the bands then make no control and the
// export leaves the cell blank.
ListingRowValues listingRowValues(const ListingFigures& f, ListingRow row) {
  ListingRowValues v;
  // Labor goes to 2 and its hours to 3, so the other types shift by one: material (t = 1) goes to
  // 4 and burden (t = 5) to 8.
  const auto types = [&v](const std::array<Decimal, kListingCostTypes>& amounts, const Decimal& hours) {
    v[2] = amounts[0];
    v[3] = hours;
    for (std::size_t t = 1; t < kListingCostTypes; ++t) v[3 + t] = amounts[t];
  };
  switch (row) {
    case ListingRow::Estimate:
      v[0] = f.contract;
      types(f.budget, f.hoursBudget);
      v[9] = f.totalBudget();
      v[kPercentColumn] = f.estimatedPercent();
      return v;
    case ListingRow::Actual:
      v[0] = f.billed;
      v[1] = f.received;
      types(f.cost, f.hours);
      // The stored total, not the sum of the six types, which may be less when a cost has no
      // listed type. The period rows below have no stored total and add up their types.
      v[9] = f.totalCost;
      v[kDifferenceColumn] = f.difference();
      v[kPercentColumn] = f.actualPercent();
      return v;
    case ListingRow::Month:
    case ListingRow::Year:
    case ListingRow::Prior: {
      const ListingPeriodFigures& p = row == ListingRow::Month ? f.month : row == ListingRow::Year ? f.year : f.prior;
      v[0] = p.billed;
      v[1] = p.received;
      types(p.cost, p.hours);
      v[9] = p.total();
      v[kDifferenceColumn] = p.difference();
      return v;
    }
  }
  return v;
}

// Starts out portrait; a landscape run also needs fitListingLandscape.
vlt::report::ReportSetup listingReportSetup(std::string title) {
  return wipPageSetup(std::move(title), vlt::report::Orientation::Portrait, 500, 8);
}

// The burden name is read only while the header is built, so it need not outlive this call, unlike
// state and view.
void addListingBands(vlt::report::Report& report, const WipRunState& state, const ListingView& view,
                     const std::string& burdenName) {
  // Bold is derived from the report's own font, so the report must have its setup before bands are
  // added.
  const Font strong = bold(report.setup().font);
  addPageHeader(report, state, view, burdenName, false);
  addPageFooter(report, state);
  report.addBand(captionBand("CLASSHDR", 230, 52, "s40", strong, view));
  report.addBand(detailBand(view, false, strong));
  report.addBand(periodBand("DETAIL2", view));
  report.addBand(changeOrderBand(view));
  report.addBand(noteBand(view));
  report.addBand(classFooterBand(view, false, strong));
  report.addBand(periodBand("CLASSFTR2", view));
  report.addBand(totalsBand(view, false, strong));
  report.addBand(periodBand("TOTALS2", view));
}

// Has no period, change order or note bands, so a caller must not count on finding them. The
// burden name is passed empty because the custom header never reads it.
void addCustomListingBands(vlt::report::Report& report, const WipRunState& state, const ListingView& view) {
  const Font strong = bold(report.setup().font);
  addPageHeader(report, state, view, {}, true);
  addPageFooter(report, state);
  report.addBand(captionBand("CLASSHDR", 230, 52, "s20", strong, view));
  report.addBand(detailBand(view, true, strong));
  report.addBand(classFooterBand(view, true, strong));
  report.addBand(totalsBand(view, true, strong));
}

// Sets both controls each time, so it can be called again with either value. It changes the bands
// alone: the heading follows view.balance and the export its own argument, and the caller must
// keep all three equal.
void showListingBalance(vlt::report::Report& report, bool balance) {
  for (const std::string_view name : {"DETAIL1", "DETAIL2", "CLASSFTR", "CLASSFTR2", "TOTALS", "TOTALS2"}) {
    vlt::report::Band* band = report.find(name);
    // The custom listing lacks the period bands, so a name not found is passed over.
    if (band == nullptr) continue;
    for (Control& control : band->controls()) {
      // Estimate has no difference, so with the balance on its last column prints blank; with
      // percents on, the same goes for the period rows.
      if (control.name().ends_with(".DIFFERENCE")) control.hidden = !balance;
      if (control.name().ends_with(".PERCENT")) control.hidden = balance;
    }
  }
}

void fitListingLandscape(vlt::report::Report& report) { fitLandscape(report, kAnalysisFrame.landscapeFactor); }

std::string changeOrderPrompt(int count, std::string_view status) {
  if (count == 0) return fmt::format("{} Changes:", status);
  if (count == 1) return fmt::format("1 {} Change:", status);
  return fmt::format("{} {} Changes:", count, status);
}

// The twelve heading cells match listingExportRow: the caption, values 0 to 9, then the switched
// column. The burden name is not cut to 10 characters as it is in print.
void addListingExportHeading(const WipRunState& state, bool balance, const std::string& burdenName,
                             std::vector<std::string>& rows) {
  rows.push_back(state.companyName);
  rows.emplace_back(kWipListingTitle);
  rows.emplace_back();
  rows.push_back(
      exportRow({"Job", "Contract/Billed", "Received", "Labor", "Hours", "Materials", "Subcontracts", "Equipment",
                 "General", vlt::clip(burdenName), "Cost Totals", balance ? "Balance" : "Percent"}));
}

std::string listingExportRow(const ListingFigures& figures, ListingRow row, bool balance) {
  const ListingRowValues v = listingRowValues(figures, row);
  std::string line(listingRowCaption(row));
  // The tab is written even for an empty value, so later cells stay under their headings:
  // Estimate, with no received amount, has two tabs in a row there.
  for (std::size_t i = 0; i <= 9; ++i) line += "\t" + (v[i] ? fullAmount(*v[i]) : std::string());
  const std::optional<Decimal>& end = balance ? v[kDifferenceColumn] : v[kPercentColumn];
  // An empty last value adds no tab, so an Estimate row with the balance on ends after its cost
  // total.
  if (end) line += "\t" + (balance ? fullAmount(*end) : fullPercent(*end));
  return line;
}

// The captions are fixed and leave out the counts that changeOrderPrompt prints. The empty first
// cell keeps them clear of the Job column.
void addChangeOrderExport(const ListingView& view, std::vector<std::string>& rows) {
  const ChangeOrderStatusTotals& co = view.changeOrders;
  const auto row = [&rows](std::string_view left, const Decimal& a, std::string_view right, const Decimal& b) {
    rows.push_back(exportRow({"", left, fullAmount(a), right, fullAmount(b), ""}));
  };
  row("Original Contract:", view.originalContract, "Pending Changes:", co.pending.total);
  row("Approved Changes:", co.approved.total, "Rejected Changes:", co.rejected.total);
  row("Current Contract:", view.currentContract, "Internal Changes:", co.internal.total);
}

// A date that cannot be formatted leaves its cell empty and the note is still exported.
std::string listingNoteExport(const vlt::tables::NotesRecord& note) {
  const std::string date = vlt::formatDate(note.Date, "d1b").valueOr("");
  return exportRow({exportText(vlt::left(date)), exportText(note.Heading.str()), "", exportText(note.Note.str())});
}

}  // namespace vltjc
