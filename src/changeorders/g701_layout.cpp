/*
 * Builds the page structure of the change-order form from fixed coordinates. Small helpers make
 * the text and field controls, one function for each part assembles a band from them, and
 * declareG701Report hands the four parts to the report. Fields hold a function rather than a
 * value: it reads either the caller's G701Values or a shared record buffer at the moment the
 * report asks. The layout therefore needs both to be filled before printing, not before declaring.
 */
#include "changeorders/g701_layout.h"

#include <array>
#include <string>
#include <utility>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"

namespace vltjc {

using vlt::tables::JCC;
using vlt::tables::JCH;
using vlt::tables::SYS;

namespace {

using vlt::report::Align;
using vlt::report::Band;
using vlt::report::Control;
using vlt::report::DateValue;
using vlt::report::Font;
using vlt::report::kWeightBold;
using vlt::report::kWeightNormal;
using vlt::report::Point;
using vlt::report::Rect;
using vlt::report::Source;
using vlt::report::Value;

// The page form is 11000 high on 11-inch letter paper, so a unit is a thousandth of an inch. Rules
// starting at 1000 end at 7500, which is also the right edge of the third signature column.
constexpr int kG701LineHeight = 167;
constexpr int kG701RuleLength = 6500;
constexpr int kG701SignatureLength = 2000;

Font g701Arial(int size, bool bold = false, bool italic = false) {
  return Font{"Arial", size, bold ? kWeightBold : kWeightNormal, italic};
}
Font g701Times(int size, bool italic = false) { return Font{"Times New Roman", size, kWeightNormal, italic}; }

// The box is 6500 wide and 207 high (167 + 40) whatever the caption, so x and y alone place a
// text. The font defaults to bold Arial 8, which suits the capital prompts; sentences pass their
// own.
Control g701Text(std::string name, int x, int y, std::string caption, Font font = g701Arial(8, true)) {
  return Control::text(std::move(name), {x, y, 6500, kG701LineHeight + 40}, std::move(caption)).withFont(std::move(font));
}

Control g701Field(std::string name, Rect rect, Source source, std::string_view picture = {},
                  Align align = Align::Left) {
  return Control::field(std::move(name), rect, std::move(source), picture, align);
}

// Captures a reference, not a copy: a change made after declaring still shows, and the string must
// live as long as the control that reads it.
Source g701Bound(const std::string& text) {
  return [&text] { return Value(text); };
}

// Hands over the number itself and leaves its formatting to the field's picture.
Source g701Bound(const vlt::Decimal& amount) {
  return [&amount] { return Value(amount); };
}

// The head block, at the change-order document's places.
Band g701Header(const G701Values& values) {
  // The lowest fields start at 2948 and end at 3115, inside the band's 3250; a field moved further
  // down needs a taller band.
  Band band("COHEADER", 3250);
  // The date is kept as a plain integer; wrapping it in DateValue marks it as a date for the
  // picture.
  band.add(g701Field("LOC:DATE", {6562, 1729, 900, kG701LineHeight},
                     [&values] { return Value(DateValue{values.date}); }, "@d1b"));
  // Captures nothing, because SYS is a shared buffer: the field shows whichever company record is
  // there when it is read. The JCH fields below work the same way.
  band.add(g701Field("SYS:Phone", {4781, 1729, 1100, kG701LineHeight}, [] { return Value(SYS.Phone.str()); }, "@s15"));
  band.add(g701Field("JCH:JobName", {4781, 2115, 2700, kG701LineHeight}, [] { return Value(JCH.JobName.str()); },
                     "@s50"));
  band.add(g701Field("JCH:Address", {4781, 2302, 2700, kG701LineHeight}, [] { return Value(JCH.Address.str()); },
                     "@s52"));
  band.add(g701Field("JOBCITYSTATEZIP", {4781, 2500, 2700, kG701LineHeight}, g701Bound(values.jobCityStateZip),
                     "@s50"));
  band.add(g701Field("TONAME", {1333, 2115, 2900, kG701LineHeight}, g701Bound(values.toName), "@s50")
               .withFont(g701Arial(10, true)));
  band.add(g701Field("TOLINE1", {1333, 2302, 2900, kG701LineHeight}, g701Bound(values.toLine1), "@s50"));
  band.add(g701Field("TOLINE2", {1333, 2500, 2900, kG701LineHeight}, g701Bound(values.toLine2), "@s50"));
  band.add(g701Field("TOLINE3", {1333, 2698, 2900, kG701LineHeight}, g701Bound(values.toLine3), "@s50"));
  band.add(g701Field("JCH:JobID", {4781, 2948, 1177, kG701LineHeight}, [] { return Value(JCH.JobID.str()); }, "@s15",
                     Align::Center));
  band.add(g701Field("JCH:Phone", {6406, 2948, 1100, kG701LineHeight}, [] { return Value(JCH.Phone.str()); }, "@s15"));
  return band;
}

Band g701Memo(const G701Values& values) {
  // The height is exactly the memo's top plus its box, 177 + 4500, so the two change together.
  Band band("CODETAIL", 4677);
  band.add(Control::textBox("LOC:MEMO", {979, 177, 6500, 4500}, g701Bound(values.memo)));
  return band;
}

// The document's amounts, hidden as its design hides them, and its payment line.
Band g701Footer(const G701Values& values) {
  Band band("FOOTER1", 1417);
  // Placed at a fixed point on the page: from 8250 the band reaches 9667 (8250 + 1417), above the
  // form's bottom rule at 10000.
  band.at = Point{0, 8250};
  const Control amounts[] = {
      g701Field("LOC:CHANGEORDERAMOUNT", {6292, 115, 1208, kG701LineHeight}, g701Bound(values.changeOrderAmount),
                "@n-19.2", Align::Right),
      g701Field("LOC:PREVIOUSCONTRACTAMOUNT", {6292, 417, 1208, 198}, g701Bound(values.previousContractAmount),
                "@n-19.2", Align::Right),
      g701Field("JCC:CurrentBudget", {6292, 552, 1208, 198}, [] { return Value(JCC.CurrentBudget.value()); },
                "@n-19.2", Align::Right),
      g701Field("LOC:REVISEDCONTRACTTOTAL", {6292, 719, 1208, 198}, g701Bound(values.revisedContractTotal),
                "@n-19.2", Align::Right),
  };
  // Works on copies, since the array is const: each is hidden and set in bold before it moves into
  // the band, so the four entries above need not repeat either setting.
  for (Control amount : amounts) {
    amount.hidden = true;
    amount.font = g701Arial(10, true);
    band.add(std::move(amount));
  }
  band.add(g701Field("LOC:PAYMENTDESCRIPTION", {1333, 1115, 3896, kG701LineHeight},
                     g701Bound(values.paymentDescription), "@s50"));
  return band;
}

Band g701PageForm(const G701Values& values) {
  Band form("PageForm", 11000);
  // Starting at the page's corner, the form's coordinates count from the top of the sheet, while
  // those in the other bands count from the top of their band.
  form.at = Point{0, 0};
  form.add(g701Text("Title", 1000, 1000, "Change Order", g701Arial(14, true, true)));
  form.add(g701Text("Project", 1000, 1510, "PROJECT:"));
  form.add(g701Text("ProjectNote", 1615, 1510, "(Name and address)", g701Times(8, true)));
  form.add(g701Text("NumberPrompt", 3500, 1542, "CHANGE ORDER NUMBER:"));
  form.add(g701Text("DatePrompt", 3500, 1771, "DATE:"));
  form.add(g701Text("ArchitectNumber", 3500, 2000, "ARCHITECT\u2019S PROJECT NUMBER:"));
  form.add(g701Text("Contractor", 1000, 2271, "TO CONTRACTOR:"));
  form.add(g701Text("ContractorNote", 2073, 2271, "(Name and address)", g701Times(8, true)));
  form.add(g701Text("ContractDate", 3500, 2458, "CONTRACT DATE:"));
  form.add(g701Text("ContractFor", 3500, 2687, "CONTRACT FOR:"));
  form.add(g701Text("Changed", 1000, 3021, "The Contract is changed as follows:", g701Times(10)));
  form.add(g701Text("DirectiveAmounts", 1000, 3187,
                    "(Undisputed amounts of earlier Construction Change Directives are included where they apply.)",
                    g701Times(9, true)));
  // The y values set the order on paper, not the order of these calls: the original sum at 4865
  // stands above the net change at 5104.
  form.add(g701Text("NetChange", 979, 5104, "The net change by previously authorized Change Orders", g701Times(10)));
  form.add(g701Text("OriginalSum", 1000, 4865, "The original Contract Sum was", g701Times(10)));
  form.add(g701Text("PriorSum", 1000, 5344, "The Contract Sum prior to this Change Order was", g701Times(10)));
  form.add(g701Text("Increase", 1000, 5583,
                    "The Contract Sum will be increased by this change order in the amount of ", g701Times(10)));
  form.add(g701Text("NewSum", 1000, 5823, "The new Contract Sum including this Change Order will be", g701Times(10)));
  form.add(g701Text("Time", 1000, 6062, "The Contract Time will be increased by (10) days", g701Times(10)));
  // The form's own wording, misspelling included, as the office has always printed it.
  form.add(g701Text("Completion", 1000, 6302,
                    "The date of Subtantial Completion as of the date of this Change Order therefore is",
                    g701Times(10)));
  constexpr std::array<const char*, 3> kDirectiveNote{
      "Note: a change authorized by a Construction Change Directive enters a Change Order only",
      "once the Owner, the Architect and the Contractor have agreed on its adjustment of the",
      "Contract Sum and the Contract Time."};
  // The lines stand 151 apart, at 6521, 6672 and 6823, which keeps them above the rule at 7021. A
  // fourth would start at 6974 and run into it.
  for (std::size_t i = 0; i < kDirectiveNote.size(); ++i)
    form.add(g701Text("DirectiveNote" + std::to_string(i + 1), 1000, 6521 + 151 * static_cast<int>(i),
                      kDirectiveNote[i], g701Times(9, true)));
  form.add(g701Text("NotValid", 1000, 7115, "NOT VALID UNTIL SIGNED BY THE ARCHITECT, CONTRACTOR AND OWNER."));
  struct CheckBox {
    const char* caption;
    int x, y;
  };
  // Each row gives the place of the caption's line; the box sits 20 lower and the caption 160 to
  // the right. OWNER gets its box at 6812, 1562 and its text at 6972, 1542.
  for (const CheckBox& box : {CheckBox{"OWNER", 6812, 1542}, CheckBox{"ARCHITECT", 6604, 1771},
                              CheckBox{"CONTRACTOR", 6448, 2000}, CheckBox{"FIELD", 6927, 2229},
                              CheckBox{"OTHER", 6854, 2458}}) {
    form.add(Control::box(std::string("Check") + box.caption, {box.x, box.y + 20, 110, 110}));
    form.add(g701Text(std::string("CheckText") + box.caption, box.x + 160, box.y, box.caption, g701Arial(8)));
  }
  // The y value goes into the name, so each rule has a name of its own.
  for (const int y : {1500, 3000, 7021, 10000})
    form.add(Control::line("Rule" + std::to_string(y), {1000, y, kG701RuleLength, 0}));
  // ARCHITECT stands here twice, so the label controls are named by row number and not by caption.
  // Labels and rows are matched by index and must stay equally long.
  constexpr std::array<const char*, 5> kSignatureLabels{"ARCHITECT", "ADDRESS", "BY", "ARCHITECT", "DATE"};
  constexpr std::array<int, 5> kSignatureRows{7698, 8198, 8698, 9198, 9698};
  for (std::size_t row = 0; row < kSignatureRows.size(); ++row) {
    // Three lines to a row, 1000 to 3000, 3250 to 5250 and 5500 to 7500, leave gaps of 250. The
    // label is added outside this loop, so it stands under the first column only.
    for (const int x : {1000, 3250, 5500})
      form.add(Control::line("Signature" + std::to_string(x) + "_" + std::to_string(kSignatureRows[row]),
                             {x, kSignatureRows[row], kG701SignatureLength, 0}));
    form.add(g701Text("SignatureLabel" + std::to_string(row + 1), 1000, kSignatureRows[row] + 20,
                      kSignatureLabels[row], g701Arial(6)));
  }
  // The one bound amount, apart from its prompt.
  form.add(g701Field("JCH:OriginalContract", {6281, 4302, 1219, kG701LineHeight},
                     [] { return Value(JCH.OriginalContract.value()); }, "@n16.2", Align::Right));
  // Sits just below the bottom rule at 10000 and ends at 7480 (3865 + 3615), close to the rule's
  // right end.
  form.add(g701Field("REPORTFOOTERMESSAGE", {3865, 10021, 3615, 120}, g701Bound(values.footerMessage))
               .withFont(g701Arial(6))
               .withAlign(Align::Right));
  return form;
}

}  // namespace

vlt::report::ReportSetup g701Setup() {
  vlt::report::ReportSetup setup;
  setup.paper = vlt::report::Paper::Letter;
  setup.orientation = vlt::report::Orientation::Portrait;
  setup.margins = vlt::report::Margins{0, 250, 0, 0};
  setup.font = g701Arial(10);
  return setup;
}

// The footer and the page form have setters of their own and are not added as bands. The sources
// built here keep references into `values` after this call returns.
void declareG701Report(vlt::report::Report& report, const G701Values& values) {
  report.addBand(g701Header(values));
  report.addBand(g701Memo(values));
  report.setPageFooter(g701Footer(values));
  report.setPageForm(g701PageForm(values));
}

}  // namespace vltjc
