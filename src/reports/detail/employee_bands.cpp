// Positions are thousandths of an inch from the left margin, as in the
// detail listing's bands.
#include "reports/detail/employee_bands.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <tuple>

#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"

namespace vltjc::detail_listing {

namespace {

// The height of one text line, about 12 points, which gives six lines to the inch. Bands that also
// hold a rule add 20 to it.
constexpr int kLine = 167;
constexpr int kFigureWidth = 1000;

// Fixed text, set when the band is built; whatever changes from row to row goes through shows() or
// figure() instead.
Control words(std::string name, int x, int width, std::string text, int y = 0) {
  return Control::text(std::move(name), {x, y, width, kLine}, std::move(text));
}

// Takes a function rather than a text, so the control can ask for the value current at that
// moment.
Control shows(std::string name, int x, int width, std::function<std::string()> value, int y = 0) {
  return Control::field(std::move(name), {x, y, width, kLine}, [value = std::move(value)] { return Value(value()); });
}

// Right alignment makes x plus width the edge the digits line up on, so columns are matched by
// that sum. There is no y parameter: a figure that stands lower is moved through its rect
// afterwards.
Control figure(std::string name, int x, int width, std::function<Decimal()> value, std::string_view picture) {
  return Control::field(
      std::move(name), {x, 0, width, kLine}, [value = std::move(value)] { return Value(value()); }, picture,
      Align::Right);
}

void addEmployeePageHeader(Report& report, const EmployeePrintState& s) {
  const Font strong = bold(report.setup().font);
  Band header("HEADER", 1040);
  addListingTitles(header, report.setup().font, s, 6896);
  // Each entry is text, x and y. The captions at 729 stand above those at 833, as "Reference" over
  // "Number" and "Fiscal" over "Period".
  const std::initializer_list<std::tuple<const char*, int, int>> captions{
      {"Control", 21, 729},   {"Reference", 573, 729},        {"Fiscal", 1479, 729},
      {"Account", 0, 833},    {"Number", 625, 833},           {"Date", 1250, 833},
      {"Period", 1469, 833},  {"Journal ID", 1750, 833},      {"Distribution", 2531, 833},
      {"Transaction Description", 4208, 833}, {"Quantity", 5542, 833}, {"Units", 5948, 833}};
  // Names run from caption1 to caption12 in list order, so a caption inserted midway renames those
  // after it.
  int n = 0;
  for (const auto& [text, x, y] : captions) {
    // A caption ends before the next one of its row starts ("Period" before
    // "Journal ID"), printing smaller when it must.
    int width = 1200;
    // Taking the minimum over the captions further right in the same row finds the nearest one
    // whatever the list order: "Account" at 0 with "Number" at 625 gets 605, and "Units", with
    // none to its right, keeps 1200.
    for (const auto& [otherText, otherX, otherY] : captions)
      if (otherY == y && otherX > x) width = std::min(width, otherX - x - 20);
    header.add(words("caption" + std::to_string(++n), x, width, text, y).withFont(strong));
  }
  // This caption comes from the state and not from the list above, so its wording can differ
  // between runs.
  header.add(shows("TRANSACTIONAMOUNT", 6563, 1100, [&s] { return s.transactionAmount; }, 833).withFont(strong));
  header.add(Control::line("rule", {0, 990, 7542, 0}));
  report.setPageHeader(std::move(header));
}

// Builds one transaction band under the given name. Both variants share these columns, so a column
// moved here moves in each of them.
void addLineBand(Report& report, const EmployeePrintState& s, const char* name, bool withAmount) {
  Band band(name, kLine);
  band.add(shows("ACCOUNTNUMBER", 0, 290, [&s] { return s.line.ACCOUNTNUMBER.str(); }));
  // Widened to 64 bits first, since an unsigned 32-bit ID can exceed what a signed 32-bit number
  // holds.
  band.add(figure("RECORDID", 292, 700, [&s] { return Decimal(static_cast<std::int64_t>(s.line.RECORDID)); }, "n13_"));
  band.add(Control::field("TRANSDATE", {1021, 0, 410, kLine},
                          [&s] { return Value(vlt::report::DateValue{s.line.TRANSDATE}); }, "d1"));
  band.add(shows("FISCALPERIODLABEL", 1438, 300, [&s] { return s.line.FISCALPERIODLABEL.str(); }));
  band.add(shows("JOURNALSTRING", 1750, 770, [&s] { return s.line.JOURNALSTRING.str(); }));
  band.add(shows("CODEWITHDESC", 2531, 1646, [&s] { return s.codeWithDesc; }));
  // This and the distribution column read texts the printer composes in the state, not fields of
  // the line, so both must be set for each line before its band prints.
  band.add(shows("DESCRIPTION", 4208, 1300, [&s] { return s.ledgerDescription; }));
  // The digits end at 4958 + 950 = 5908, 40 short of the unit column at 5948.
  band.add(figure("SUBSIDIARYQUANTITY", 4958, 950, [&s] { return s.line.SUBSIDIARYQUANTITY.value(); }, "n-18_.2B"));
  band.add(shows("SUBSIDIARYUNIT", 5948, 580, [&s] { return s.line.SUBSIDIARYUNIT.str(); }));
  // The amounts end at 6542 + 1000 = 7542, exactly where the page header's rule ends.
  if (withAmount) band.add(figure("AMOUNT", 6542, kFigureWidth, [&s] { return s.line.AMOUNT.value(); }, "n-18_.2"));
  report.addBand(std::move(band));
}

// Each pass builds an employee total, a summary line and a job footer, first with amounts and then
// without. The two variants differ in name, so the printer chooses by band name and no control has
// to be hidden.
void addTotalBands(Report& report, const EmployeePrintState& s) {
  for (const bool withAmount : {true, false}) {
    Band total(withAmount ? "EMPTOTAL" : "EMPTOTALNOAMOUNT", kLine + 20);
    total.add(Control::line("hoursRule", {5333, 0, 573, 0}));
    total.add(shows("EMPTOTALSTRING", 3594, 1350, [&s] { return s.totalText; }, 20));
    Control hours = figure("EMPTOTALHOURS", 4958, 950, [&s] { return s.totalHours; }, "n-18_.2");
    // Lowered to stand below the rule at the band's top and level with the total's text. This has
    // to come before the control is moved into the band.
    hours.rect.y = 20;
    total.add(std::move(hours));
    if (withAmount) {
      total.add(Control::line("amountRule", {6906, 0, 573, 0}));
      Control amount = figure("EMPTOTALAMOUNT", 6542, kFigureWidth, [&s] { return s.totalAmount; }, "n-18_.2");
      amount.rect.y = 20;
      total.add(std::move(amount));
    }
    report.addBand(std::move(total));

    // Shows the same totals as the band above, but on a single line without rules. The text box
    // ends at 3323 + 1620 = 4943, just before the hours start at 4958.
    Band summary(withAmount ? "SUMMARY" : "SUMMARY:NOAMOUNTS", kLine);
    summary.add(shows("EMPTOTALSTRING", 3323, 1620, [&s] { return s.totalText; }));
    summary.add(figure("EMPTOTALHOURS", 4958, 950, [&s] { return s.totalHours; }, "n-18_.2"));
    summary.add(words("SUMMARYUNIT", 5948, 580, "Hours"));
    if (withAmount) summary.add(figure("EMPTOTALAMOUNT", 6542, kFigureWidth, [&s] { return s.totalAmount; }, "n-18_.2"));
    report.addBand(std::move(summary));

    // These figures come from the job row and the per-unit values in the state, not from the
    // employee totals, so the job must still be the current one when its footer prints.
    Band footer(withAmount ? "GLT:JOBID:FTR" : "GLT:JOBID:FTR:NOAMOUNTS", kLine);
    footer.add(shows("EQUIPMENTITEMS", 0, 1200, [&s] { return s.equipmentItems; }));
    footer.add(figure("EQTOTAL", 1250, 600, [&s] { return Decimal(static_cast<std::int64_t>(s.job.EQTOTAL)); }, "n13_b"));
    footer.add(shows("DOLLARPERUNIT", 2300, 600, [&s] { return s.dollarPerUnit; }));
    footer.add(figure("JOBAMOUNTPERUNIT", 2917, 1000, [&s] { return s.jobAmountPerUnit; }, "n-18_.2B"));
    footer.add(words("quantityCaption", 4365 - 400, 729, "Quantity Total:"));
    footer.add(figure("SUBSIDIARYQUANTITY", 4958, 950, [&s] { return s.job.SUBSIDIARYQUANTITY.value(); }, "n-18_.2B"));
    // Narrower than the unit column of the lines: 5948 + 320 = 6268 ends just before the cost
    // caption at 6271.
    footer.add(shows("SUMMARYUNIT", 5948, 320, [&s] { return s.summaryUnit; }));
    if (withAmount) {
      footer.add(words("costCaption", 6271, 600, "Cost Total:"));
      footer.add(figure("AMOUNT", 6542, kFigureWidth, [&s] { return s.job.AMOUNT.value(); }, "n-18_.2"));
    }
    report.addBand(std::move(footer));
  }
}

}  // namespace

// Adds every band of the listing to the report. The controls keep a reference to the state, not a
// copy: the printer changes that one object between bands, and it must outlive the report's use of
// them.
void addEmployeeListingBands(Report& report, const EmployeePrintState& state) {
  const EmployeePrintState& s = state;
  addEmployeePageHeader(report, s);
  addListingPageFooter(report, s);
  const Font strong = bold(report.setup().font);

  // The rule lies at 177, below the text line, so the band needs the extra 20 to contain it.
  Band job("GLT:JOBID:HDR", kLine + 20);
  job.add(shows("JOBID", 0, 760, [&s] { return s.job.JOBID.str(); }).withFont(strong));
  job.add(shows("JOBNAME", 771, 3500, [&s] { return s.job.JOBNAME.str(); }).withFont(strong));
  job.add(Control::line("rule", {0, kLine + 10, 2354, 0}));
  report.addBand(std::move(job));

  Band employee("GLT:EMPLOYEE:HDR", kLine + 20);
  // The heading is a ready-made text, so lines without an employee can use this same band under a
  // wording of their own.
  employee.add(shows("HEADING", 0, 4000, [&s] { return s.heading; }));
  employee.add(Control::line("rule", {0, kLine + 10, 2354, 0}));
  report.addBand(std::move(employee));

  addLineBand(report, s, "DETAILBAND", true);
  addLineBand(report, s, "NOAMOUNTS", false);
  addTotalBands(report, s);
  // The receipts and the billing stand in this listing's own columns, the
  // receipts' amounts under the transaction amounts; the billing shows no
  // contract amount.
  addSharedListingBands(report, s,
                        {.headingX = 3667, .headingRuleY = 146, .headingRuleLength = 7600,
                         .codeRuleY = 125, .codeRuleLength = 2354, .codeFieldsY = 0,
                         .account = 0, .recordId = 635, .date = 1396, .period = 1885, .journal = 2271,
                         .description = 3156, .amount = 6542, .amountWidth = kFigureWidth,
                         .codeTotalCaption = 5875, .codeTotalRuleX = 5885, .codeTotalRuleLength = 1594,
                         .jobTotalCaption = 5948,
                         .summaryDescription = 781, .summaryCaption = 3156},
                        {.contract = false, .billingCaption = -188, .billingCaptionWidth = 1979, .billed = 1688,
                         .costCaption = 3333, .cost = 3677, .profitCaption = 5458, .profit = 5906,
                         .percentCaption = -188, .percentCaptionWidth = 1979, .percent = 1771, .basis = 2438});
}

}  // namespace vltjc::detail_listing
