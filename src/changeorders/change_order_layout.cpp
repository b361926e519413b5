/*
 * Lays a composed sheet out on a letter page and prints it. The page form carries the fixed
 * captions, boxes and rules, the page footer the amounts, and three bands the heading, the running
 * text and the itemised lines. printChangeOrderSheet registers all of these first and then prints
 * the bands in reading order. Text and item bands read shared values when they print, so each
 * value must be set just before its print call. Positions in the form, footer and heading are
 * matched by hand, and moving one usually means moving its partner.
 */
#include "changeorders/change_order_layout.h"

#include <memory>

namespace vltjc {

namespace report = vlt::report;
using report::Band;
using report::Control;
using report::Font;
using report::Rect;
using report::Value;

namespace {

constexpr std::string_view kDocumentAmountPicture = "@n-19.2";
constexpr std::string_view kDocumentDatePicture = "@d1b";
constexpr report::Rgb kDocumentGrey{211, 211, 211};
// Shared by the footer amounts and the itemised amounts so their right edges meet: 6292 + 1200 in
// the footer and 6010 + 1200 + 282 in the item line are both 7492.
constexpr int kDocumentAmountWidth = 1200;

Font documentFont(int size, bool bold = false) {
  Font font;
  font.size = size;
  // Otherwise the weight stays at the font's own default.
  if (bold) font.weight = report::kWeightBold;
  return font;
}

// The text moves into the returned function, which then owns it; the control does not depend on
// the sheet's strings staying alive.
report::Source documentText(std::string text) {
  return [text = std::move(text)]() -> Value { return text; };
}

// Captures a copy of the amount, not the reference, for the same reason.
report::Source documentAmount(const vlt::Decimal& amount) {
  return [amount]() -> Value { return amount; };
}

Control documentCaption(std::string name, int x, int y, int width, std::string text, Font font) {
  return Control::text(std::move(name), {x, y, width, 0}, std::move(text)).withFont(font);
}

// A line is a rectangle without height; documentUpright makes one without width instead.
Control documentRule(std::string name, int x, int y, int length) {
  return Control::line(std::move(name), {x, y, length, 0});
}
Control documentUpright(std::string name, int x, int y, int length) {
  return Control::line(std::move(name), {x, y, 0, length});
}
Control documentBox(std::string name, Rect rect) { return Control::box(std::move(name), rect, kDocumentGrey); }

bool isContractSheet(const ChangeOrderContent& content) { return content.kind == ChangeOrderDocumentKind::Contract; }

// Builds the fixed part of the page for both wordings, with the contract flag choosing texts,
// boxes and prompts. Positions count from the form's own corner, set by form.at.
Band documentPageForm(const ChangeOrderSheet& sheet) {
  const ChangeOrderContent& c = sheet.content;
  const bool contract = isContractSheet(c);
  Band form("PAGEFORM", 10500);
  form.at = report::Point{250, 500};

  if (sheet.logo.shown)
    form.add(Control::image("LOGO", {sheet.logo.x, sheet.logo.y, sheet.logo.width, sheet.logo.height}, sheet.logoFile));
  // Hidden company lines are still added, but with a width of 0, so the names CONAME and COLINE1
  // to COLINE3 exist either way.
  const int companyWidth = sheet.logo.companyHidden ? 0 : 3100;
  const int companyX = sheet.logo.companyX;
  form.add(documentCaption("CONAME", companyX, 312, companyWidth, sheet.company.name, documentFont(10, true)));
  // One position for each of the three lines of an AddressBlock; a blank line keeps its place.
  const int lineY[] = {479, 646, 812};
  for (int i = 0; i < 3; ++i)
    form.add(documentCaption("COLINE" + std::to_string(i + 1), companyX, lineY[i], companyWidth, sheet.company.lines[i],
                             documentFont(10)));

  form.add(documentCaption("LOC:REPORTTITLE", 4240, 115, 3271, contract ? "CONTRACT" : "CHANGE ORDER", documentFont(28))
               .withAlign(report::Align::Center));
  // Captions are created with a height of 0, so the large title gets its height afterwards, looked
  // up by name. It must already have been added.
  form["LOC:REPORTTITLE"].rect.height = 417;
  form.add(documentCaption("LOC:CHANGEORDERNUMBER", 4240, 760, 3271, c.number, documentFont(10, true))
               .withAlign(report::Align::Center));

  form.add(documentCaption("TO", 646, 1458, 400, "TO", documentFont(10)));
  form.add(documentCaption("CONTACTPHONE", 4281, 1375, 1600, "CONTACT PHONE", documentFont(6)));
  form.add(documentCaption("DATECAPTION", 5969, 1375, 1500, "DATE", documentFont(6)));
  form.add(documentCaption("JOBNAMECAPTION", 4281, 1656, 3000, "JOB NAME/LOCATION", documentFont(6)));
  form.add(documentCaption("JOBNUMBERCAPTION", 4281, 2594, 1600, "CONTRACT/JOB NUMBER", documentFont(6)));
  form.add(documentCaption("JOBPHONECAPTION", 5969, 2583, 1500, "JOB PHONE", documentFont(6)));

  form.add(documentBox("TOPBOX", {500, 2865, 7000, 271}));
  form.add(documentCaption("LOC:TOPTITLE", 729, 2906, 6500,
                           contract ? "We hereby agree to perform the work specified below:"
                                    : "We hereby agree to the change(s) or additional work specified below:",
                           documentFont(11))
               .withAlign(report::Align::Center));
  // A contract keeps this control with an empty text instead of leaving it out.
  form.add(documentCaption(
               "LOC:SONOTE", 906, 7562, 6125,
               contract ? "" : "NOTE: This Change Order becomes part of and in conformance with the existing contract.",
               documentFont(8))
               .withAlign(report::Align::Center));
  // The boxes lie beneath the texts they hold.
  form.add(documentBox("AGREEBOX", {500, 7750, 5500, 300}));
  form.add(documentBox("REVISEDBOX", {3885, 8365, 2125, 323}));
  if (contract) {
    // Starts at 5875, inside the agreement box that ends at 500 + 5500 = 6000, so the two read as
    // one grey strip up to 7510.
    form.add(documentBox("CONTRACTBOX1", {5875, 7750, 1635, 300}));
    // Runs from 8042 to 8490 and overlaps the revised box, which covers 8365 to 8688. Together
    // they shade the whole price cell of a contract, while a change order shades just its lower
    // part.
    form.add(documentBox("CONTRACTBOX2", {3885, 8042, 2125, 448}));
  } else {
    // Stands at the right edge of the agreement box and divides the wording from the amount; a
    // contract has the grey strip there instead.
    form.add(documentUpright("AMOUNTRULE1", 6000, 7750, 300));
  }
  form.add(documentCaption("WEAGREECAPTION", 792, 7823, 800, "We Agree", documentFont(11, true)));
  form.add(documentCaption("LOC:WEAGREE", 1531, 7823, 4083,
                           contract ? "hereby to perform the work specified above at this price."
                                    : "hereby to make the change(s) specified above at this price.",
                           documentFont(11)));
  form.add(documentCaption("AGREEMENTDATE", 656, 8146, 3200, "Date of agreement: ______________________________",
                           documentFont(8)));
  // A change order shows a previous amount and a revised total in this cell, a contract a single
  // price between the two positions. The footer's hidden flags follow the same choice.
  if (!contract)
    form.add(documentCaption("PREVIOUSPROMPT", 4000, 8167, 2000, "PREVIOUS CONTRACT AMOUNT", documentFont(9)));
  else
    form.add(documentCaption("CONTRACTPROMPT", 4385, 8281, 1600, "CONTRACT PRICE", documentFont(9, true)));
  form.add(documentCaption("AUTHORIZED1", 656, 8292, 1000, "Authorized", documentFont(8)));
  // Lies on the top edge of the revised box and parts the previous amount from the revised total.
  if (!contract) form.add(documentRule("AMOUNTRULE2", 3896, 8365, 3615));
  form.add(documentCaption("SIGNATURE1", 656, 8427, 3200, "Signature ______________________________________",
                           documentFont(8)));
  if (!contract)
    form.add(documentCaption("REVISEDPROMPT", 4000, 8479, 1850, "REVISED CONTRACT TOTAL", documentFont(9, true)));
  form.add(documentCaption("CONTRACTOR", 1792, 8562, 1000, "(CONTRACTOR)", documentFont(7)));
  form.add(documentCaption("PAYMENTSCAPTION", 656, 8719, 2500, "Payments will be made as follows:", documentFont(6)));
  form.add(documentCaption("ACCEPTEDCAPTION", 625, 9094, 1000, "Accepted", documentFont(10, true)));
  const std::string accepted =
      std::string(27, ' ') +
      (contract ? "The above prices and specifications of this contract are satisfactory and are hereby accepted."
                : "The above prices and specifications of this Change Order are satisfactory and are hereby "
                  "accepted.  All work to be performed under same terms and conditions as specified in original "
                  "contract unless otherwise stipulated.");
  form.add(Control::textBox("LOC:ACCEPTED", {604, 9135, 2979, 615}, documentText(accepted), false)
               .withFont(documentFont(8)));
  form.add(documentCaption("AUTHORIZED2", 3969, 9135, 1000, "Authorized", documentFont(8)));
  form.add(documentCaption("SIGNATURE2", 3969, 9292, 3500, "Signature _____________________________________________",
                           documentFont(8)));
  form.add(documentCaption("ACCEPTANCEDATE", 3969, 9542, 3500,
                           "Date of Acceptance: ____________________________________", documentFont(8)));
  form.add(documentCaption("REPORTFOOTERMESSAGE", 490, 9771, 3302, sheet.footerMessage, documentFont(6)));

  // The counter runs on through both loops and the uprights, giving RULE1 to RULE17. Names have to
  // stay distinct because controls are looked up by name.
  int rule = 0;
  for (const int y : {2875, 3125, 7750, 8042, 8687, 9042, 9750})
    form.add(documentRule("RULE" + std::to_string(++rule), 500, y, 7000));
  for (const int y : {1365, 1646, 2531}) form.add(documentRule("RULE" + std::to_string(++rule), 4250, y, 3250));
  // The left border: 2875 + 6875 = 9750, where the lowest horizontal rule lies.
  form.add(documentUpright("RULE" + std::to_string(++rule), 500, 2875, 6875));
  form.add(documentUpright("RULE" + std::to_string(++rule), 7500, 1365, 8375));
  form.add(documentUpright("RULE" + std::to_string(++rule), 4250, 1365, 1500));
  form.add(documentUpright("RULE" + std::to_string(++rule), 5885, 1365, 271));
  // Ends at 2531 + 344 = 2875, on the first horizontal rule.
  form.add(documentUpright("RULE" + std::to_string(++rule), 5885, 2531, 344));
  form.add(documentUpright("RULE" + std::to_string(++rule), 3885, 8042, 646));
  form.add(documentUpright("RULE" + std::to_string(++rule), 6000, 8042, 646));
  return form;
}

Band documentPageFooter(const ChangeOrderContent& c) {
  const bool contract = isContractSheet(c);
  Band footer("FOOTER1", 1417);
  // Lines the amounts up with the form's prompts. The previous amount at 8250 + 417 and its prompt
  // at 500 + 8167 both come to 8667, so a change to either band's position has to be matched in
  // the other.
  footer.at = report::Point{0, 8250};
  // Builds one amount field. The fields of the other kind are added but hidden, so the footer has
  // the same controls for both.
  const auto amount = [](std::string name, int y, const vlt::Decimal& value, bool shown, bool bold) {
    Control control = Control::field(std::move(name), {6292, y, kDocumentAmountWidth, 198}, documentAmount(value),
                                     kDocumentAmountPicture, report::Align::Right)
                          .withFont(documentFont(10, bold));
    control.hidden = !shown;
    return control;
  };
  footer.add(amount("LOC:CHANGEORDERAMOUNT", 115, c.changeAmount, !contract, true));
  footer["LOC:CHANGEORDERAMOUNT"].rect.height = 0;
  footer.add(amount("LOC:PREVIOUSCONTRACTAMOUNT", 417, c.previousAmount, !contract, true));
  footer.add(amount("JCC:CurrentBudget", 552, c.contractPrice, contract, true));
  footer.add(amount("LOC:REVISEDCONTRACTTOTAL", 719, c.revisedAmount, !contract, true));
  // Cut to 50 characters to keep to the single line after the "Payments will be made as follows:"
  // prompt.
  footer.add(Control::field("LOC:PAYMENTDESCRIPTION", {1333, 1115, 3896, 0}, documentText(vlt::cut(c.payment, 50))));
  return footer;
}

// Fills in the values beside the form's fixed captions: date, phones, job block and addressee.
// Phones are cut to 15 characters, and the addressee's name and lines to 50.
Band documentHeading(const ChangeOrderSheet& sheet) {
  const ChangeOrderContent& c = sheet.content;
  Band band("COHEADER", 3450);
  band.add(Control::field(
      "LOC:DATE", {6562, 1729, 900, 0}, [date = c.date]() -> Value { return report::DateValue{date}; },
      kDocumentDatePicture));
  band.add(Control::field("SYS:Phone", {4781, 1729, 1150, 0}, documentText(vlt::cut(sheet.companyPhone, 15))));
  band.add(Control::field("JCH:JobName", {4781, 2115, 2700, 0}, documentText(c.jobName)));
  band.add(Control::field("JCH:Address", {4781, 2302, 2700, 0}, documentText(c.jobAddress)));
  band.add(Control::field("JOBCITYSTATEZIP", {4781, 2500, 2700, 0}, documentText(vlt::cut(c.jobCityLine, 50))));
  const AddressBlock& to = c.addressee.block;
  band.add(Control::field("TONAME", {1333, 2115, 2900, 0}, documentText(vlt::cut(to.name, 50)))
               .withFont(documentFont(10, true)));
  // Three positions for the addressee's lines; when the city line has moved up, the third prints
  // blank.
  const int lineY[] = {2302, 2500, 2698};
  for (int i = 0; i < 3; ++i)
    band.add(Control::field("TOLINE" + std::to_string(i + 1), {1333, lineY[i], 2900, 0},
                            documentText(vlt::cut(to.lines[i], 50))));
  band.add(Control::field("JCH:JobID", {4781, 2948, 1177, 0}, documentText(c.jobId)).withAlign(report::Align::Center));
  band.add(Control::field("JCH:Phone", {6406, 2948, 1050, 0}, documentText(vlt::cut(c.jobPhone, 15))));
  return band;
}

}  // namespace

report::ReportSetup changeOrderSetup() {
  report::ReportSetup setup;
  setup.paper = report::Paper::Letter;
  setup.orientation = report::Orientation::Portrait;
  setup.margins = {0, 250, 0, 0};
  // The font for controls that set none of their own, such as the heading's job fields and the
  // itemised lines.
  setup.font = documentFont(10);
  return setup;
}

void printChangeOrderSheet(report::Report& report, const ChangeOrderSheet& sheet) {
  const ChangeOrderContent& c = sheet.content;
  // The body and itemised bands print one text or line after another.
  auto body = std::make_shared<std::string>();
  // Held by shared pointers because the report keeps the bands, and with them these functions,
  // beyond the end of this call. Locals captured by reference would be gone by then.
  auto item = std::make_shared<ChangeOrderItem>();

  // The form and footer are in place before the first print, which may already need them for the
  // page.
  report.setPageForm(documentPageForm(sheet));
  report.setPageFooter(documentPageFooter(c));
  report.addBand(documentHeading(sheet));
  Band text("TEXTDETAIL", 400);
  text.add(Control::textBox("LOC:MEMO", {979, 177, 6500, 200}, [body]() -> Value { return *body; }));
  report.addBand(std::move(text));
  Band line("CODETAIL", 200);
  line.add(Control::field("LOC:DETAILDESCRIPTION", {979, 0, 4900, 0},
                          [item]() -> Value { return vlt::cut(item->description, 100); }));
  line.add(Control::field(
      "JCCOD:BudgetRevisionAmt", {6010, 0, kDocumentAmountWidth + 282, 0}, [item]() -> Value { return item->amount; },
      kDocumentAmountPicture, report::Align::Right));
  report.addBand(std::move(line));

  report.print("COHEADER");
  // A memo of blanks alone prints no band, so no empty space is left; a real memo prints as it
  // stands, not clipped.
  if (!vlt::clip(c.memo).empty()) {
    *body = c.memo;
    report.print("TEXTDETAIL");
  }
  for (const ChangeOrderItem& each : c.items) {
    *item = each;
    report.print("CODETAIL");
  }
  // Reuses the body band, so the delay sentence comes out in the same place and style as the memo,
  // after the itemised lines. The memo has already been printed, and overwriting the shared text
  // does not alter it.
  if (!c.delay.empty()) {
    *body = c.delay;
    report.print("TEXTDETAIL");
  }
}

}  // namespace vltjc
