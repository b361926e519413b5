// Positions are thousandths of an inch from the body's left edge, 5/8 inch
// from the sheet's.
#include "reports/detail/daily_bands.h"

#include <functional>
#include <initializer_list>
#include <utility>

#include "frame/description_footer.h"
#include "reportdefs/definition_report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"
#include "reports/detail/listing_bands.h"

namespace vltjc::detail_listing {

namespace {

constexpr int kDailyRow = 167;
constexpr int kDailyFigure = 1005;  // every figure column's width, its right edge 1005 past its left
// Leaves room for the rule above the figures in a total band, whose height is therefore 167 + 31 =
// 198.
constexpr int kDailyTotalsY = 31;
constexpr int kDailyRuleX = 2271;
constexpr int kDailyRuleLength = 5200;
constexpr int kDailyShortRule = 708;

// The value function is kept in the control and called when the field is read, so what prints is
// the state at that moment and not at the time the band was built.
Control dailyText(std::string name, int x, int y, int width, std::function<std::string()> value) {
  return Control::field(std::move(name), {x, y, width, kDailyRow}, [value = std::move(value)] { return Value(value()); });
}

Control dailyFigure(std::string name, int x, int y, std::function<Decimal()> value, std::string_view picture) {
  return Control::field(
      std::move(name), {x, y, kDailyFigure, kDailyRow}, [value = std::move(value)] { return Value(value()); }, picture,
      Align::Right);
}

// The amount columns, left edges, by the names the detail row and the total
// bands share.
struct DailyAmountColumn {
  const char* name;
  int x;
};
// Left edges stand 625 apart while each figure box is 1005 wide, so neighbouring boxes overlap by
// 380 and right alignment keeps the columns apart: LABOR ends at 3734, MATERIAL at 4359.
constexpr DailyAmountColumn kDailyAmountColumns[] = {{"LABOR", 2729},     {"MATERIAL", 3354}, {"SUBCONTRACT", 3979},
                                           {"EQUIPMENT", 4604}, {"GENERAL", 5229},  {"OTHER", 5854},
                                           {"AMOUNT", 6479}};
// These are names of controls in the page header, not only their text: hideDailyAmounts looks each
// one up, so a renamed caption must be renamed here too. UDCOSTTYPE heads the OTHER column.
constexpr const char* kDailyAmountCaptions[] = {"Labor", "Material", "Subcontract", "Equipment", "General", "UDCOSTTYPE",
                                           "Total Cost"};

// A name that matches none of the six falls through to AMOUNT, so a misspelt column would print
// the row's total and not fail.
Decimal dailyRowAmount(const LineRow& row, std::string_view column) {
  if (column == "LABOR") return row.LABOR;
  if (column == "MATERIAL") return row.MATERIAL;
  if (column == "SUBCONTRACT") return row.SUBCONTRACT;
  if (column == "EQUIPMENT") return row.EQUIPMENT;
  if (column == "GENERAL") return row.GENERAL;
  if (column == "OTHER") return row.OTHER;
  return row.AMOUNT;
}

// Follows the same names as dailyRowAmount; a column added to kDailyAmountColumns needs a case in
// both.
Decimal dailyTotalAmount(const DailyTotals& totals, std::string_view column) {
  if (column == "LABOR") return totals.labor;
  if (column == "MATERIAL") return totals.material;
  if (column == "SUBCONTRACT") return totals.subcontract;
  if (column == "EQUIPMENT") return totals.equipment;
  if (column == "GENERAL") return totals.general;
  if (column == "OTHER") return totals.other;
  return totals.total;
}

void addDailyPageHeader(Report& report, const DailyPrintState& s) {
  const Font strong = bold(report.setup().font);
  Band header("HEADER", 1250);
  header.add(dailyText("COMPANYNAME", 0, 0, 6000, [&s] { return s.companyName; }).withFont(strong));
  header.add(Control::field("REPORTRUNDATE", {5823, 73, 1000, 135},
                            [&s] { return Value(vlt::report::DateValue{s.runDate}); }, "D1", Align::Right));
  header.add(Control::field("REPORTRUNTIME", {6281, 208, 542, 135},
                            [&s] { return Value(vlt::report::TimeValue{s.runTime}); }, "T3", Align::Right));
  header.add(dailyText("REPORTTITLE", 0, 313, 4000, [&s] { return s.reportTitle; }).withFont(strong));
  header.add(dailyText("JOBNAMENUMBER", 0, 740, 7000, [&s] { return s.jobLine; }).withFont(strong));
  header.add(Control::text("unitsCaption", {2167, 937, 833, kDailyRow}, "Units").withAlign(Align::Center));
  const std::initializer_list<std::tuple<const char*, int, const char*>> captions{
      {"codeCaption", 0, "Cost Code"},         {"descriptionCaption", 594, "Description"},
      {"overtimeCaption", 2167, "Ovt Hrs"},    {"regularCaption", 2625, "Reg Hrs"},
      {"Labor", 3208, "Labor"},                {"Material", 3781, "Material"},
      {"Subcontract", 4323, "Subcontract"},    {"Equipment", 4979, "Equipment"},
      {"General", 5656, "General"},            {"Total Cost", 6854, "Total Cost"}};
  for (const auto& [name, x, text] : captions)
    header.add(Control::text(name, {x, 1073, 600, kDailyRow}, text).withFont(strong));
  // Added apart from the loop because its text comes from the state; only ten characters are kept,
  // so Manufacturing prints as Manufactur.
  header.add(Control::field("UDCOSTTYPE", {6167, 1073, 600, kDailyRow},
                            [&s] { return Value(s.burdenCaption.substr(0, 10)); }, {}, Align::Center)
                 .withFont(strong));
  header.add(Control::line("rule", {0, 1229, 7417, 0}));
  report.setPageHeader(std::move(header));
}

void addDailyPageFooter(Report& report, const DailyPrintState& s) {
  report.setPageFooter(descriptionFooter(
      {.columns = {0, 2448, 4948}, .columnWidth = 2400, .row = 156, .pageX = 3552, .messageX = 4448,
       .messageWidth = 3031},
      [&s](std::size_t i) { return s.description[i].str(); }, [&s] { return s.footerMessage; }));
}

void addDailyDetailBand(Report& report, const DailyPrintState& s) {
  Band detail("DAILYDETAIL", kDailyRow);
  detail.add(dailyText("CODETYPEGROUP", 0, 0, 583, [&s] { return s.row.CODETYPEGROUP.str(); }));
  // The description stops short of the overtime figures rather than running under them.
  detail.add(dailyText("DESCRIPTION", 594, 0, 1640, [&s] { return s.row.DESCRIPTION.str(); }));
  detail.add(dailyFigure("SUBQTYOVTHOURS", 1573, 0, [&s] { return s.row.SUBQTYOVTHOURS.value(); }, "n-18_.2b"));
  detail.add(dailyFigure("SUBSIDIARYQUANTITY", 2104, 0, [&s] { return s.row.SUBSIDIARYQUANTITY.value(); }, "n-18_.2b"));
  for (const DailyAmountColumn& column : kDailyAmountColumns) {
    // Copied into the lambda below, because this string ends with each pass of the loop while the
    // control lives on.
    const std::string name = column.name;
    // Cost columns go blank at zero, but the row's total prints even then.
    detail.add(dailyFigure(name, column.x, 0, [&s, name] { return dailyRowAmount(s.row, name); },
                           name == "AMOUNT" ? "n-18_.2" : "n-18_.2b"));
  }
  report.addBand(std::move(detail));
}

// Holds totals by reference, so the object must outlive the report, and its sums can change
// between prints without the band being rebuilt. The amount controls carry the same names as in
// the detail row, which lets hideDailyAmounts treat the bands alike.
void addDailyTotalBand(Report& report, const char* name, std::function<std::string()> caption, const DailyTotals& totals) {
  Band band(name, kDailyRow + kDailyTotalsY);
  band.add(Control::line("rule", {kDailyRuleX, 0, kDailyRuleLength, 0}));
  band.add(dailyText("CAPTION", 1240, kDailyTotalsY, 1000, std::move(caption)));
  // Overtime goes blank at zero; quantity and the amounts below print their zeros.
  band.add(dailyFigure("OVERTIME", 1573, kDailyTotalsY, [&totals] { return totals.overtime; }, "n-18_.2b"));
  band.add(dailyFigure("QUANTITY", 2104, kDailyTotalsY, [&totals] { return totals.quantity; }, "n-18_.2"));
  for (const DailyAmountColumn& column : kDailyAmountColumns) {
    const std::string columnName = column.name;
    band.add(dailyFigure(columnName, column.x, kDailyTotalsY, [&totals, columnName] { return dailyTotalAmount(totals, columnName); },
                         "n-18_.2"));
  }
  report.addBand(std::move(band));
}

// "s20" of the caption: what does not fit is cut.
std::string firstTwenty(const std::string& text) { return text.substr(0, 20); }

}  // namespace

// The total adds the row's own AMOUNT, not the six cost columns, so it agrees with them only as
// far as the row does. Nothing here clears the sums; whoever owns a day's or job's totals must
// start them afresh.
void DailyTotals::add(const LineRow& row) {
  quantity += row.SUBSIDIARYQUANTITY.value();
  overtime += row.SUBQTYOVTHOURS.value();
  labor += row.LABOR.value();
  material += row.MATERIAL.value();
  subcontract += row.SUBCONTRACT.value();
  equipment += row.EQUIPMENT.value();
  general += row.GENERAL.value();
  other += row.OTHER.value();
  total += row.AMOUNT.value();
}

vlt::report::ReportSetup dailyListingSetup() { return listingPageSetup({625, 500, 198, 250}); }

// Must run before fitDailyListingToLandscape and hideDailyAmounts, which work on the bands made
// here. The fields hold a reference to state, which must stay in place for as long as the report
// can print.
void addDailyListingBands(Report& report, const DailyPrintState& state) {
  const DailyPrintState& s = state;
  addDailyPageHeader(report, s);
  addDailyPageFooter(report, s);

  Band day("DAILYHEADER", kDailyRow);
  // The heading's opening words, "Cost Detail for ", take 16 of the 30 characters and leave 14 for
  // the day.
  day.add(dailyText("HEADERDESCRIPTION", 0, 0, 2500, [&s] { return s.dayHeading.substr(0, 30); }).withFont(bold(report.setup().font)));
  report.addBand(std::move(day));
  addDailyDetailBand(report, s);

  Band notes("NOTES", kDailyRow);
  notes.add(Control::text("noteCaption", {552, 0, 300, kDailyRow}, "Note:"));
  notes.add(dailyText("USERID", 865, 0, 187, [&s] { return s.note.UserID.str(); }));
  notes.add(Control::field("Date", {1052, 0, 580, kDailyRow},
                           [&s] { return Value(vlt::report::DateValue{static_cast<std::int32_t>(s.note.Date)}); }, "d1b",
                           Align::Right));
  notes.add(dailyText("Heading", 1646, 0, 1150, [&s] { return firstTwenty(vlt::clip(s.note.Heading.str())); }));
  notes.add(Control::textBox("Note", {2833, 0, 2802, kDailyRow}, [&s] { return Value(s.note.Note.str()); }));
  report.addBand(std::move(notes));

  addDailyTotalBand(report, "DAILYTOTALS", [&s] { return firstTwenty(s.dayCaption); }, s.day);
  // The fixed words take 12 of the twenty characters, so a job ID longer than 8 loses the end of
  // the caption.
  addDailyTotalBand(report, "JOBTOTALS", [&s] { return firstTwenty(s.jobCaption); }, s.job);
  addDailyTotalBand(report, "GRANDTOTALS", [] { return std::string("Grand Totals:"); }, s.grand);

  report.addBand(Band("SPACE", kDailyRow));
}

// The factor works on the positions already there, so this belongs after the bands are built and
// is done once; at 1.2 a left edge of 1000 goes to 1200.
void fitDailyListingToLandscape(Report& report) { fitLandscape(report, kDailyListingFrame.landscapeFactor); }

void hideDailyAmounts(Report& report) {
  for (const char* band : {"DAILYDETAIL", "DAILYTOTALS", "JOBTOTALS", "GRANDTOTALS"}) {
    Band& found = report.band(band);
    for (const DailyAmountColumn& column : kDailyAmountColumns) found[column.name].hidden = true;
    // The detail row has no rule to shorten. Comparing through string_view tests the text, where
    // two char pointers would compare addresses.
    if (std::string_view(band) != "DAILYDETAIL") found["rule"].rect.width = kDailyShortRule;
  }
  Band& header = report.band("HEADER");
  for (const char* caption : kDailyAmountCaptions) header[caption].hidden = true;
  // Ends just past the quantity column, whose right edge is 2104 + 1005 = 3109.
  header["rule"].rect.width = 3115;
}

}  // namespace vltjc::detail_listing
