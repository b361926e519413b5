// Positions are thousandths of an inch from the left margin of a portrait
// letter page (half-inch margins at the left and top, a quarter inch at the
// right and bottom).
#include "reports/detail/listing_bands.h"

#include <functional>
#include <initializer_list>
#include <utility>

#include "frame/description_footer.h"
#include "reportdefs/definition_report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_names.h"

namespace vltjc::detail_listing {

namespace {

constexpr int kRow = 167;
// The letter page's 8500 less the side margins of 500 and 250 in detailListingSetup; if those
// change, this must too.
constexpr int kBandWidth = 7750;
constexpr int kAmountWidth = 1040;  // an amount column from 6708 to the band's right
constexpr int kQuantityWidth = 900;

Control caption(std::string name, int x, int width, std::string text, int y = 0) {
  return Control::text(std::move(name), {x, y, width, kRow}, std::move(text));
}

// The control keeps the function, not its result, so a band can be printed again with whatever the
// state holds by then. The lambdas passed in capture the DetailPrintState by reference: it must
// outlive the report, and a value must be set before the band showing it is printed.
Control textField(std::string name, int x, int width, std::function<std::string()> value, int y = 0) {
  return Control::field(std::move(name), {x, y, width, kRow}, [value = std::move(value)] { return Value(value()); });
}

// Right-aligned, so x + width is what places a figure: the digits end there and grow to the left.
// That is why some boxes start underneath a neighbour. The line's quantity box starts at 5094,
// left of the billed mark at 5385, but its digits end at 5094 + 900 = 5994.
Control number(std::string name, int x, int width, std::function<Decimal()> value, std::string_view picture,
               int y = 0) {
  return Control::field(
      std::move(name), {x, y, width, kRow}, [value = std::move(value)] { return Value(value()); }, picture,
      Align::Right);
}

// The DateValue wrapper makes the picture format the integer as a date and not as a plain number.
Control day(std::string name, int x, int width, std::function<std::int32_t()> value, std::string_view picture) {
  return Control::field(
      std::move(name), {x, 0, width, kRow}, [value = std::move(value)] { return Value(vlt::report::DateValue{value()}); },
      picture);
}

Control rule(std::string name, int y) { return Control::line(std::move(name), {0, y, kBandWidth, 0}); }

// Goes through a signed 64-bit integer, which holds every 32-bit unsigned value: 3000000000 stays
// positive.
Decimal whole(std::uint32_t value) { return Decimal(static_cast<std::int64_t>(value)); }

// Lays the header out from the top down: titles, the job line from 740 to 907, a rule at 930, two
// rows of headings, a rule at 1240. The bold font derives from the report's setup, so that must be
// in place before this runs.
void addPage(Report& report, const DetailPrintState& s) {
  const Font strong = bold(report.setup().font);

  Band header("HEADER", 1250);
  addListingTitles(header, report.setup().font, s, 7094);
  header.add(textField("JOBHEADER", 10, 7700, [&s] { return s.jobHeader; }, 740).withFont(strong));
  header.add(rule("rule1", 930));
  const std::initializer_list<std::tuple<const char*, int, const char*, int>> headings{
      {"Control", 21, "Account", 0},   {"Reference", 760, "Number", 813}, {"", 0, "Date", 1427},
      {"Fiscal", 1771, "Period", 1760}, {"", 0, "Journal ID", 2115},       {"", 0, "Transaction Description", 2812},
      {"", 0, "Check #", 4865},        {"", 0, "Billed", 5312},           {"", 0, "Quantity", 5687},
      {"", 0, "Units", 6437}};
  int n = 0;
  // Each entry is an optional upper word and a lower one. n counts entries without an upper word
  // too, so the names have gaps: "heading2a" and "heading4a" exist, "heading3a" does not. The
  // lower row ends at 1073 + 167 = 1240, right on rule2.
  for (const auto& [top, topX, bottom, bottomX] : headings) {
    ++n;
    if (*top) header.add(caption("heading" + std::to_string(n) + "a", topX, 700, top, 969).withFont(strong));
    header.add(caption("heading" + std::to_string(n), bottomX, 1500, bottom, 1073).withFont(strong));
  }
  header.add(textField("TRANSACTIONAMOUNT", 6698, 1050, [&s] { return s.transactionAmount; }, 1073).withFont(strong));
  header.add(rule("rule2", 1240));
  report.setPageHeader(std::move(header));

}

// One layout serves the three code headers. A promptX of 0 means no budget figures, and the other
// three positions are then ignored. With the positions of HDR2 the budget ends at 3073 + 900 =
// 3973, before the quantity prompt at 4052.
void addCodeHeader(Report& report, const DetailPrintState& s, const char* name, int promptX, int figureX,
                   int quantityPromptX, int quantityX, bool noTransactions) {
  Band band(name, kRow + 40);
  band.add(rule("rule", 10));
  band.add(textField("CODETYPEGROUP", 0, 760, [&s] { return s.code.CODETYPEGROUP.str(); }, 30));
  band.add(textField("DESCRIPTION", 771, 1800, [&s] { return s.code.DESCRIPTION.str(); }, 30));
  if (promptX != 0) {
    band.add(caption("budgetPrompt", promptX, 900, "Current Budget:", 30));
    band.add(number("currentBudget", figureX, 900, [&s] { return s.currentBudget; }, "n-18_.2", 30));
    band.add(caption("quantityPrompt", quantityPromptX, 1200, "Current Quantity Budget:", 30));
    band.add(number("currentUnitBudget", quantityX, 900, [&s] { return s.currentUnitBudget; }, "n-18_.2", 30));
  }
  if (noTransactions) band.add(caption("noTransactions", 6208, 1500, "***  No Transactions  ***", 30));
  report.addBand(std::move(band));
}

// Both line bands take their columns from here, so they stay aligned under the same headings; only
// the description differs, being a text box when `wraps` is set. At full width it runs from 2812
// to 5500, across the check number at 4854 and the billed mark at 5385; detailDescriptionWidth
// gives the widths that stop short of them.
void addLineColumns(Band& band, const DetailPrintState& s, bool wraps) {
  band.add(textField("ACCOUNTNUMBER", 0, 470, [&s] { return s.line.ACCOUNTNUMBER.str(); }));
  band.add(number("RECORDID", 479, 700, [&s] { return whole(s.line.RECORDID); }, "n_13b"));
  band.add(day("TRANSDATE", 1240, 480, [&s] { return s.line.TRANSDATE; }, "d1"));
  band.add(textField("FISCALPERIODLABEL", 1729, 380, [&s] { return s.line.FISCALPERIODLABEL.str(); }));
  band.add(textField("JOURNALSTRING", 2115, 690, [&s] { return s.line.JOURNALSTRING.str(); }));
  if (wraps)
    band.add(Control::textBox("DESCRIPTION", {2812, 0, 2688, kRow}, [&s] { return Value(s.line.DESCRIPTION.str()); }));
  else
    band.add(textField("DESCRIPTION", 2812, 2688, [&s] { return s.line.DESCRIPTION.str(); }));
  band.add(textField("CHECKNO", 4854, 520, [&s] { return s.line.CHECKNO.str(); }));
  band.add(number("SUBSIDIARYQUANTITY", 5094, kQuantityWidth, [&s] { return s.line.SUBSIDIARYQUANTITY.value(); },
                  "n-18_.2B"));
  band.add(textField("BILLED", 5385, 100, [&s] { return s.line.BILLED.str(); }));
  band.add(textField("SUBSIDIARYUNIT", 6083, 600, [&s] { return s.line.SUBSIDIARYUNIT.str(); }));
  band.add(number("AMOUNT", 6708, kAmountWidth, [&s] { return s.line.AMOUNT.value(); }, "n-18_.2"));
}

// The headers, footer and summary read s.code while the two line bands read s.line, so each row
// must be loaded before its bands are printed. The budgets, percentage and per-unit text are
// separate state fields, shown as they stand and not worked out here.
void addCodeBands(Report& report, const DetailPrintState& s) {
  addCodeHeader(report, s, "GLT:COSTTYPE:HDR", 0, 0, 0, 0, false);
  addCodeHeader(report, s, "GLT:COSTTYPE:HDR2", 2604, 3073, 4052, 4906, false);
  addCodeHeader(report, s, "GLT:COSTTYPE:HDR3", 2615, 3083, 4063, 4917, true);

  Band detail("DETAILBAND", kRow);
  addLineColumns(detail, s, false);
  report.addBand(std::move(detail));
  Band expanded("EXPANDEDDETAIL", kRow);
  addLineColumns(expanded, s, true);
  report.addBand(std::move(expanded));

  Band footer("GLT:COSTTYPE:FTR", kRow + 40);
  footer.add(textField("EQUIPMENTITEMS", 0, 1000, [&s] { return s.equipmentItems; }));
  footer.add(number("EQTOTAL", 1083, 600, [&s] { return whole(s.code.EQTOTAL); }, "n13_b"));
  footer.add(textField("CODETYPEGROUP", 1781, 790, [&s] { return s.code.CODETYPEGROUP.str(); }));
  footer.add(caption("totals", 2583, 340, "Totals:"));
  footer.add(number("PERCENTOFTOTAL", 2927, 380, [&s] { return s.percentOfTotal; }, "n-7.2"));
  // A space's width from the right-aligned percentage, so "-109.42" never
  // runs into its caption.
  footer.add(caption("percentCaption", 3343, 900, "% of Total Cost"));
  footer.add(textField("DOLLARPERUNIT", 4260, 1000, [&s] { return s.dollarPerUnit; }));
  footer.add(number("SUBSIDIARYQUANTITY", 5094, kQuantityWidth, [&s] { return s.code.SUBSIDIARYQUANTITY.value(); },
                    "n-18_.2B"));
  footer.add(textField("SUMMARYUNIT", 6083, 600, [&s] { return s.summaryUnit; }));
  footer.add(number("AMOUNT", 6708, kAmountWidth, [&s] { return s.code.AMOUNT.value(); }, "n-18_.2"));
  footer.add(rule("rule", kRow + 20));
  report.addBand(std::move(footer));

  Band set("COSTCODETOTAL", kRow + 40);
  set.add(textField("COSTCODETOTALPROMPT", 1917, 1900, [&s] { return s.costCodeTotalPrompt; }));
  // The same s.percentOfTotal as in the code footer, so it must be set anew for whichever of the
  // two bands is printed next. The shorter picture fits the narrow box, which ends at 3833 + 240 =
  // 4073, just before the caption at 4083.
  set.add(number("PERCENTOFTOTAL", 3833, 240, [&s] { return s.percentOfTotal; }, "n-4.0"));
  set.add(caption("percentCaption", 4083, 900, "% of Total Cost"));
  set.add(number("COSTCODETOTAL", 6708, kAmountWidth, [&s] { return s.costCodeTotal; }, "n-18_.2"));
  set.add(rule("rule", kRow + 20));
  report.addBand(std::move(set));

  Band summary("SUMMARY", kRow);
  summary.add(textField("CODETYPEGROUP", 0, 760, [&s] { return s.code.CODETYPEGROUP.str(); }));
  summary.add(textField("DESCRIPTION", 771, 2390, [&s] { return s.code.DESCRIPTION.str(); }));
  summary.add(caption("summaryCaption", 3177, 1500, "*** Transaction Summary ***"));
  summary.add(number("SUBSIDIARYQUANTITY", 5250, 800, [&s] { return s.code.SUBSIDIARYQUANTITY.value(); },
                     "n-15_.2B"));
  summary.add(textField("SUMMARYUNIT", 6083, 600, [&s] { return s.summaryUnit; }));
  summary.add(number("AMOUNT", 6708, kAmountWidth, [&s] { return s.code.AMOUNT.value(); }, "n-18_.2"));
  report.addBand(std::move(summary));
}

// The totals come from s.job, but equipmentItems and summaryUnit are the fields the code footer
// also shows: unless they are replaced before the job's bands are printed, the last code's values
// appear here.
void addJobBands(Report& report, const DetailPrintState& s) {
  Band labour("GLT:JOBID:FTR", kRow);
  labour.add(caption("hourCaption", 3313, 360, "$/HOUR"));
  labour.add(number("LABORAMOUNTPERUNIT", 3677, 700, [&s] { return s.laborAmountPerUnit; }, "n-10_.2"));
  labour.add(caption("labourTotalCaption", 4719, 520, "Labor Total:"));
  labour.add(number("LABORQUANTITY", 5250, 800, [&s] { return s.job.LABORQUANTITY.value(); }, "n-15_.2"));
  labour.add(caption("hours", 6083, 400, "Hours"));
  labour.add(caption("labourAmountCaption", 6396, 800, "Labor Total:"));
  labour.add(number("LABORAMOUNT", 6708, kAmountWidth, [&s] { return s.job.LABORAMOUNT.value(); }, "n-18_.2"));
  report.addBand(std::move(labour));

  Band job("GLT:JOBID:FTR2", kRow);
  job.add(textField("EQUIPMENTITEMS", 0, 1000, [&s] { return s.equipmentItems; }));
  job.add(number("EQTOTAL", 1083, 600, [&s] { return whole(s.job.EQTOTAL); }, "n13_b"));
  // Room for the whole caption, ending before the amount it labels.
  job.add(caption("unitCaption", 3113, 400, "$/UNIT"));
  job.add(number("JOBAMOUNTPERUNIT", 3521, 800, [&s] { return s.jobAmountPerUnit; }, "n-13_.2B"));
  job.add(caption("quantityCaption", 4500, 700, "Quantity Total:"));
  job.add(number("SUBSIDIARYQUANTITY", 5250, 800, [&s] { return s.job.SUBSIDIARYQUANTITY.value(); }, "n-15_.2B"));
  // Half the width the unit has in the code bands, because a caption follows it here: 6083 + 300 =
  // 6383, and the caption starts at 6396.
  job.add(textField("SUMMARYUNIT", 6083, 300, [&s] { return s.summaryUnit; }));
  job.add(caption("jobTotalCaption", 6396, 800, "Job Cost Total:"));
  job.add(number("AMOUNT", 6708, kAmountWidth, [&s] { return s.job.AMOUNT.value(); }, "n-18_.2"));
  report.addBand(std::move(job));

}

// Receipts have state rows of their own (receiptCode, receiptLine, receiptJob), so loading them
// leaves the cost rows alone. The layout supplies the positions, but band heights are fixed: its
// rule and field heights have to fit within kRow + 40 = 207.
void addReceiptBands(Report& report, const DetailPrintState& s, const ReceiptBandLayout& at) {
  const Font strong = bold(report.setup().font);
  Band heading("CR:JOBID:HDR", kRow + 40);
  heading.add(caption("heading", at.headingX, 2000, "Cash Receipts").withFont(strong));
  heading.add(Control::line("rule", {0, at.headingRuleY, at.headingRuleLength, 0}));
  report.addBand(std::move(heading));

  Band code("CR:COSTTYPE:HDR", kRow + 40);
  code.add(Control::line("rule", {0, at.codeRuleY, at.codeRuleLength, 0}));
  code.add(textField("CODETYPEGROUP", 0, 760, [&s] { return s.receiptCode.CODETYPEGROUP.str(); }, at.codeFieldsY));
  code.add(textField("DESCRIPTION", 771, 2500, [&s] { return s.receiptCode.DESCRIPTION.str(); }, at.codeFieldsY));
  report.addBand(std::move(code));

  Band line("CRDETAILBAND", kRow);
  // The account's and journal's widths are the next column's start less a small gap, so moving a
  // column resizes the one before it. With detailReceiptLayout the account gets 479 - 0 - 9 = 470
  // and the journal 3000 - 2115 - 15 = 870. The other columns in the row before the amount have
  // fixed widths that a layout must leave room for.
  line.add(textField("ACCOUNTNUMBER", at.account, at.recordId - at.account - 9,
                     [&s] { return s.receiptLine.ACCOUNTNUMBER.str(); }));
  line.add(number("RECORDID", at.recordId, 700, [&s] { return whole(s.receiptLine.RECORDID); }, "n13_"));
  line.add(day("TRANSDATE", at.date, 480, [&s] { return s.receiptLine.TRANSDATE; }, "d1"));
  line.add(textField("FISCALPERIODLABEL", at.period, 380, [&s] { return s.receiptLine.FISCALPERIODLABEL.str(); }));
  line.add(textField("JOURNALSTRING", at.journal, at.description - at.journal - 15,
                     [&s] { return s.receiptLine.JOURNALSTRING.str(); }));
  line.add(textField("DESCRIPTION", at.description, 2900, [&s] { return s.receiptLine.DESCRIPTION.str(); }));
  line.add(number("AMOUNT", at.amount, at.amountWidth, [&s] { return s.receiptLine.AMOUNT.value(); }, "n-18_.2"));
  report.addBand(std::move(line));

  Band codeTotal("CR:COSTTYPE:FTR", kRow + 40);
  codeTotal.add(caption("totalCaption", at.codeTotalCaption, 1000, "Cash Receipt Total:"));
  codeTotal.add(number("AMOUNT", at.amount, at.amountWidth, [&s] { return s.receiptCode.AMOUNT.value(); }, "n-18_.2"));
  codeTotal.add(Control::line("rule", {at.codeTotalRuleX, kRow + 20, at.codeTotalRuleLength, 0}));
  report.addBand(std::move(codeTotal));

  Band jobTotal("CR:JOBID:FTR", kRow);
  jobTotal.add(caption("totalCaption", at.jobTotalCaption, 1000, "Job Receipt Total:"));
  jobTotal.add(number("AMOUNT", at.amount, at.amountWidth, [&s] { return s.receiptJob.AMOUNT.value(); }, "n-18_.2"));
  report.addBand(std::move(jobTotal));

  Band summary("CRSUMMARY", kRow);
  summary.add(textField("CODETYPEGROUP", 0, at.summaryDescription - 11, [&s] { return s.receiptCode.CODETYPEGROUP.str(); }));
  summary.add(textField("DESCRIPTION", at.summaryDescription, at.summaryCaption - at.summaryDescription - 15,
                        [&s] { return s.receiptCode.DESCRIPTION.str(); }));
  summary.add(caption("summaryCaption", at.summaryCaption, 1500, "*** Transaction Summary ***"));
  summary.add(number("AMOUNT", at.amount, at.amountWidth, [&s] { return s.receiptCode.AMOUNT.value(); }, "n-18_.2"));
  report.addBand(std::move(summary));
}

void addEmptyBands(Report& report, const DetailPrintState& s) {
  const Font strong = bold(report.setup().font);
  Band nothing("NOTHINGTOPRINT", 3 * kRow);
  nothing.add(caption("nothing", 0, 7000, "There are no Job Cost records that match the Limits you have set.")
                  .withFont(strong));
  nothing.add(caption("reasons", 0, 7000, "Possible reasons for this include:", 2 * kRow));
  report.addBand(std::move(nothing));

  Band reason("NTPDETAIL", kRow);
  // Shows the one text s.reason holds at that moment, so listing several reasons takes one
  // printing for each, with the text replaced in between.
  reason.add(textField("ESTRING", 208, kBandWidth - 208, [&s] { return s.reason; }));
  report.addBand(std::move(reason));
}

void addNotesAndBillingBands(Report& report, const DetailPrintState& s, const BillingBandLayout& at) {
  Band notes("NOTES", kRow);
  notes.add(caption("noteCaption", 552, 300, "Note:"));
  notes.add(textField("USERID", 865, 180, [&s] { return s.note.UserID.str(); }));
  notes.add(day("Date", 1052, 580, [&s] { return static_cast<std::int32_t>(s.note.Date); }, "d1b"));
  notes.add(textField("Heading", 1646, 1150, [&s] { return s.note.Heading.str(); }));
  // Starts at 2812 like the transaction description, so a note lines up under the text it belongs
  // to, and runs to the band's right edge.
  notes.add(Control::textBox("Note", {2812, 0, kBandWidth - 2812, kRow}, [&s] { return Value(s.note.Note.str()); }));
  report.addBand(std::move(notes));
  Band doubleLine("DOUBLELINE", 60);
  doubleLine.add(rule("rule1", 10));
  doubleLine.add(rule("rule2", 40));
  report.addBand(std::move(doubleLine));

  Band billing("BILLINGANDPROFIT", kRow);
  if (at.contract) {
    billing.add(caption("contractCaption", 0, 860, "Contract Amount:"));
    billing.add(number("CONTRACT", 865, 1000, [&s] { return s.job.CONTRACT.value(); }, "N-18_.2"));
  }
  billing.add(caption("billingCaption", at.billingCaption, at.billingCaptionWidth, "Total Billing:"));
  billing.add(number("BILLED", at.billed, 1000, [&s] { return s.job.BILLED.value(); }, "n-18_.2"));
  billing.add(caption("costCaption", at.costCaption, 560, "Total Cost:"));
  billing.add(number("COST", at.cost, 1000, [&s] { return s.job.COST.value(); }, "n-18_.2"));
  billing.add(caption("profitCaption", at.profitCaption, 610, "Gross Profit:"));
  // Ten wider than an amount column because detailBillingLayout starts it ten further left: 6698 +
  // 1050 = 7748, the same right edge as 6708 + 1040.
  billing.add(number("GROSSPROFIT", at.profit, kAmountWidth + 10, [&s] { return s.job.GROSSPROFIT.value(); }, "n-18_.2"));
  report.addBand(std::move(billing));

  // The percentage is a double in the job row and becomes a Decimal for its picture. Its width
  // follows from the layout: 2468 - 30 - 1760 = 678. The last caption ends at 5938 whatever the
  // layout, so basis must stay below that.
  Band percent("BILLINGANDPROFIT2", kRow);
  percent.add(caption("percentCaption", at.percentCaption, at.percentCaptionWidth,
                      "Gross Profit as a Percent of Total Billing:"));
  // The percent ends a little short of the basis beside it.
  percent.add(number("GROSSPROFITPER", at.percent, at.basis - 30 - at.percent,
                     [&s] { return Decimal::fromDouble(s.job.GROSSPROFITPER, 2); }, "n-12_.2~%~"));
  percent.add(caption("basis", at.basis, 5938 - at.basis, "(based on all job data, not just detail printed here)"));
  report.addBand(std::move(percent));
}

// Finds the band and its controls by the names they were added under, so it must run after the
// bands are added, and a control renamed above must be renamed in the lists below. Nothing here
// sets hidden back to false.
void hide(Report& report, std::string_view band, std::initializer_list<std::string_view> controls) {
  Band& found = report.band(band);
  for (const std::string_view control : controls) found[control].hidden = true;
}

}  // namespace

// The font is copied and only its size changed, so titles keep the report's typeface. The title
// boxes are 6500 wide, so a dateX below that would put the date over them. The date's box ends at
// 73 + 135 = 208, where the time's begins.
void addListingTitles(Band& header, const Font& font, const DetailPrintState& s, int dateX) {
  Font large = font;
  large.size = 20;
  Font medium = font;
  medium.size = 10;
  header.add(Control::field("COMPANYNAME", {0, 0, 6500, 313}, [&s] { return Value(s.companyName); }).withFont(large));
  header.add(Control::field("REPORTTITLE", {0, 313, 6500, 313}, [&s] { return Value(s.reportTitle); }).withFont(large));
  header.add(Control::field("REPORTRUNDATE", {dateX, 73, 900, 135},
                            [&s] { return Value(vlt::report::DateValue{s.runDate}); }, "D1")
                 .withFont(medium));
  header.add(Control::field("REPORTRUNTIME", {dateX, 208, 900, 135},
                            [&s] { return Value(vlt::report::TimeValue{s.runTime}); }, "T3")
                 .withFont(medium));
}

vlt::report::ReportSetup listingPageSetup(vlt::report::Margins margins) {
  vlt::report::ReportSetup setup;
  setup.paper = vlt::report::Paper::Letter;
  setup.margins = margins;
  setup.font = Font{"Arial Narrow", 8};
  return setup;
}

vlt::report::ReportSetup detailListingSetup() { return listingPageSetup({500, 500, 250, 250}); }

void addListingPageFooter(Report& report, const DetailPrintState& s) {
  Band footer = descriptionFooter(
      {.columns = {0, 2448, 4948}, .columnWidth = 2400, .row = 156, .pageX = 3906, .messageX = 4719,
       .messageWidth = 3021},
      [&s](std::size_t i) { return s.description[i].str(); }, [&s] { return s.footerMessage; });
  // Placed four footer rows down, at 4 * 156 = 624; the 156 repeats the row height given to
  // descriptionFooter and must change with it. It ends at 2646 + 1200 = 3846, short of pageX at
  // 3906.
  footer.add(textField("JOBFOOTER", 2646, 1200, [&s] { return s.jobFooter; }, 4 * 156));
  report.setPageFooter(std::move(footer));
}

// Account, reference, date, period and journal start where addLineColumns puts them, so receipts
// fall under the page's headings. The description starts further right, at 3000, and the amounts
// end at 6583 + 1040 = 7623, left of the cost amounts' 7748.
ReceiptBandLayout detailReceiptLayout() {
  return {.headingX = 0, .headingRuleY = kRow + 20, .headingRuleLength = kBandWidth,
          .codeRuleY = 10, .codeRuleLength = kBandWidth, .codeFieldsY = 30,
          .account = 0, .recordId = 479, .date = 1240, .period = 1729, .journal = 2115, .description = 3000,
          .amount = 6583, .amountWidth = kAmountWidth,
          .codeTotalCaption = 5927, .codeTotalRuleX = 0, .codeTotalRuleLength = kBandWidth,
          .jobTotalCaption = 6000,
          .summaryDescription = 781, .summaryCaption = 3156};
}

// Figures other than the profit and percent are 1000 wide and must end before the next caption:
// 1865 before 2219, 3812 before 4177, 5740 before 6083.
BillingBandLayout detailBillingLayout() {
  return {.contract = true, .billingCaption = 2219, .billingCaptionWidth = 590, .billed = 2812,
          .costCaption = 4177, .cost = 4740, .profitCaption = 6083, .profit = 6698,
          .percentCaption = 0, .percentCaptionWidth = 1750, .percent = 1760, .basis = 2468};
}

void addSharedListingBands(Report& report, const DetailPrintState& state, const ReceiptBandLayout& receipts,
                           const BillingBandLayout& billing) {
  addNotesAndBillingBands(report, state, billing);
  addReceiptBands(report, state, receipts);
  addEmptyBands(report, state);
  Band pageBreak("PAGEBREAK", 0);
  pageBreak.pageBreakAfter = true;
  report.addBand(std::move(pageBreak));
  report.addBand(Band("SPACE", kRow));
}

void addDetailListingBands(Report& report, const DetailPrintState& state) {
  addPage(report, state);
  addListingPageFooter(report, state);
  addCodeBands(report, state);
  addJobBands(report, state);
  addSharedListingBands(report, state, detailReceiptLayout(), detailBillingLayout());
}

void fitDetailListingToLandscape(Report& report) { fitLandscape(report, kDetailListingFrame.landscapeFactor); }

// Captions in the job bands are hidden with their figures, or they would stand alone. Bands not
// named here, such as COSTCODETOTAL and those for receipts and billing, keep their amounts.
void hideDetailAmounts(Report& report) {
  hide(report, "DETAILBAND", {"AMOUNT"});
  hide(report, "EXPANDEDDETAIL", {"AMOUNT"});
  hide(report, "GLT:COSTTYPE:FTR", {"AMOUNT"});
  hide(report, "SUMMARY", {"AMOUNT"});
  hide(report, "GLT:JOBID:FTR", {"LABORAMOUNT", "labourAmountCaption"});
  hide(report, "GLT:JOBID:FTR2", {"AMOUNT", "jobTotalCaption"});
}

// Used together with hideDetailAmounts, this leaves all seven controls of GLT:JOBID:FTR hidden,
// while GLT:JOBID:FTR2 still has its equipment text and count. Quantities in the line bands and
// SUMMARY are not touched.
void hideDetailQuantities(Report& report) {
  hide(report, "GLT:COSTTYPE:FTR", {"DOLLARPERUNIT", "SUBSIDIARYQUANTITY", "SUMMARYUNIT"});
  hide(report, "GLT:JOBID:FTR", {"hourCaption", "LABORAMOUNTPERUNIT", "labourTotalCaption", "LABORQUANTITY", "hours"});
  hide(report, "GLT:JOBID:FTR2",
       {"unitCaption", "JOBAMOUNTPERUNIT", "quantityCaption", "SUBSIDIARYQUANTITY", "SUMMARYUNIT"});
}

// The check number is tested first because it lies further left, so a line with both must stop
// there. Starting at 2812, the description ends at 4770 before a check number at 4854, at 5239
// before a billed mark at 5385, and at 5500 when both are empty.
int detailDescriptionWidth(const LineRow& line) {
  if (!line.CHECKNO.empty()) return 1958;
  if (!line.BILLED.empty()) return 2427;
  return 2688;
}

}  // namespace vltjc::detail_listing
